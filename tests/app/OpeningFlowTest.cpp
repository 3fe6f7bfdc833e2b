#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace {

// A click in the middle of `widget`, as the user makes it.
void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A click on an item of a collection view, at the item's centre.
void clickItem(platform::CollectionView* view, int item) {
  view->layoutIfNeeded();
  platform::CollectionViewCell* cell = view->cellForItem(platform::IndexPath::forItem(item));
  ASSERT_NE(cell, nullptr) << "item " << item << " is not on screen";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    cell->mapTo(view->viewport(), cell->rect().center()));
}

VerticalCVCell* firstRow(HomeVC* home) {
  home->VerticalCV->layoutIfNeeded();
  return qobject_cast<VerticalCVCell*>(home->VerticalCV->cellForItem(platform::IndexPath::forItem(0)));
}

// Selects a parent by its chip and waits until the first row shows that parent's thumbnails.
void chooseParent(HomeVC* home, int index, const std::string& name) {
  clickItem(home->parentCatCV, index);
  ASSERT_TRUE(testenv::waitUntil([&] {
    VerticalCVCell* row = firstRow(home);
    return row && row->parentCategory && row->parentCategory->categoryName == name &&
           row->HorizontalCV->numberOfItems(0) > 0;
  }));
}

template <class Popup>
Popup* waitForPopup(HomeVC* home) {
  Popup* popup = nullptr;
  const bool shown = testenv::waitUntil([&] {
    popup = qobject_cast<Popup*>(home->presentedViewController());
    return popup && popup->isAppeared() && !popup->thumbnailImage->image().isNull();
  });
  return shown ? popup : nullptr;
}

}  // namespace

// What a user does with the catalogue on the sample tree: open a cut file, save its SVG and get
// the share sheet, look at a tumbler wrap, and open a whole category from its chip and from its
// row's button. Every step is a click on what the app shows.
TEST(OpeningFlow, CutFileSavedAsSvgAndSharedTumblerWrapPopupAndSeeAllFromChipAndRow) {
  sharing_test::LauncherScope launcher;
  platform::Console::Capture console;
  QDir(platform::DocumentsFolder::path().value() + "/Cut Files").removeRecursively();
  AppDelegate delegate;
  TabbarVC* tabbar = apptest::launchConfigured(delegate);
  ASSERT_NE(tabbar, nullptr);
  HomeVC* home = apptest::home(tabbar);
  ASSERT_NE(home, nullptr);
  platform::NavigationController* nav = home->navigationController();
  ASSERT_TRUE(testenv::waitUntil([&] { return home->parentCategores.size() > 2 && home->isAppeared(); }));

  // A cut file from the home screen: the PNG and SVG popup with the design's thumbnail.
  chooseParent(home, 2, "Cut Files");
  const std::string category = firstRow(home)->subCategory->catName;
  clickItem(firstRow(home)->HorizontalCV, 0);
  PopupVC* popup = waitForPopup<PopupVC>(home);
  ASSERT_NE(popup, nullptr) << "no cut-file popup with its thumbnail";
  EXPECT_EQ(popup->parentCatName, "Cut Files");
  EXPECT_EQ(popup->templateNumb, 1);
  testenv::saveScreen(delegate.window(), "flow-cut-file-popup");

  // Save SVG: the file lands in the documents folder, the share sheet offers it.
  click(popup->savebtn);
  platform::ActivityViewController* sheet = nullptr;
  ASSERT_TRUE(testenv::waitUntil([&] {
    sheet = qobject_cast<platform::ActivityViewController*>(home->presentedViewController());
    return sheet && sheet->isAppeared();
  }));
  const QString saved = platform::DocumentsFolder::path().value() + "/Cut Files/" +
                        QString::fromStdString(category) + "/SVGs/1.svg";
  const QString served = QDir(TAVRIN_ASSETS_DIR)
                             .filePath("TemplatesForAllAssets/Templates/Cut+Files/" +
                                       QString::fromStdString(category).replace(' ', '+') + "/SVGs/1.svg");
  EXPECT_EQ(sheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(saved)});
  QFile savedFile(saved), servedFile(served);
  ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly) && servedFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(savedFile.readAll(), servedFile.readAll());
  EXPECT_TRUE(console.contains("File downloaded and saved locally: " + saved));
  testenv::saveScreen(delegate.window(), "flow-cut-file-share-sheet");
  click(sheet->sheet()->cancelButton());
  ASSERT_TRUE(testenv::waitUntil([&] { return !home->presentedViewController(); }));
  EXPECT_TRUE(testenv::waitUntil(
      [&] { return console.contains("Sharing was canceled or failed for activity type: Unknown"); }));

  // A tumbler wrap opens its own popup; Cancel closes it.
  chooseParent(home, 1, "Tumbler Wrap");
  clickItem(firstRow(home)->HorizontalCV, 0);
  TumberWrapPopupVC* wrap = waitForPopup<TumberWrapPopupVC>(home);
  ASSERT_NE(wrap, nullptr) << "no tumbler wrap popup with its thumbnail";
  testenv::saveScreen(delegate.window(), "flow-tumbler-wrap-popup");
  click(wrap->cancelbtn);
  ASSERT_TRUE(testenv::waitUntil([&] { return !home->presentedViewController(); }));

  // See-all from the first category chip, then from the first row's button: the same category.
  const std::string firstCategory = home->parentCategores[1].categories[0].catName;
  for (bool fromChip : {true, false}) {
    SCOPED_TRACE(fromChip ? "category chip" : "row button");
    if (fromChip)
      clickItem(home->categoriesCV, 0);
    else
      click(firstRow(home)->seeAllBtn);
    SeeAllVC* seeAll = nullptr;
    ASSERT_TRUE(testenv::waitUntil([&] {
      return (seeAll = qobject_cast<SeeAllVC*>(nav->topViewController())) && seeAll->isAppeared();
    }));
    EXPECT_EQ(seeAll->parentCategory->categoryName, "Tumbler Wrap");
    EXPECT_EQ(seeAll->subCategory->catName, firstCategory);
    ASSERT_TRUE(testenv::waitUntil([&] {
      seeAll->collectionView->layoutIfNeeded();
      auto* cell = qobject_cast<HorizontalCVCell*>(
          seeAll->collectionView->cellForItem(platform::IndexPath::forItem(0)));
      return cell && !cell->thumbnailImage->image().isNull();
    }));
    if (fromChip) testenv::saveScreen(delegate.window(), "flow-see-all");
    seeAll->leftBtnPressed();
    ASSERT_TRUE(testenv::waitUntil([&] { return nav->topViewController() == home && home->isAppeared(); }));
  }
}
