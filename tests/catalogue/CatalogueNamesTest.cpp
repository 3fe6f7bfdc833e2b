// Category names as the catalogue gives them, with characters that mean something in a URL or a
// path: every screen turns the design's URL text into the same address, and a save puts the file
// where the name says.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "catalogue/HorizontalCVCell.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/VerticalCVCell.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

using namespace openingtest;
using platform::IndexPath;

namespace {

ParentCategory cutFiles(const QString& catName) {
  Category category;
  category.catName = catName.toStdString();
  category.catTitle = category.catName;
  category.count = 1;
  ParentCategory parent;
  parent.categoryName = "Cut Files";
  parent.categoryTitle = "Cut Files";
  parent.thumbnailWidth = parent.thumbnailHeight = 150;
  parent.categories.push_back(category);
  return parent;
}

bool showsImage(HorizontalCVCell* cell) { return cell && !cell->thumbnailImage->image().isNull(); }

}  // namespace

TEST(CatalogueNames, PercentBarHashAndSlashNamesLoadInRowsSeeAllAndPopupsAndSaveWhereTheyName) {
  testenv::LoopbackHttpServer server;
  BaseURL base(server.baseUrl().toString());
  sharing_test::LauncherScope launcher;
  const QString documents = platform::DocumentsFolder::path().value();
  const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";

  struct Case {
    QString catName;
    QString serverFolder;  // as the server names it (a static host stores blanks as "+")
  };
  const Case cases[] = {
      {"50% Off", "50%+Off"},
      {"A|B", "A|B"},
      {"Sale %41", "Sale+%41"},  // not the escape of "A"
      {"Cake #1", "Cake+#1"},
      {"Layered/Floral", "Layered/Floral"},  // nested folders, on the server and here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catName.toStdString());
    const QString remote = "/TemplatesForAllAssets/Templates/Cut+Files/" + c.serverFolder;
    server.route(remote + "/Thumbnails/1.png", testenv::pngBytes(Qt::darkCyan));
    server.route(remote + "/SVGs/1.svg", svg);
    QDir(documents + "/Cut Files").removeRecursively();
    const ParentCategory parent = cutFiles(c.catName);

    // The home screen's row.
    VerticalCVCell row;
    row.resize(800, 205);
    row.parentCategory = parent;
    row.subCategory = parent.categories.front();
    row.setUpCell(c.catName);
    row.show();
    row.HorizontalCV->reloadData();
    row.HorizontalCV->layoutIfNeeded();
    EXPECT_TRUE(waitUntil([&] {
      return showsImage(static_cast<HorizontalCVCell*>(row.HorizontalCV->cellForItem(IndexPath::forItem(0))));
    }));

    // The see-all grid, its popup and the popup's save.
    auto* seeAll = new SeeAllVC;
    seeAll->parentCategory = parent;
    seeAll->subCategory = parent.categories.front();
    ScreenHarness harness(seeAll);
    EXPECT_TRUE(waitUntil([&] {
      seeAll->collectionView->layoutIfNeeded();
      return showsImage(
          static_cast<HorizontalCVCell*>(seeAll->collectionView->cellForItem(IndexPath::forItem(0))));
    }));
    seeAll->didSelect(0);
    auto* popup = dynamic_cast<PopupVC*>(seeAll->presentedViewController());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(waitUntil([&] { return !popup->thumbnailImage->image().isNull(); }));
    popup->savebtn->sendTouchUpInside();
    const QString saved = documents + "/Cut Files/" + c.catName + "/SVGs/1.svg";
    ASSERT_TRUE(waitUntil([&] {
      return dynamic_cast<platform::ActivityViewController*>(seeAll->presentedViewController()) != nullptr;
    })) << harness.console.lines().join("\n").toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), svg);
    EXPECT_EQ(harness.console.lines().last(), "File downloaded and saved locally: " + saved);
    EXPECT_EQ(server.hits(remote + "/SVGs/1.svg"), 1);
  }
}
