// Any bytes: the catalogue list decoder fails or gives the whole list, never crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "models/CategoryModal.h"

namespace {

// Sums a size for a JSONAny tree so that every string and nested element is read: a list or map
// counts 1 plus its members, a map also adds each key's length, a string counts its length and any
// other kind counts 1; [1, "ab"] gives 1 + 1 + 2 = 4.
std::size_t weight(const JSONAny::Value& value) {
  if (const auto* list = std::get_if<JSONAny::List>(&value.kind)) {
    std::size_t total = 1;
    for (const auto& element : *list) total += weight(element);
    return total;
  }
  if (const auto* map = std::get_if<JSONAny::Map>(&value.kind)) {
    std::size_t total = 1;
    for (const auto& [key, member] : *map) total += key.size() + weight(member);
    return total;
  }
  if (const auto* text = std::get_if<std::string>(&value.kind)) return text->size();
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto modal = CategoryModal::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!modal) return 0;
  // Volatile keeps the compiler from dropping reads whose results are only summed here.
  volatile std::size_t total = 0;
  // All three lists of the decoded catalogue are walked alike.
  for (const auto* list : {&modal->parentCategories, &modal->cutDesigns, &modal->sublimationBackgrounds}) {
    for (const ParentCategory& parent : *list) {
      total = total + parent.categoryName.size() + static_cast<std::size_t>(parent.thumbnailHeight);
      for (const Category& category : parent.categories) {
        total = total + category.catName.size() + static_cast<std::size_t>(category.count);
        for (const JSONAny& any : category.order) total = total + weight(any.value);
      }
    }
  }
  return 0;
}
