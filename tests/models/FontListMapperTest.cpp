/*
 * Checks FontListMapper::decode. Categories and their fonts come out in document order under the
 * exact key "FontsCateegories". One malformed value anywhere fails the whole decode instead of
 * dropping a single entry.
 */
#include <gtest/gtest.h>

#include "models/FontListMapper.h"

namespace {

TEST(FontListMapper, DecodesCategoriesAndFontsInOrder) {
  // thumbWidth and size are never asserted, yet decoding succeeds, so extra keys pass unread. The
  // empty fontList must become an empty vector, not a failure.
  const auto mapper = FontListMapper::decode(R"({"FontsCateegories": [
      {"fontName": "Script Fonts", "fontTitle": "Script", "thumbWidth": 300, "fontList": [
          {"fontName": "Lobster-Regular", "fontTitle": "Lobster", "size": 1},
          {"fontName": "Comfortaa-Bold", "fontTitle": "Comfortaa"}]},
      {"fontName": "Empty", "fontTitle": "Empty", "fontList": []}]})");
  ASSERT_TRUE(mapper) << mapper.error().text();
  ASSERT_EQ(mapper->fontsCateegories.size(), 2u);
  const FontsCateegory& script = mapper->fontsCateegories[0];
  EXPECT_EQ(script.fontName, "Script Fonts");
  EXPECT_EQ(script.fontTitle, "Script");
  ASSERT_EQ(script.fontList.size(), 2u);
  EXPECT_EQ(script.fontList[1].fontName, "Comfortaa-Bold");
  EXPECT_EQ(script.fontList[1].fontTitle, "Comfortaa");
  EXPECT_TRUE(mapper->fontsCateegories[1].fontList.empty());
}

TEST(FontListMapper, OneFaultAnywhereFailsTheWholeList) {
  // Each case breaks one rule: another spelling or case of the key, null or an object where an
  // array belongs, a missing or null title, a number for a name, a null font, or a missing
  // fontList.
  const char* const cases[] = {
      R"({"FontsCategories": []})",
      R"({"fontsCateegories": []})",
      R"({"FontsCateegories": null})",
      R"({"FontsCateegories": [{"fontName": "a", "fontTitle": "a", "fontList": [{"fontName": "b"}]}]})",
      R"({"FontsCateegories": [{"fontName": "a", "fontTitle": "a", "fontList": [{"fontName": 1, "fontTitle": "b"}]}]})",
      R"({"FontsCateegories": [{"fontName": "a", "fontTitle": "a", "fontList": [null]}]})",
      R"({"FontsCateegories": [{"fontName": "a", "fontTitle": null, "fontList": []}]})",
      R"({"FontsCateegories": [{"fontName": "a", "fontTitle": "a"}]})",
      R"({"FontsCateegories": {"fontName": "a", "fontTitle": "a", "fontList": []}})",
  };
  for (const char* json : cases) EXPECT_FALSE(FontListMapper::decode(json)) << json;
  // The empty array is the control: it decodes, so the failures above come from the faults and not
  // from an empty list.
  EXPECT_TRUE(FontListMapper::decode(R"({"FontsCateegories": []})"));
}

}  // namespace
