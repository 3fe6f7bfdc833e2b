// Decodes a generated catalogue list of about 5 MB and compares the full decode with a bare
// nlohmann-json parse of the same bytes. Goal: decode / parse below 1.5.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "models/CategoryModal.h"

namespace {

// Builds one parent object as JSON text around `categories` children. Each child's isNew cycles
// with c % 3: true, then null, then the key is left out, so the decoder meets all three forms.
std::string parentCategory(int parent, int categories) {
  std::string json = "{\"categoryName\": \"Parent " + std::to_string(parent) +
                     "\", \"categoryTitle\": \"Parent Title " + std::to_string(parent) +
                     "\", \"ThumbnailHeight\": 150, \"ThumbnailWidth\": 200.0, \"categories\": [";
  for (int c = 0; c < categories; ++c) {
    if (c > 0) json += ", ";
    json += "{\"catName\": \"Category " + std::to_string(parent) + "-" + std::to_string(c) +
            "\", \"catTitle\": \"Category title number " + std::to_string(c) + "\"";
    if (c % 3 == 0) json += ", \"isNew\": true";
    if (c % 3 == 1) json += ", \"isNew\": null";
    json += ", \"count\": " + std::to_string(10 + c % 40) + ", \"order\": [";
    // Eight order numbers, (o * 7 + c) % 40 + 1, so they stay in 1..40; for c = 3 they start 4,
    // 11, 18.
    for (int o = 0; o < 8; ++o) json += (o > 0 ? ", " : "") + std::to_string((o * 7 + c) % 40 + 1);
    // Every fifth child (c = 0, 5, 10, …) gets a string, a null, a float and an object appended to
    // its order array, and main still requires the whole catalogue to decode.
    if (c % 5 == 0) json += R"(, "top", null, 2.5, {"pinned": [1, 2], "note": "x"})";
    json += "]}";
  }
  return json + "]}";
}

// Parents go round-robin into the three lists by parent % 3 until the summed entry sizes reach
// targetBytes. The separators and the outer wrapper are not counted, so the text ends up slightly
// above the target.
std::string catalogue(std::size_t targetBytes) {
  std::string lists[3];
  int parent = 0;
  std::size_t size = 0;
  while (size < targetBytes) {
    std::string& list = lists[parent % 3];
    if (!list.empty()) list += ", ";
    const std::string entry = parentCategory(parent++, 40);
    list += entry;
    size += entry.size();
  }
  return "{\"parentCategories\": [" + lists[0] + "], \"cutDesigns\": [" + lists[1] +
         "], \"sublimationBackgrounds\": [" + lists[2] + "]}";
}

template <typename F>
double milliseconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy and sorts it, then returns the element at size / 2. With an even count that is the
// upper of the two middle values; with the 15 runs here it is the 8th smallest. The vector must
// not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::string bytes = catalogue(5 * 1024 * 1024);
  std::size_t categories = 0;
  {
    // This untimed decode checks that the generated text decodes and counts its categories. The
    // enclosing block frees the result before timing starts.
    const auto modal = CategoryModal::decode(bytes);
    if (!modal) {
      std::fprintf(stderr, "generated catalogue does not decode: %s\n", modal.error().text().c_str());
      return 1;
    }
    for (const auto* list : {&modal->parentCategories, &modal->cutDesigns, &modal->sublimationBackgrounds})
      for (const auto& parent : *list) categories += parent.categories.size();
  }

  // Interleaved runs so that both sides see the same machine state; each run also frees its result.
  std::vector<double> parse, decode;
  // Both timed lambdas destroy their result inside the timed span, so the time of freeing it is
  // counted too.
  for (int run = 0; run < 15; ++run) {
    parse.push_back(milliseconds([&] {
      const auto dom = nlohmann::json::parse(bytes);
      if (!dom.is_object()) std::abort();
    }));
    decode.push_back(milliseconds([&] {
      const auto modal = CategoryModal::decode(bytes);
      if (!modal) std::abort();
    }));
  }
  const double parseMs = median(parse), decodeMs = median(decode);
  std::printf("catalogue: %.2f MB, %zu categories\n", bytes.size() / (1024.0 * 1024.0), categories);
  std::printf("bare nlohmann-json parse: %.2f ms (median of %zu)\n", parseMs, parse.size());
  std::printf("CategoryModal::decode:    %.2f ms (median of %zu)\n", decodeMs, decode.size());
  // Missing the goal only changes the printed word; main still returns 0.
  std::printf("ratio decode / parse: %.3f (goal < 1.5: %s)\n", decodeMs / parseMs,
              decodeMs / parseMs < 1.5 ? "met" : "missed");
  return 0;
}
