/*
 * Tests how a tapped catalogue template is routed, using only the TemplateOpening free functions
 * and a recording screen. The pure functions come first: opensFor picks the popup by exact parent
 * name, the URL builders turn blanks into '+', eventName turns blanks into '_', and
 * templateTypeFor ignores blanks. Then openEditor and openTemplate are driven through a
 * ScreenHarness, checking what gets pushed or presented, which fields are set and which analytics
 * events are logged. Each popup is cancelled and its dismissal awaited before the next is
 * presented, so every check starts with nothing presented.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "editor/EditorVC.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace openingtest;
using TemplateOpening::EditorOpener;
using TemplateOpening::Opens;

namespace {
// Every expected URL below is this prefix followed by the relative path the case gives.
const QString kBase = QStringLiteral("https://assets.example/");
}

// Matching is exact and case-sensitive, and blanks count. Only the four names spelled exactly as
// here pick something other than SavePNGPopup, so "Logos " with a trailing blank, "logos" and ""
// all fall back to SavePNGPopup.
TEST(TemplateOpening, ParentNameChoosesWhatOpensByExactName) {
  const std::pair<QString, Opens> cases[] = {
      {"Logos", Opens::Editor},
      {"logos", Opens::SavePNGPopup},
      {"Logos ", Opens::SavePNGPopup},
      {" Logos", Opens::SavePNGPopup},
      {"Tumbler Wrap", Opens::TumberWrapPopup},
      {"Tumbler wrap", Opens::SavePNGPopup},
      {"Cut Files", Opens::Popup},
      {"Monograms", Opens::Popup},
      {"Cut Files ", Opens::SavePNGPopup},
      {"Insta Post", Opens::SavePNGPopup},
      {"Sublimation Backgrounds", Opens::SavePNGPopup},
      {"", Opens::SavePNGPopup},
  };
  for (const auto& [parent, opens] : cases)
    EXPECT_EQ(TemplateOpening::opensFor(parent), opens) << parent.toStdString();
}

// Each blank becomes '+', other characters are kept, and the number is written bare. For example,
// "Cut Files", "Real Estate", 3 gives .../Cut+Files/Real+Estate/Thumbnails/3.png, and the two
// trailing blanks in "Bakery & Café  " become "++".
TEST(TemplateOpening, FileURLsUsePlusForBlanksAndPlainNumbers) {
  {
    // With the base URL set to nullopt for this block, all three builders return nullopt rather
    // than a relative path.
    BaseURL unset(std::nullopt);
    EXPECT_EQ(TemplateOpening::thumbnailURL("Cut Files", "Real Estate", 3), std::nullopt);
    EXPECT_EQ(TemplateOpening::pngURL("Cut Files", "Real Estate", 3), std::nullopt);
    EXPECT_EQ(TemplateOpening::svgURL("Cut Files", "Real Estate", 3), std::nullopt);
  }
  BaseURL base(kBase);
  struct Case {
    QString parent, category;
    int number;
    QString thumbnail, png, svg;  // after the base URL
  };
  const Case cases[] = {
      {"Cut Files", "Real Estate", 3,
       "TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/Thumbnails/3.png",
       "TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/PNGs/3.png",
       "TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/SVGs/3.svg"},
      {"Logos", "Badges", 12, "TemplatesForAllAssets/Templates/Logos/Badges/Thumbnails/12.png",
       "TemplatesForAllAssets/Templates/Logos/Badges/PNGs/12.png",
       "TemplatesForAllAssets/Templates/Logos/Badges/SVGs/12.svg"},
      // Only blanks change; every other character stays as it is.
      {"Shirt Designs", "Bakery & Café  ", 1,
       "TemplatesForAllAssets/Templates/Shirt+Designs/Bakery+&+Café++/Thumbnails/1.png",
       "TemplatesForAllAssets/Templates/Shirt+Designs/Bakery+&+Café++/PNGs/1.png",
       "TemplatesForAllAssets/Templates/Shirt+Designs/Bakery+&+Café++/SVGs/1.svg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateOpening::thumbnailURL(c.parent, c.category, c.number), kBase + c.thumbnail);
    EXPECT_EQ(TemplateOpening::pngURL(c.parent, c.category, c.number), kBase + c.png);
    EXPECT_EQ(TemplateOpening::svgURL(c.parent, c.category, c.number), kBase + c.svg);
  }
}

// The event name is parent, '_', category, then the suffix, which brings its own leading
// underscore, with each blank turned into '_'. So "Coffee  Lover " gives "Coffee__Lover_", and
// that trailing '_' plus "_Save_Wrap" makes "__Save_Wrap".
TEST(TemplateOpening, EventNamesAndTemplateTypes) {
  const std::tuple<QString, QString, QString, QString> events[] = {
      {"Logos", "Real Estate", "_Edit", "Logos_Real_Estate_Edit"},
      {"Cut Files", "Real Estate", "_Save_SVG", "Cut_Files_Real_Estate_Save_SVG"},
      {"Tumbler Wrap", "Coffee  Lover ", "_Save_Wrap", "Tumbler_Wrap_Coffee__Lover__Save_Wrap"},
      {" Insta Post", "Quotes", "_Save_PNG", "_Insta_Post_Quotes_Save_PNG"},
  };
  for (const auto& [parent, category, suffix, name] : events)
    EXPECT_EQ(TemplateOpening::eventName(parent, category, suffix), name);

  // templateTypeFor ignores blanks but not case or plural: " Insta  Posts " maps to InstaPosts,
  // while "instaposts" and "Insta Post" fall through to Logos like every other name.
  const std::pair<QString, TemplateType> types[] = {
      {"InstaPosts", TemplateType::InstaPosts},     {"Insta Posts", TemplateType::InstaPosts},
      {" Insta  Posts ", TemplateType::InstaPosts}, {"Logos", TemplateType::Logos},
      {"Insta Post", TemplateType::Logos},          {"instaposts", TemplateType::Logos},
      {"Cut Files", TemplateType::Logos},
  };
  for (const auto& [parent, type] : types)
    EXPECT_EQ(TemplateOpening::templateTypeFor(parent), type) << parent.toStdString();
}

// Direct marks the editor as a JSON template and logs the Edit event. Backgrounds always sets
// isFromBackgrounds. SeeAllPNGPopup sets it only for the exact name "Sublimation Backgrounds".
// Image sets neither flag.
TEST(TemplateOpening, EditorOpenersSetTheInputsOfTheirTable) {
  BaseURL base(kBase);
  ScreenHarness harness(new RecordingScreen);
  struct Case {
    EditorOpener opener;
    QString parent;
    bool json;
    bool fromBackgrounds;
    QStringList events;
  };
  const Case cases[] = {
      {EditorOpener::Direct, "Logos", true, false, {"Logos_Real_Estate_Edit"}},
      {EditorOpener::Image, "Cut Files", false, false, {}},
      {EditorOpener::Image, "Sublimation Backgrounds", false, false, {}},
      {EditorOpener::Backgrounds, "Tall Designs", false, true, {}},
      {EditorOpener::SeeAllPNGPopup, "Sublimation Backgrounds", false, true, {}},
      {EditorOpener::SeeAllPNGPopup, "Sublimation backgrounds", false, false, {}},
      {EditorOpener::SeeAllPNGPopup, "Insta Posts", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent.toStdString());
    AnalyticsLog log;
    // Resets the flag so that each case proves the opener itself sets it on the navigation
    // controller.
    harness.navigation->setHidesBottomBarWhenPushed(false);
    EditorVC* editor = TemplateOpening::openEditor(c.opener, harness.screen, c.parent, "Real Estate", 3);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(harness.navigation->topViewController(), editor);
    EXPECT_TRUE(harness.navigation->hidesBottomBarWhenPushed()) << "set on the navigation controller";
    EXPECT_FALSE(editor->hidesBottomBarWhenPushed()) << "not on the editor";
    EXPECT_EQ(editor->parentCatName, c.parent);
    EXPECT_EQ(editor->catName, "Real Estate");
    EXPECT_EQ(editor->templateNumb, 3);
    EXPECT_EQ(editor->thumbnailUrl, TemplateOpening::thumbnailURL(c.parent, "Real Estate", 3));
    EXPECT_EQ(editor->isJsonTypeTemplate, c.json);
    EXPECT_EQ(editor->isFromBackgrounds, c.fromBackgrounds);
    EXPECT_EQ(editor->templateType, TemplateOpening::templateTypeFor(c.parent));
    EXPECT_EQ(log.events(), c.events);
    // Pops back to the screen and drains pending events so the next case starts with the screen on
    // top.
    harness.navigation->popToRootViewController(false);
    drainEvents();
  }

  // A view controller with no navigation controller gives openEditor nowhere to push, so it
  // returns nullptr.
  platform::ViewController loose;
  AnalyticsLog log;
  EXPECT_EQ(TemplateOpening::openEditor(EditorOpener::Image, &loose, "Cut Files", "Birthday", 1), nullptr)
      << "nowhere to push";
}

// With no base URL, every opener returns nullptr and openTemplate neither presents nor logs,
// whatever popup the parent name would pick.
TEST(TemplateOpening, WithoutABaseURLATapShowsAndLogsNothing) {
  BaseURL unset(std::nullopt);
  ScreenHarness harness(new RecordingScreen);
  AnalyticsLog log;
  for (EditorOpener opener : {EditorOpener::Direct, EditorOpener::Image, EditorOpener::Backgrounds})
    EXPECT_EQ(TemplateOpening::openEditor(opener, harness.screen, "Logos", "Badges", 1), nullptr);
  for (const QString parent : {"Tumbler Wrap", "Cut Files", "Insta Post"})
    TemplateOpening::openTemplate(harness.screen.data(), parent, "Badges", 1);
  // Drains events first, so anything presented later in the event loop would already show up in
  // the checks below.
  drainEvents();
  EXPECT_EQ(harness.navigation->topViewController(), harness.screen);
  EXPECT_EQ(harness.screen->presentedViewController(), nullptr);
  EXPECT_TRUE(log.events().isEmpty());
}

// Each call to openTemplate is followed by a cancel and a wait until nothing is presented, so each
// check sees only the popup it opened.
TEST(TemplateOpening, RulePresentsThePopupOfTheParentWithItsDesign) {
  BaseURL base(kBase);
  ScreenHarness harness(new RecordingScreen);

  TemplateOpening::openTemplate(harness.screen.data(), "Logos", "Badges", 2);
  // "Logos" opens no popup. It goes through the screen's own openEditor, which the RecordingScreen
  // records in calls.
  EXPECT_EQ(harness.screen->calls, QStringList{"openEditor()"}) << "a logo opens the screen's direct opener";
  EXPECT_EQ(harness.screen->presentedViewController(), nullptr);

  TemplateOpening::openTemplate(harness.screen.data(), "Cut Files", "Real Estate", 3);
  auto* popup = dynamic_cast<PopupVC*>(harness.screen->presentedViewController());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parentCatName, "Cut Files");
  EXPECT_EQ(popup->catName, "Real Estate");
  EXPECT_EQ(popup->templateNumb, 3);
  EXPECT_EQ(popup->imageUrl,
            kBase + "TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/Thumbnails/3.png");
  EXPECT_EQ(popup->svgPath, kBase + "TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/SVGs/3.svg");
  // The popup keeps the screen as its SaveDelegate, so save actions go back to the screen that
  // presented it.
  EXPECT_EQ(popup->delegate.get(), static_cast<SaveDelegate*>(harness.screen.data()));
  EXPECT_EQ(popup->modalPresentationStyle(), platform::ModalPresentationStyle::OverCurrentContext);
  EXPECT_EQ(popup->modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
  popup->cancel();
  ASSERT_TRUE(waitUntil([&] { return !harness.screen->presentedViewController(); }));

  TemplateOpening::openTemplate(harness.screen.data(), "Tumbler Wrap", "Coffee Lover", 5);
  auto* wrap = dynamic_cast<TumberWrapPopupVC*>(harness.screen->presentedViewController());
  ASSERT_NE(wrap, nullptr);
  EXPECT_EQ(wrap->pngPath, kBase + "TemplatesForAllAssets/Templates/Tumbler+Wrap/Coffee+Lover/PNGs/5.png");
  EXPECT_EQ(wrap->delegate.get(), static_cast<SaveTumberWrapDelegate*>(harness.screen.data()));
  wrap->cancel();
  ASSERT_TRUE(waitUntil([&] { return !harness.screen->presentedViewController(); }));

  // "Monogram" is singular and is not one of the exact Popup names, so it falls back to
  // SavePNGPopupVC with both a PNG path and a thumbnail URL.
  TemplateOpening::openTemplate(harness.screen.data(), "Monogram", "Classic", 1);
  auto* png = dynamic_cast<SavePNGPopupVC*>(harness.screen->presentedViewController());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->pngPath, kBase + "TemplatesForAllAssets/Templates/Monogram/Classic/PNGs/1.png");
  EXPECT_EQ(png->imageUrl, kBase + "TemplatesForAllAssets/Templates/Monogram/Classic/Thumbnails/1.png");
  EXPECT_EQ(png->delegate.get(), static_cast<SavePNGDelegate*>(harness.screen.data()));
  png->cancel();
  ASSERT_TRUE(waitUntil([&] { return !harness.screen->presentedViewController(); }));
}
