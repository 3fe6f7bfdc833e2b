/*
 * Checks TemplateType's two values and their raw strings and design sizes (1000 for Logos, 1080
 * for InstaPosts). It also covers exact-match parsing from raw strings, hashing through the raw
 * string, and mapping a parent category name to a type.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "models/TemplateType.h"

namespace {

TEST(TemplateType, RawValuesAndDesignSizes) {
  EXPECT_EQ(TemplateType(TemplateType::Logos).rawValue(), "Logos");
  EXPECT_EQ(TemplateType(TemplateType::InstaPosts).rawValue(), "InstaPosts");
  EXPECT_EQ(TemplateType(TemplateType::Logos).designSize(), 1000.0);
  EXPECT_EQ(TemplateType(TemplateType::InstaPosts).designSize(), 1080.0);
}

TEST(TemplateType, FromRawValueIsExact) {
  EXPECT_EQ(TemplateType::fromRawValue("Logos"), TemplateType(TemplateType::Logos));
  EXPECT_EQ(TemplateType::fromRawValue("InstaPosts"), TemplateType(TemplateType::InstaPosts));
  // Matching is sensitive to case and whitespace, so any near miss, and the empty string, gives no
  // value.
  for (const char* raw : {"logos", "instaposts", "INSTAPOSTS", " Logos", "InstaPosts ", ""}) {
    EXPECT_FALSE(TemplateType::fromRawValue(raw).has_value()) << '"' << raw << '"';
  }
}

TEST(TemplateType, EqualValuesHashAlike) {
  std::unordered_set<TemplateType> types{TemplateType::Logos, TemplateType::InstaPosts, TemplateType::Logos};
  EXPECT_EQ(types.size(), 2u);
  // The hash is that of the raw string view, so it agrees with equality.
  EXPECT_EQ(std::hash<TemplateType>{}(TemplateType::InstaPosts), std::hash<std::string_view>{}("InstaPosts"));
}

TEST(TemplateType, ParentCategoryNameRemovesOnlySpaces) {
  struct Case {
    const char* name;
    TemplateType expected;
  };
  // Only plain spaces are removed before an exact compare with InstaPosts. A tab, a no-break
  // space, other case, a near word or any other name, empty included, falls back to Logos.
  const Case cases[] = {
      {"InstaPosts", TemplateType::InstaPosts},       {"Insta Posts", TemplateType::InstaPosts},
      {"  Insta   Posts ", TemplateType::InstaPosts}, {"Insta\tPosts", TemplateType::Logos},
      {"Insta\u00a0Posts", TemplateType::Logos},      {"Insta Post", TemplateType::Logos},
      {"insta posts", TemplateType::Logos},           {"Logos", TemplateType::Logos},
      {"Tumbler Wrap", TemplateType::Logos},          {"", TemplateType::Logos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateType::forParentCategoryName(c.name), c.expected) << '"' << c.name << '"';
  }
}

}  // namespace
