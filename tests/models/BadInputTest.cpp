/*
 * Feeds malformed or extreme JSON byte strings to four decoders and expects each to return a
 * failure, without crashing or throwing. The inputs cover empty text, broken UTF-8, truncation,
 * trailing text, numbers beyond any range, comments, nul bytes and nesting 100000 levels deep,
 * including deep nesting inside an otherwise valid catalogue. Two plain tests mark the limits:
 * nesting 200 levels deep inside a category's order still decodes, and a UTF-8 byte order mark
 * with surrounding whitespace is accepted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "models/CategoryModal.h"
#include "models/FontListMapper.h"
#include "models/JSONAny.h"
#include "models/LogoClass.h"

namespace {

// `name` becomes the test's name through the instantiation below, so each must be unique.
struct BadInput {
  const char* name;
  std::string bytes;
};

// Depth 3 gives "[[[]]]".
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A valid catalogue except for its one category's order, whose single element is an array nested
// `depth` deep, so only the depth can make it fail.
std::string nestedInsideOrder(int depth) {
  return R"({"parentCategories": [{"categoryName": "a", "categoryTitle": "a", "ThumbnailHeight": 1,
      "ThumbnailWidth": 1, "categories": [{"catName": "a", "catTitle": "a", "count": 1, "order": )" +
         nestedArrays(depth) + "}]}], \"cutDesigns\": [], \"sublimationBackgrounds\": []}";
}

const BadInput kBadInputs[] = {
    {"Empty", ""},
    {"Whitespace", " \n\t"},
    {"InvalidUtf8InString", "{\"FontsCateegories\": [], \"k\": \"\xff\xfe\"}"},
    {"OverlongUtf8", "{\"k\": \"\xc0\xaf\"}"},
    {"LoneSurrogateEscape", R"({"k": "\ud800"})"},
    {"Truncated", R"({"FontsCateegories": [{"fontName": "a", "fontTi)"},
    {"TrailingGarbage", R"({"FontsCateegories": []} x)"},
    {"HugeNumber", R"({"FontsCateegories": [], "document": null, "n": 1e400})"},
    {"HugeNegativeNumber", R"({"FontsCateegories": [], "n": -1e999})"},
    {"HugeWholeNumber", "{\"FontsCateegories\": [], \"n\": 1" + std::string(400, '0') + "}"},
    {"DeeplyNestedArrays", nestedArrays(100000)},
    {"DeeplyNestedObjects",
     [] {
       // 100000 openers around the value 1, each closed by one of the braces appended after it.
       std::string s;
       for (int i = 0; i < 100000; ++i) s += "{\"a\":";
       return s + "1" + std::string(100000, '}');
     }()},
    {"DeeplyNestedInsideOrder", nestedInsideOrder(100000)},
    {"UnclosedNesting", std::string(100000, '[')},
    {"Comment", "{/* c */}"},
    {"NulByte", std::string("{\"k\": \"a\0b\"}", 12)},
};

class BadInputTest : public testing::TestWithParam<BadInput> {};

// None of the decoders may crash, throw or accept these.
TEST_P(BadInputTest, EveryDecoderFails) {
  // Each decoder's result tests false on failure.
  const std::string& bytes = GetParam().bytes;
  EXPECT_FALSE(templatedoc::LogoClass::decode(bytes));
  EXPECT_FALSE(CategoryModal::decode(bytes));
  EXPECT_FALSE(FontListMapper::decode(bytes));
  EXPECT_FALSE(JSONAny::decode(bytes));
}

INSTANTIATE_TEST_SUITE_P(Documents, BadInputTest, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return info.param.name; });

// At depth 200 the outermost array is the order's only element.
TEST(BadInput, ModerateNestingInsideOrderStillDecodes) {
  const auto modal = CategoryModal::decode(nestedInsideOrder(200));
  ASSERT_TRUE(modal) << modal.error().text();
  EXPECT_EQ(modal->parentCategories[0].categories[0].order.size(), 1u);
}

// The three bytes are the UTF-8 byte order mark, followed by a space; a newline ends the text.
TEST(BadInput, ByteOrderMarkAndSurroundingWhitespaceAreAccepted) {
  EXPECT_TRUE(FontListMapper::decode("\xEF\xBB\xBF {\"FontsCateegories\": []}\n"));
}

}  // namespace
