/*
 * Exercises LogoClass::decode on JSON whose attributes are strings under underscore-prefixed keys.
 * Every field is optional: an absent or null value leaves it empty, strings keep their exact text,
 * and unknown keys are skipped. The imageView, label, customFonts array and resources image lists
 * are lenient. They take one object or an array, and when malformed only that field is dropped.
 * Every other field, placeholder and capability included, is strict, so one fault fails the whole
 * document and the error names its dotted coding path.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/LogoClass.h"

namespace {

using namespace templatedoc;

// A document whose root view holds `subviews` (a JSON value) next to a valid rect and colour.
std::string documentWithSubviews(const std::string& subviews) {
  // Only the subviews value varies. The root view's rect, colour and _id are always valid, so each
  // result hinges on subviews alone.
  return R"({"document": {"_type": "com.apple.InterfaceBuilder3.CocoaTouch.XIB",
     "objects": {"view": {"rect": {"_key": "frame", "_x": "0", "_y": "0", "_width": "1000", "_height": "1000"},
                          "color": {"_key": "backgroundColor", "_red": "1", "_green": "0.5", "_blue": "0"},
                          "subviews": )" +
         subviews + R"(, "_id": "root"}}}})";
}

// Dereferences document, objects and view unchecked, so callers assert success first.
const View& rootView(const LogoClass& logo) { return *logo.document->objects->view; }

TEST(LogoClass, DecodesTheFieldsTheEditorReads) {
  // Holds keys that must not be mapped as they look: labelNil takes its value from the key "nil",
  // so its own entry is skipped. __text and _X do not match _text or _x.
  const auto logo = LogoClass::decode(documentWithSubviews(R"({
      "imageView": [{"rect": {"_x": "24", "_y": "30.5", "_width": "200", "_height": "1000"}, "_image": "star"}],
      "label": {"rect": {"_x": "1", "_y": "2", "_width": "3", "_height": "4"},
                "color": {"_red": "0.1", "_green": "0.2", "_blue": "0.3", "_alpha": "1"},
                "fontDescription": {"_name": "Lobster-Regular", "_pointSize": "48"},
                "nil": {"_key": "backgroundColor"}, "labelNil": {"_key": "ignored"},
                "_text": "  Double Tap To Edit ", "__text": "ignored", "_X": "ignored"}})"));
  ASSERT_TRUE(logo) << logo.error().text();
  const View& view = rootView(*logo);
  EXPECT_EQ(view.color->red, "1");
  EXPECT_EQ(view.color->green, "0.5");
  EXPECT_EQ(view.rect->width, "1000");
  ASSERT_EQ(view.subviews->imageView->size(), 1u);
  const ImageView& image = view.subviews->imageView->front();
  EXPECT_EQ(image.image, "star");
  EXPECT_EQ(image.rect->y, "30.5");
  ASSERT_EQ(view.subviews->label->size(), 1u);
  const Label& label = view.subviews->label->front();
  EXPECT_EQ(label.text, "  Double Tap To Edit ");  // strings are kept exactly as written
  EXPECT_EQ(label.fontDescription->name, "Lobster-Regular");
  EXPECT_EQ(label.fontDescription->pointSize, "48");
  EXPECT_EQ(label.color->blue, "0.3");
  EXPECT_EQ(label.labelNil->key, "backgroundColor");
  EXPECT_EQ(label.rect->x, "1");
  EXPECT_FALSE(label.id.has_value());
}

TEST(LogoClass, EmptyAndNullDocumentsDecodeWithEverythingAbsent) {
  // An empty object, a null document and an unrelated key all succeed with document left empty.
  // Only a non-object root fails, as TopLevelArray below shows.
  for (const char* json : {"{}", R"({"document": null})", R"({"other": 1})"}) {
    const auto logo = LogoClass::decode(json);
    ASSERT_TRUE(logo) << json;
    EXPECT_FALSE(logo->document.has_value()) << json;
  }
}

TEST(LogoClass, ExceptionalKeysOfArray1AndLabel) {
  // The array here is one object, not a list, and still becomes a one-entry list. Its string field
  // is read from the key "string" without an underscore, and "_string" is skipped.
  const auto logo = LogoClass::decode(R"({"document": {"customFonts": {"_key": "fonts",
      "array": {"string": "Helvetica", "_key": "fonts", "_string": "ignored"}}}})");
  ASSERT_TRUE(logo) << logo.error().text();
  const CustomFonts& fonts = *logo->document->customFonts;
  EXPECT_EQ(fonts.key, "fonts");
  ASSERT_EQ(fonts.array->size(), 1u);
  EXPECT_EQ(fonts.array->front().string, "Helvetica");
  EXPECT_EQ(fonts.array->front().key, "fonts");
}

struct LenientCase {
  const char* name;
  const char* subviews;
  int imageViews;  // -1: field absent
  int labels;
};

class LogoClassLenientList : public testing::TestWithParam<LenientCase> {};

// Every case decodes the whole document; only the list in question may be dropped.
TEST_P(LogoClassLenientList, GivesTheListOrDropsOnlyThatField) {
  const LenientCase& c = GetParam();
  const auto logo = LogoClass::decode(documentWithSubviews(c.subviews));
  ASSERT_TRUE(logo) << logo.error().text();
  const View& view = rootView(*logo);
  // The root's id and rect must survive however its subviews fare, so a dropped list never fails
  // the document.
  EXPECT_EQ(view.id, "root");
  EXPECT_EQ(view.rect->x, "0");
  const Subviews& subviews = *view.subviews;
  // Maps an absent list to -1 and a present one to its size, keeping absent and empty apart.
  auto count = [](const auto& list) { return list ? static_cast<int>(list->size()) : -1; };
  EXPECT_EQ(count(subviews.imageView), c.imageViews);
  EXPECT_EQ(count(subviews.label), c.labels);
}

// The cases show the lenient rules. A single object, even {}, is a one-entry list, and null is
// absent. A bad entry, a number inside an entry, a null entry or a malformed lone object drops the
// whole list. A string, number or boolean in place of the list is dropped as well. The sibling
// list in the same subviews decodes on its own.
INSTANTIATE_TEST_SUITE_P(
    Subviews, LogoClassLenientList,
    testing::Values(
        LenientCase{"OneObject", R"({"imageView": {"_image": "star"}})", 1, -1},
        LenientCase{"List", R"({"imageView": [{"_image": "star"}, {"_image": "moon"}], "label": []})", 2, 0},
        LenientCase{"EmptyObjectIsOneEntry", R"({"imageView": {}})", 1, -1},
        LenientCase{"NullIsAbsent", R"({"imageView": null, "label": null})", -1, -1},
        LenientCase{"MalformedEntryDropsTheWholeList",
                    R"({"imageView": [{"_image": "star"}, {"_image": 5}], "label": [{"_text": "a"}]})", -1,
                    1},
        LenientCase{"NumberInsideAnEntryDropsTheList",
                    R"({"imageView": [{"rect": {"_x": 24}}], "label": {"_text": "a"}})", -1, 1},
        LenientCase{"MalformedSingleObjectIsDropped", R"({"imageView": {"rect": "x"}, "label": {}})", -1, 1},
        LenientCase{"NullEntryDropsTheList", R"({"imageView": [null], "label": [{}]})", -1, 1},
        LenientCase{"StringIsDropped", R"({"label": "Double Tap To Edit", "imageView": []})", 0, -1},
        LenientCase{"NumberIsDropped", R"({"label": 3, "imageView": true})", -1, -1}),
    [](const auto& info) { return info.param.name; });

// The number in place of array drops only the array and keeps the sibling key. The lone image
// object becomes a one-entry list.
TEST(LogoClass, LenientListsOfResourcesAndCustomFonts) {
  const auto logo = LogoClass::decode(R"({"document": {
      "customFonts": {"array": 5, "_key": "fonts"},
      "resources": {"image": {"_name": "star", "_width": "10", "_height": "12"}}}})");
  ASSERT_TRUE(logo) << logo.error().text();
  EXPECT_FALSE(logo->document->customFonts->array.has_value());
  EXPECT_EQ(logo->document->customFonts->key, "fonts");
  ASSERT_EQ(logo->document->resources->image->size(), 1u);
  EXPECT_EQ(logo->document->resources->image->front().height, "12");
}

struct FailingCase {
  const char* name;
  const char* json;
};

class LogoClassFailure : public testing::TestWithParam<FailingCase> {};

TEST_P(LogoClassFailure, FailsTheWholeDocument) {
  EXPECT_FALSE(LogoClass::decode(GetParam().json)) << GetParam().json;
}

// Each case is a fault outside the lenient lists: a non-object root, a number for a string,
// subviews as an array, view as a string, or a numeric _key. The others are placeholder as one
// object or with a null entry, a bad capability entry, a record field as a string, and a boolean
// attribute.
INSTANTIATE_TEST_SUITE_P(
    Rules, LogoClassFailure,
    testing::Values(
        FailingCase{"TopLevelArray", "[]"},
        FailingCase{"NumberInTheRootViewRect",
                    R"({"document": {"objects": {"view": {"rect": {"_x": 24}}}}})"},
        FailingCase{"SubviewsAsArray", R"({"document": {"objects": {"view": {"subviews": []}}}})"},
        FailingCase{"ViewAsString", R"({"document": {"objects": {"view": "x"}}})"},
        FailingCase{"KeyOfCustomFontsAsNumber", R"({"document": {"customFonts": {"array": [], "_key": 5}}})"},
        FailingCase{"PlaceholderAsOneObject", R"({"document": {"objects": {"placeholder": {"_id": "-1"}}}})"},
        FailingCase{"PlaceholderWithNullEntry", R"({"document": {"objects": {"placeholder": [null]}}})"},
        FailingCase{"CapabilityWithMalformedEntry",
                    R"({"document": {"dependencies": {"capability": [{"_name": "a"}, {"_name": 1}]}}})"},
        FailingCase{"RecordFieldAsString", R"({"document": {"objects": {"view": {"subviews": {
                        "label": {"_text": "a"}}, "freeformSimulatedSizeMetrics": "x"}}}})"},
        FailingCase{"BooleanAttribute", R"({"document": {"_useAutolayout": true}})"}),
    [](const auto& info) { return info.param.name; });

// Strict lists still take an array, and null leaves the field empty; what they reject is a lone
// object or a bad entry.
TEST(LogoClass, StrictListsAcceptArraysAndNull) {
  const auto logo = LogoClass::decode(R"({"document": {
      "dependencies": {"capability": [{"_name": "Safe area", "_minToolsVersion": "9.0"}]},
      "objects": {"placeholder": null}}})");
  ASSERT_TRUE(logo) << logo.error().text();
  EXPECT_EQ(logo->document->dependencies->capability->front().minToolsVersion, "9.0");
  EXPECT_FALSE(logo->document->objects->placeholder.has_value());
}

TEST(LogoClass, FailureNamesThePathOfTheFaultyValue) {
  const auto logo = LogoClass::decode(R"({"document": {"objects": {"view": {"rect": {"_x": 24}}}}})");
  ASSERT_FALSE(logo);
  // The path joins the raw JSON keys from the root to the offending value with dots, underscores
  // included.
  EXPECT_EQ(logo.error().codingPath, "document.objects.view.rect._x");
}

}  // namespace
