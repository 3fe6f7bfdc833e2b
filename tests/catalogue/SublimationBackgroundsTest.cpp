// The sublimation backgrounds screen: only the first parent of the store's background list, as
// category chips and rows, read when the screen appears; its sizes on both idioms; the PNG
// popup's Edit opening the background as the canvas background, and its Save.
#include <gtest/gtest.h>

#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "catalogue/SublimationBackgroundsVerticalCVCell.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/FontRegistry.h"
#include "tests/catalogue/StoreScreensTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

using namespace openingtest;
using namespace storetest;
using platform::IndexPath;

namespace {

using Harness = ScreenHarness<SublimationBackgroundsVC>;

std::vector<ParentCategory> backgroundList() {
  return {parent("Sublimation Backgrounds", {category("Watercolor", 6, true), category("Glitter", 5, false),
                                             category("Leopard Print", 5)}),
          parent("Tumbler Backgrounds", {category("Floral Wraps", 4), category("Ombre", 5)}, 300, 150),
          parent("Tall Designs", {category("Bookmarks", 5)}, 150, 200)};
}

QList<SublimationBackgroundsVerticalCVCell*> rows(SublimationBackgroundsVC* screen) {
  return rowsOf<SublimationBackgroundsVerticalCVCell>(screen->VerticalCV);
}

}  // namespace

TEST(SublimationBackgrounds, ShowsOnlyTheFirstParentOfTheListAsOfItsLastAppearanceWithItsSizes) {
  platform::FontRegistry::registerBundledFonts();
  BaseURL base(QStringLiteral("https://assets.example/"));
  struct Idiom {
    platform::UserInterfaceIdiom idiom;
    QSize window;
    StripSizes sizes;
  };
  const Idiom idioms[] = {
      {platform::UserInterfaceIdiom::Phone, {390, 844}, {12, 20, 26, 220, 170}},
      {platform::UserInterfaceIdiom::Pad, {820, 1180}, {15, 10, 35, 290, 230}},
  };
  for (const Idiom& idiom : idioms) {
    SCOPED_TRACE(idiom.window.width());
    ForcedIdiom forced(idiom.idiom);
    Store store({}, {});
    Harness harness(new SublimationBackgroundsVC, idiom.window);
    SublimationBackgroundsVC* screen = harness.screen;
    EXPECT_EQ(screen->categoriesCV->numberOfItems(0), 0) << "an empty list shows nothing";
    EXPECT_EQ(screen->VerticalCV->numberOfItems(0), 0);

    Store::set({}, backgroundList());
    EXPECT_EQ(screen->categoriesCV->numberOfItems(0), 0) << "not until the screen appears again";
    appearAgain(harness.navigation);

    // Three parents in the list, one shown, and no parent strip to reach the others.
    EXPECT_EQ(screen->findChildren<ParentCatCVCell*>().size(), 0);
    const QStringList categories = {"Watercolor", "Glitter", "Leopard Print"};
    EXPECT_EQ(titlesOf(screen->VerticalCV), categories);
    expectChipsAndRows(screen, categories, "Sublimation Backgrounds", idiom.sizes);

    // A newer list shows when the screen next appears, and a list without parents shows nothing.
    Store::set({}, {parent("Sublimation Backgrounds", {category("Marble", 4)})});
    EXPECT_EQ(titlesOf(screen->categoriesCV), categories);
    appearAgain(harness.navigation);
    EXPECT_EQ(titlesOf(screen->VerticalCV), QStringList{"Marble"});
    Store::set({}, {});
    appearAgain(harness.navigation);
    EXPECT_EQ(screen->VerticalCV->numberOfItems(0), 0);
  }
}

// A background tap opens the PNG popup; Edit puts the background on the editor's canvas; Save
// stores its PNG once and shares the stored copy after that. Without a base URL nothing opens.
TEST(SublimationBackgrounds, EditOpensTheBackgroundAsTheCanvasBackgroundAndSaveStoresItsPNGOnce) {
  testenv::LoopbackHttpServer server;
  const QString folder =
      QStringLiteral("/TemplatesForAllAssets/Templates/Sublimation+Backgrounds/Leopard+Print/");
  const QByteArray png = testenv::pngBytes(QColor("#c08040"), QSize(80, 80));
  server.route(folder + "PNGs/2.png", png);
  server.route(folder + "Thumbnails/2.png", testenv::pngBytes(QColor("#c08040"), QSize(40, 40)));
  BaseURL unset(std::nullopt);
  const QString saved =
      platform::DocumentsFolder::path().value() + "/Sublimation Backgrounds/Leopard Print/PNGs/2.png";
  QFile::remove(saved);
  Store store({}, backgroundList());
  sharing_test::LauncherScope launcher;
  Harness harness(new SublimationBackgroundsVC);
  SublimationBackgroundsVC* screen = harness.screen;
  auto popup = [&] { return popupFor(screen, rows(screen).at(2), 1); };

  EXPECT_EQ(popup(), nullptr) << "no base URL yet";
  setAssetBaseURL(server.baseUrl().toString());
  SavePNGPopupVC* edit = popup();
  ASSERT_NE(edit, nullptr);
  const QString remote = server.baseUrl().toString() + folder.mid(1);
  EXPECT_EQ(edit->parentCatName, "Sublimation Backgrounds");
  EXPECT_EQ(edit->catName, "Leopard Print");
  EXPECT_EQ(edit->templateNumb, 2);
  EXPECT_EQ(edit->imageUrl, remote + "Thumbnails/2.png");
  EXPECT_EQ(edit->pngPath, remote + "PNGs/2.png");
  edit->editbtnPressed();
  EditorVC* editor = pushedEditor(harness.navigation);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isFromBackgrounds);
  EXPECT_FALSE(editor->isJsonTypeTemplate);
  EXPECT_EQ(editor->thumbnailUrl, remote + "Thumbnails/2.png");
  EXPECT_EQ(editor->templateType, TemplateType::Logos);
  ASSERT_TRUE(waitUntil([editor] { return editor->isTemplateLoaded; }));
  EXPECT_FALSE(editor->backgroundImageView->image().isNull()) << "the background fills the canvas";
  for (const auto& view : editor->mainView->subviews())
    EXPECT_EQ(std::dynamic_pointer_cast<QuorStickerView>(view), nullptr) << "and is no sticker";
  harness.navigation->popViewController(false);
  ASSERT_TRUE(waitUntil([screen] { return screen->isAppeared(); }));

  expectSavedOnceThenShared(
      screen, harness.console, popup, saved, png, [&] { return server.hits(folder + "PNGs/2.png"); },
      screen->categoriesCV);
}
