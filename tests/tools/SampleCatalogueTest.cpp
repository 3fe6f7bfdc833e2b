// The bundled lists and the lists of the generated tree: they decode with the app's models, the
// downloaded catalogue differs from the bundled one by one category, and the catalogue reaches
// every way a design can open.
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/SampleFiles.h"

using namespace samples;

namespace {

// Sums the categories of all three parent groups, so a category added to any group, including
// cutDesigns and sublimationBackgrounds, changes the total by one. An empty modal gives 0.
size_t categoryCount(const CategoryModal& list) {
  size_t n = 0;
  for (const auto* parents : {&list.parentCategories, &list.cutDesigns, &list.sublimationBackgrounds})
    for (const ParentCategory& parent : *parents) n += parent.categories.size();
  return n;
}

}  // namespace

// The size assertion comes before the loop so that indexing the generated list by i stays in
// range. Categories must match in order, name and number of fonts, but the fonts inside a category
// are not compared name by name.
TEST(SampleCatalogue, BundledAndGeneratedFontListsDecodeAndAgree) {
  for (const char* name : {"FontList-V1.json", "MongramFonts.json"}) {
    const FontListMapper bundled = fontList(resource(name));
    const FontListMapper generated = fontList(asset(QStringLiteral("TemplatesForAllAssets/") + name));
    ASSERT_FALSE(bundled.fontsCateegories.empty()) << name;
    ASSERT_EQ(bundled.fontsCateegories.size(), generated.fontsCateegories.size()) << name;
    for (size_t i = 0; i < bundled.fontsCateegories.size(); ++i) {
      EXPECT_EQ(bundled.fontsCateegories[i].fontName, generated.fontsCateegories[i].fontName);
      EXPECT_EQ(bundled.fontsCateegories[i].fontList.size(), generated.fontsCateegories[i].fontList.size());
    }
  }
}

// The per-group parent counts are also required to be equal, so the single extra entry must be a
// new category under an existing parent, not a new parent.
TEST(SampleCatalogue, DownloadedListHasExactlyOneCategoryMoreThanTheBundledCopy) {
  const CategoryModal bundled = catalogue(resource(QStringLiteral("CategoriesV2.json")));
  const CategoryModal generated = catalogue(asset(QStringLiteral("TemplatesForAllAssets/CategoriesV2.json")));
  EXPECT_EQ(categoryCount(generated), categoryCount(bundled) + 1);
  EXPECT_EQ(generated.parentCategories.size(), bundled.parentCategories.size());
  EXPECT_EQ(generated.cutDesigns.size(), bundled.cutDesigns.size());
  EXPECT_EQ(generated.sublimationBackgrounds.size(), bundled.sublimationBackgrounds.size());
}

// Each flag is ORed over every parent of every group and records that at least one entry takes a
// given path. The test fails as soon as the bundled catalogue stops covering any one of them.
TEST(SampleCatalogue, BundledCatalogueReachesEveryOpeningRule) {
  const CategoryModal list = catalogue(resource(QStringLiteral("CategoriesV2.json")));
  std::set<std::string> parents;
  bool instaPostRealEstate = false, postsType = false, ordinary = false;
  bool isNewTrue = false, isNewFalse = false, isNewAbsent = false;
  bool square = false, wide = false, tall = false;
  for (const auto* group : {&list.parentCategories, &list.cutDesigns, &list.sublimationBackgrounds}) {
    for (const ParentCategory& parent : *group) {
      parents.insert(parent.categoryName);
      std::string compact = parent.categoryName;
      // Blanks are removed so that a parent named "Insta Posts" or "InstaPosts" counts as the
      // posts type.
      std::erase(compact, ' ');
      postsType |= compact == "InstaPosts";
      // Only a home-list parent counts here, and only when it is neither the posts type nor one of
      // the five special names. A special name in cutDesigns never counts.
      ordinary |=
          group == &list.parentCategories && compact != "InstaPosts" &&
          !std::set<std::string>{"Logos", "Tumbler Wrap", "Cut Files", "Monograms", "Insta Post"}.count(
              parent.categoryName);
      square |= parent.thumbnailWidth == parent.thumbnailHeight;
      // Wide needs a width of at least twice the height: 400 by 200 counts, while 300 by 200 sets
      // none of the three flags.
      wide |= parent.thumbnailWidth >= 2 * parent.thumbnailHeight;
      tall |= parent.thumbnailHeight > parent.thumbnailWidth;
      for (const Category& category : parent.categories) {
        instaPostRealEstate |= parent.categoryName == "Insta Post" && category.catName == "Real Estate";
        // isNew is optional and has three states. Comparing an empty optional with true or false
        // gives false, so an absent value is caught only by has_value().
        isNewTrue |= category.isNew == true;
        isNewFalse |= category.isNew == false;
        isNewAbsent |= !category.isNew.has_value();
        EXPECT_GT(category.count, 0) << category.catName;
      }
    }
  }
  for (const char* name : {"Logos", "Tumbler Wrap", "Cut Files", "Monograms", "Insta Post"})
    EXPECT_TRUE(parents.count(name)) << name;
  EXPECT_TRUE(instaPostRealEstate);
  EXPECT_TRUE(postsType);
  EXPECT_TRUE(ordinary);
  EXPECT_TRUE(isNewTrue && isNewFalse && isNewAbsent);
  EXPECT_TRUE(square && wide && tall);
  // Counted apart from categoryCount so that each of the two other groups must hold at least two
  // categories of its own.
  size_t cutCategories = 0, backgroundCategories = 0;
  for (const auto& p : list.cutDesigns) cutCategories += p.categories.size();
  for (const auto& p : list.sublimationBackgrounds) backgroundCategories += p.categories.size();
  EXPECT_GE(cutCategories, 2u);
  EXPECT_GE(backgroundCategories, 2u);
}
