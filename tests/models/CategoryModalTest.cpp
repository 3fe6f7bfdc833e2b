/*
 * Checks how CategoryModal::decode reads a catalogue: a root with three lists, each parent
 * carrying thumbnail sizes and a list of categories. Helpers build the JSON by pasting text, a
 * category into a parent into a root, so each case changes one piece of an otherwise valid
 * document. A table-driven test checks the rules for a category's count, isNew, order, catName and
 * catTitle, and a loop checks the rules for parent and root. A bad value anywhere fails the whole
 * decode, never just the one entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/CategoryModal.h"

namespace {

// Valid on its own; the table cases come after it, so a failing case shows one bad entry rejects
// the whole catalogue.
const char* const kCategory = R"({"catName": "Cupcakes", "catTitle": "Cupcakes", "count": 12, "order": []})";

// The unknown "extra" key is in every document expected to decode, so it shows that unknown parent
// keys are ignored.
std::string parentWith(const std::string& category) {
  return R"({"categoryName": "Logos", "categoryTitle": "Logo Designs", "ThumbnailHeight": 150,
             "ThumbnailWidth": 200, "extra": {"any": [1]}, "categories": [)" +
         category + "]}";
}

std::string catalogueWithParent(const std::string& parent) {
  return R"({"parentCategories": [)" + parent + R"(], "cutDesigns": [], "sublimationBackgrounds": []})";
}

std::string catalogueWithCategory(const std::string& category) {
  return catalogueWithParent(parentWith(category));
}

// Keys come in an order other than the declared one; the counts and indexes show each list keeps
// its entries in document order.
TEST(CategoryModal, DecodesAllThreeListsInOrder) {
  const auto modal = CategoryModal::decode(R"({
    "sublimationBackgrounds": [{"categoryName": "Sublimation Backgrounds", "categoryTitle": "Backgrounds",
        "ThumbnailHeight": 100, "ThumbnailWidth": 100, "categories": []}],
    "cutDesigns": [],
    "parentCategories": [)" + parentWith(std::string(kCategory) + R"(, {"catName": "Pets", "catTitle": "Pets",
        "isNew": true, "count": 3, "order": [3, 1, 2]})") +
                                           "]}");
  ASSERT_TRUE(modal) << modal.error().text();
  ASSERT_EQ(modal->parentCategories.size(), 1u);
  const ParentCategory& parent = modal->parentCategories[0];
  EXPECT_EQ(parent.categoryName, "Logos");
  EXPECT_EQ(parent.categoryTitle, "Logo Designs");
  EXPECT_EQ(parent.thumbnailHeight, 150);
  EXPECT_EQ(parent.thumbnailWidth, 200);
  ASSERT_EQ(parent.categories.size(), 2u);
  EXPECT_EQ(parent.categories[0].catName, "Cupcakes");
  EXPECT_EQ(parent.categories[0].count, 12);
  // An absent isNew leaves the optional empty.
  EXPECT_FALSE(parent.categories[0].isNew.has_value());
  EXPECT_EQ(parent.categories[1].isNew, true);
  ASSERT_EQ(parent.categories[1].order.size(), 3u);
  // The whole number 3 in order is held as a 64-bit integer.
  EXPECT_EQ(parent.categories[1].order[0].value, JSONAny::Value{std::int64_t{3}});
  EXPECT_TRUE(modal->cutDesigns.empty());
  ASSERT_EQ(modal->sublimationBackgrounds.size(), 1u);
  EXPECT_EQ(modal->sublimationBackgrounds[0].categoryName, "Sublimation Backgrounds");
}

struct CategoryCase {
  const char* name;
  const char* category;
  bool decodes;
};

class CategoryModalCategory : public testing::TestWithParam<CategoryCase> {};

// A faulty category fails the whole list, not only that entry.
TEST_P(CategoryModalCategory, DecodesOrFailsTheWholeList) {
  // The case text is appended after kCategory as the second category.
  const CategoryCase& c = GetParam();
  const auto modal = CategoryModal::decode(catalogueWithCategory(std::string(kCategory) + ", " + c.category));
  EXPECT_EQ(modal.has_value(), c.decodes) << c.category;
}

// A count must be a whole number within the 64-bit signed range: 9223372036854775807 and
// -9223372036854775808 pass, one past either end fails, and 1e19 fails. 12.0 passes as 12, while
// 12.0000000000000000001 fails although as a double it rounds to exactly 12. The minimum written
// as -9223372036854775808.0 passes. isNew may be absent, null or a boolean; order must be an
// array, of any values.
INSTANTIATE_TEST_SUITE_P(
    Rules, CategoryModalCategory,
    testing::Values(
        CategoryCase{"CountWhole", R"({"catName": "a", "catTitle": "a", "count": 12, "order": []})", true},
        CategoryCase{"CountWholeFloat", R"({"catName": "a", "catTitle": "a", "count": 12.0, "order": []})",
                     true},
        CategoryCase{"CountFraction", R"({"catName": "a", "catTitle": "a", "count": 12.5, "order": []})",
                     false},
        CategoryCase{"CountString", R"({"catName": "a", "catTitle": "a", "count": "12", "order": []})",
                     false},
        CategoryCase{"CountNull", R"({"catName": "a", "catTitle": "a", "count": null, "order": []})", false},
        CategoryCase{"CountMissing", R"({"catName": "a", "catTitle": "a", "order": []})", false},
        CategoryCase{"CountNegative", R"({"catName": "a", "catTitle": "a", "count": -3, "order": []})", true},
        CategoryCase{"CountInt64Max",
                     R"({"catName": "a", "catTitle": "a", "count": 9223372036854775807, "order": []})", true},
        CategoryCase{"CountBeyondInt64",
                     R"({"catName": "a", "catTitle": "a", "count": 9223372036854775808, "order": []})",
                     false},
        CategoryCase{"CountInt64Min",
                     R"({"catName": "a", "catTitle": "a", "count": -9223372036854775808, "order": []})", true},
        CategoryCase{"CountInt64MinWrittenAsFloat",
                     R"({"catName": "a", "catTitle": "a", "count": -9223372036854775808.0, "order": []})",
                     true},
        CategoryCase{"CountFractionBeyondDoublePrecision",
                     R"({"catName": "a", "catTitle": "a", "count": 12.0000000000000000001, "order": []})",
                     false},
        CategoryCase{"CountBelowInt64",
                     R"({"catName": "a", "catTitle": "a", "count": -9223372036854775809, "order": []})",
                     false},
        CategoryCase{"CountHugeFloat", R"({"catName": "a", "catTitle": "a", "count": 1e19, "order": []})",
                     false},
        CategoryCase{"IsNewNull",
                     R"({"catName": "a", "catTitle": "a", "isNew": null, "count": 1, "order": []})", true},
        CategoryCase{"IsNewFalse",
                     R"({"catName": "a", "catTitle": "a", "isNew": false, "count": 1, "order": []})", true},
        CategoryCase{"IsNewString",
                     R"({"catName": "a", "catTitle": "a", "isNew": "true", "count": 1, "order": []})", false},
        CategoryCase{"IsNewNumber",
                     R"({"catName": "a", "catTitle": "a", "isNew": 1, "count": 1, "order": []})", false},
        CategoryCase{"OrderOfAnyValues",
                     R"({"catName": "a", "catTitle": "a", "count": 1, "order": [1, "x", null, {"k": [[]]}]})",
                     true},
        CategoryCase{"OrderMissing", R"({"catName": "a", "catTitle": "a", "count": 1})", false},
        CategoryCase{"OrderNull", R"({"catName": "a", "catTitle": "a", "count": 1, "order": null})", false},
        CategoryCase{"OrderObject", R"({"catName": "a", "catTitle": "a", "count": 1, "order": {}})", false},
        CategoryCase{"CatNameNumber", R"({"catName": 1, "catTitle": "a", "count": 1, "order": []})", false},
        CategoryCase{"CatTitleNull", R"({"catName": "a", "catTitle": null, "count": 1, "order": []})", false},
        CategoryCase{"CategoryNotAnObject", R"([])", false}),
    [](const auto& info) { return info.param.name; });

// Absent and null isNew both give an empty optional, while false stays false.
TEST(CategoryModal, IsNewAbsentNullOrBooleanValues) {
  const auto modal = CategoryModal::decode(catalogueWithCategory(
      R"({"catName": "a", "catTitle": "a", "count": 1, "order": []},
         {"catName": "b", "catTitle": "b", "isNew": null, "count": 1, "order": []},
         {"catName": "c", "catTitle": "c", "isNew": false, "count": 1, "order": []})"));
  ASSERT_TRUE(modal) << modal.error().text();
  const auto& categories = modal->parentCategories[0].categories;
  EXPECT_EQ(categories[0].isNew, std::nullopt);
  EXPECT_EQ(categories[1].isNew, std::nullopt);
  EXPECT_EQ(categories[2].isNew, false);
}

// A whole number written with ".0" is stored as the integer.
TEST(CategoryModal, CountOfTwelvePointZeroIsTwelve) {
  const auto modal = CategoryModal::decode(
      catalogueWithCategory(R"({"catName": "a", "catTitle": "a", "count": 12.0, "order": []})"));
  ASSERT_TRUE(modal) << modal.error().text();
  EXPECT_EQ(modal->parentCategories[0].categories[0].count, 12);
}

// The parent keys are case-sensitive, so "thumbnailHeight" fails; thumbnail sizes must be numbers
// and categories an array. The root needs all three lists as arrays under exact key names, and a
// list entry may not be null; empty lists are accepted.
TEST(CategoryModal, ParentAndRootRules) {
  const std::string category = kCategory;
  struct Case {
    std::string json;
    bool decodes;
  };
  const Case cases[] = {
      {catalogueWithParent(R"({"categoryName": "Logos", "categoryTitle": "Logos", "thumbnailHeight": 150,
            "ThumbnailWidth": 200, "categories": []})"),
       false},
      {catalogueWithParent(R"({"categoryName": "Logos", "categoryTitle": "Logos", "ThumbnailHeight": "150",
            "ThumbnailWidth": 200, "categories": []})"),
       false},
      {catalogueWithParent(R"({"categoryName": "Logos", "categoryTitle": "Logos", "ThumbnailHeight": 150,
            "ThumbnailWidth": 200, "categories": null})"),
       false},
      {R"({"parentCategories": [], "cutDesigns": [], "sublimationBackgrounds": []})", true},
      {R"({"parentCategories": [], "cutDesigns": []})", false},
      {R"({"parentCategories": [], "cutDesigns": [null], "sublimationBackgrounds": []})", false},
      {R"({"parentCategories": {}, "cutDesigns": [], "sublimationBackgrounds": []})", false},
      {R"({"ParentCategories": [], "cutDesigns": [], "sublimationBackgrounds": []})", false},
      {R"([])", false},
  };
  // Prints the JSON of the failing case.
  for (const Case& c : cases) EXPECT_EQ(CategoryModal::decode(c.json).has_value(), c.decodes) << c.json;
}

}  // namespace
