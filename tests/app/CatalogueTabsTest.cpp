// The cut designs and backgrounds tabs of the started app on the generated sample tree, reached the
// way a user reaches them: both show their catalogue with thumbnails on a phone and on a tablet; a
// background opens on the editor's canvas as its background and exports; a cut design's PNG is
// saved into the documents folder and offered in the share sheet.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/CutDesignsVC.h"
#include "catalogue/CutDesignsVerticalCVCel.h"
#include "catalogue/DataManager.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "catalogue/SublimationBackgroundsVerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "export/ExportVC.h"
#include "platform/canvas/ImageView.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/Idioms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"
#include "tools/AssetTree.h"

namespace {

// The app started on the sample tree, with the catalogue downloaded from it in the store.
struct StartedApp {
  // The asset base URL and the light appearance are reset before launch, so each instance starts
  // from the same state. After a failed launch the constructor returns early, leaving tabbar null
  // and downloaded false, so callers check started and downloaded before using tabbar.
  explicit StartedApp(QSize window) {
    resetAssetBaseURL();
    platform::Appearance::applyLight();
    started = delegate.application(QVariantMap());
    if (!started) return;
    delegate.window()->resize(window);
    tabbar = dynamic_cast<TabbarVC*>(delegate.window()->rootViewController());
    // When tab 0 has no HomeVC on top, home is null and the && below makes downloaded false
    // without waiting.
    auto* home = dynamic_cast<HomeVC*>(navigation(0)->topViewController());
    const QString extra = AssetTree::extraCategoryName();
    // The download counts as done once some category of the home screen is named
    // AssetTree::extraCategoryName(). The loops return on the first match, and catName is
    // converted from std::string before comparing.
    downloaded = home && testenv::waitUntil([home, extra] {
                   for (const ParentCategory& parent : home->parentCategores)
                     for (const Category& category : parent.categories)
                       if (QString::fromStdString(category.catName) == extra) return true;
                   return false;
                 });
  }
  platform::NavigationController* navigation(int tab) const {
    return static_cast<platform::NavigationController*>(tabbar->viewControllers().value(tab));
  }
  // Taps the tab and returns its screen once it has appeared.
  template <class Screen>
  Screen* open(int tab) {
    // The tab is tapped through its button, so the selection goes the way a user's click does. The
    // result is null when the top screen of that tab is not a Screen, or when it has not appeared
    // before waitUntil gives up.
    QTest::mouseClick(tabbar->tabButton(tab), Qt::LeftButton);
    auto* screen = dynamic_cast<Screen*>(navigation(tab)->topViewController());
    return screen && testenv::waitUntil([screen] { return screen->isAppeared(); }) ? screen : nullptr;
  }

  AppDelegate delegate;
  bool started = false;
  bool downloaded = false;
  TabbarVC* tabbar = nullptr;
};

// True when every thumbnail on screen in the rows of `list` shows its image.
template <class Row>
bool thumbnailsLoaded(platform::CollectionView* list) {
  // Laying the list out first makes visibleCells() reflect the window's current size.
  list->layoutIfNeeded();
  int shown = 0;
  for (platform::CollectionViewCell* rowCell : list->visibleCells()) {
    auto* row = qobject_cast<Row*>(rowCell);
    // A visible row of any other class makes the whole check fail.
    if (!row) return false;
    for (platform::CollectionViewCell* cell : row->HorizontalCV->visibleCells()) {
      if (static_cast<HorizontalCVCell*>(cell)->thumbnailImage->image().isNull()) return false;
      ++shown;
    }
  }
  // With no thumbnail on screen the check fails, so a list not yet filled is not taken as loaded
  // and waitUntil keeps polling.
  return shown > 0;
}

template <class Row>
Row* firstRow(platform::CollectionView* list) {
  list->layoutIfNeeded();
  // Null when the list has no cell at item 0 or that cell is not a Row.
  return qobject_cast<Row*>(list->cellForItem(platform::IndexPath::forItem(0)));
}

}  // namespace

TEST(CatalogueTabs, CutDesignsAndBackgroundsShowTheSampleTreeOnPhoneAndTablet) {
  // Each idiom gets its own forced idiom and its own started app; both end with the loop
  // iteration, so the tablet run does not reuse the phone's window.
  for (const testenv::IdiomWindow& idiom : testenv::kPhoneAndTablet) {
    SCOPED_TRACE(idiom.name);
    testenv::ForcedIdiom forced(idiom.idiom);
    StartedApp app(idiom.window);
    ASSERT_TRUE(app.started && app.downloaded);

    CutDesignsVC* cut = app.open<CutDesignsVC>(1);
    ASSERT_NE(cut, nullptr);
    // The list shows one item for each entry of DataManager's cutDesigns.
    EXPECT_EQ(cut->parentCatCV->numberOfItems(0), int(DataManager::shared().cutDesigns.size()));
    ASSERT_TRUE(
        testenv::waitUntil([cut] { return thumbnailsLoaded<CutDesignsVerticalCVCel>(cut->VerticalCV); }));
    testenv::saveScreen(app.delegate.window(), QStringLiteral("cut-designs-%1").arg(idiom.name));

    auto* backgrounds = app.open<SublimationBackgroundsVC>(2);
    ASSERT_NE(backgrounds, nullptr);
    // The categories list is compared with the categories of the first sublimation background
    // entry only.
    EXPECT_EQ(backgrounds->categoriesCV->numberOfItems(0),
              int(DataManager::shared().sublimationBackgrounds.at(0).categories.size()));
    ASSERT_TRUE(testenv::waitUntil([backgrounds] {
      return thumbnailsLoaded<SublimationBackgroundsVerticalCVCell>(backgrounds->VerticalCV);
    }));
    testenv::saveScreen(app.delegate.window(), QStringLiteral("backgrounds-%1").arg(idiom.name));
  }
}

TEST(CatalogueTabs, ABackgroundOpensAsTheCanvasBackgroundAndExportsACutDesignsPNGIsSavedAndShared) {
  sharing_test::LauncherScope launcher;
  // A phone-sized window, 390 by 844.
  StartedApp app(QSize(390, 844));
  ASSERT_TRUE(app.started && app.downloaded);

  // A background, from its thumbnail through the popup's Edit into the editor, then exported.
  auto* backgrounds = app.open<SublimationBackgroundsVC>(2);
  ASSERT_NE(backgrounds, nullptr);
  auto* row = firstRow<SublimationBackgroundsVerticalCVCell>(backgrounds->VerticalCV);
  ASSERT_NE(row, nullptr);
  // The strip of the row may be empty at first, so the test waits for at least one item before
  // tapping item 0.
  ASSERT_TRUE(testenv::waitUntil([row] { return row->HorizontalCV->numberOfItems(0) > 0; }));
  row->HorizontalCV->tapItem(platform::IndexPath::forItem(0));
  // Tapping a thumbnail presents the save popup from the backgrounds screen itself, not from the
  // window.
  auto* popup = qobject_cast<SavePNGPopupVC*>(backgrounds->presentedViewController());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(testenv::waitUntil([popup] { return popup->isAppeared(); }));
  // Edit pushes the editor onto tab 2's navigation stack, so it is awaited there as the top
  // screen.
  popup->editbtnPressed();
  platform::NavigationController* nav = app.navigation(2);
  EditorVC* editor = apptest::waitForTop<EditorVC>(nav);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(testenv::waitUntil([editor] { return editor->isTemplateLoaded; }));
  EXPECT_TRUE(editor->isFromBackgrounds);
  ASSERT_FALSE(editor->backgroundImageView->image().isNull()) << "the background fills the canvas";
  testenv::saveScreen(app.delegate.window(), "backgrounds-editor");

  editor->openExport();
  ExportVC* exportScreen = apptest::waitForTop<ExportVC>(nav);
  ASSERT_NE(exportScreen, nullptr);
  // A review prompt may be presented when the export screen opens; it is answered with notNow()
  // before saving.
  if (platform::ReviewPrompt* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();
  const QString saved = apptest::saveAsPNGToPictures(exportScreen);
  ASSERT_FALSE(saved.isEmpty()) << "no PNG saved into the pictures folder";
  const QImage image(saved);
  ASSERT_FALSE(image.isNull());
  // The background's own colours, not an empty white canvas.
  EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));

  // A cut design's PNG, saved from the popup into the documents folder and shared.
  auto* cut = app.open<CutDesignsVC>(1);
  ASSERT_NE(cut, nullptr);
  auto* cutRow = firstRow<CutDesignsVerticalCVCel>(cut->VerticalCV);
  ASSERT_NE(cutRow, nullptr);
  // At least two items are needed because item 1, the second thumbnail, is tapped.
  ASSERT_TRUE(testenv::waitUntil([cutRow] { return cutRow->HorizontalCV->numberOfItems(0) > 1; }));
  cutRow->HorizontalCV->tapItem(platform::IndexPath::forItem(1));
  auto* savePopup = qobject_cast<SavePNGPopupVC*>(cut->presentedViewController());
  ASSERT_NE(savePopup, nullptr);
  ASSERT_TRUE(testenv::waitUntil([savePopup] { return savePopup->isAppeared(); }));
  // The expected path is built from the popup's category names before saving. Item 1 is the second
  // design, stored as 2.png, so the file names count from 1 while the items count from 0.
  const QString stored = platform::DocumentsFolder::path().value() + "/" + savePopup->parentCatName + "/" +
                         savePopup->catName + "/PNGs/2.png";
  savePopup->saveBtnPressed();
  platform::ActivityViewController* sheet = nullptr;
  // The sheet pointer is captured by reference and set inside the poll, so it holds the sheet once
  // the wait succeeds.
  ASSERT_TRUE(testenv::waitUntil([&] {
    sheet = qobject_cast<platform::ActivityViewController*>(cut->presentedViewController());
    return sheet && sheet->isAppeared();
  }));
  // The sheet offers exactly one item: the saved file as a local URL.
  EXPECT_EQ(sheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(stored)});
  EXPECT_FALSE(QImage(stored).isNull()) << "the design's PNG from the sample tree";
  testenv::saveScreen(app.delegate.window(), "cut-designs-share");
  // Cancelling the sheet is checked to leave nothing presented on the cut designs screen.
  sheet->cancel();
  EXPECT_TRUE(testenv::waitUntil([cut] { return cut->presentedViewController() == nullptr; }));
}
