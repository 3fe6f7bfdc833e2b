// The journey under load: the whole catalogue scrolled through at once on the three catalogue tabs,
// and fifty design files saved back to back, all from nginx. Prints how many requests the burst
// made, the most connections nginx had open at once and the app's peak memory.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <cstdio>

#include "catalogue/CutDesignsVC.h"
#include "catalogue/DataManager.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "catalogue/TemplateOpening.h"
#include "common/AssetBaseURL.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "tests/journey/JourneySupport.h"
#include "tests/support/TestEnvironment.h"

namespace journey {
namespace {

const QString kCatalogue = QStringLiteral("/TemplatesForAllAssets/CategoriesV2.json");

// The server path of a URL the app built from the asset base URL.
QString serverPath(const QString& url) { return QUrl(url).path(QUrl::FullyEncoded); }

// Scrolls each row of `rows` into view and its strip through every item, one item a step, without
// waiting for anything to arrive: a user flinging through the catalogue.
void fling(platform::CollectionView* rows) {
  using Position = platform::CollectionView::ScrollPosition;
  rows->layoutIfNeeded();
  for (int r = 0; r < rows->numberOfItems(0); ++r) {
    rows->scrollToItem(platform::IndexPath::forItem(r), Position::CenteredVertically, false);
    rows->layoutIfNeeded();
    auto* row = qobject_cast<VerticalCVCell*>(rows->cellForItem(platform::IndexPath::forItem(r)));
    if (!row) continue;
    row->HorizontalCV->layoutIfNeeded();
    for (int i = 0; i < row->HorizontalCV->numberOfItems(0); ++i) {
      row->HorizontalCV->scrollToItem(platform::IndexPath::forItem(i), Position::CenteredHorizontally, false);
      QCoreApplication::processEvents();
    }
  }
}

// Goes through the rows again, waiting on each until its thumbnails on screen have arrived.
bool everyThumbnailArrives(platform::CollectionView* rows) {
  using Position = platform::CollectionView::ScrollPosition;
  for (int r = 0; r < rows->numberOfItems(0); ++r) {
    rows->scrollToItem(platform::IndexPath::forItem(r), Position::CenteredVertically, false);
    rows->layoutIfNeeded();
    auto* row = qobject_cast<VerticalCVCell*>(rows->cellForItem(platform::IndexPath::forItem(r)));
    if (!row) return false;
    for (int i = 0; i < row->HorizontalCV->numberOfItems(0); ++i) {
      row->HorizontalCV->scrollToItem(platform::IndexPath::forItem(i), Position::CenteredHorizontally, false);
      if (!waitFor([&] { return thumbnailsShown(rows); })) return false;
    }
  }
  return true;
}

// The thumbnail paths of every design of `parents`, as the rows build them.
QSet<QString> thumbnailPaths(const std::vector<ParentCategory>& parents) {
  QSet<QString> paths;
  for (const ParentCategory& parent : parents)
    for (const Category& category : parent.categories)
      for (std::int64_t n = 1; n <= category.count; ++n)
        paths << serverPath(TemplateOpening::thumbnailURL(QString::fromStdString(parent.categoryName),
                                                          QString::fromStdString(category.catName), int(n))
                                .value());
  return paths;
}

}  // namespace

TEST(JourneyLoad, WholeCatalogueScrolledAndFiftyDesignsSavedAtOnceLoseNoRequest) {
  RunningApp app;
  ASSERT_TRUE(app.startServer());
  ASSERT_TRUE(app.launch());
  HomeVC* home = app.home();
  ASSERT_TRUE(waitFor([&] { return app.server().requests(kCatalogue) == 1 && noOverlay(app.window()); }));

  // The thumbnails: every parent of the home screen, then the cut designs and backgrounds tabs.
  for (int p = 0; p < home->parentCatCV->numberOfItems(0); ++p) {
    clickItem(home->parentCatCV, p);
    fling(home->VerticalCV);
  }
  TabbarVC* tabs = app.tabbar();
  click(tabs->tabButton(1));
  auto* cut = waitForTop<CutDesignsVC>(app.navigation(1));
  ASSERT_NE(cut, nullptr);
  for (int p = 0; p < cut->parentCatCV->numberOfItems(0); ++p) {
    clickItem(cut->parentCatCV, p);
    fling(cut->VerticalCV);
  }
  click(tabs->tabButton(2));
  auto* backgrounds = waitForTop<SublimationBackgroundsVC>(app.navigation(2));
  ASSERT_NE(backgrounds, nullptr);
  fling(backgrounds->VerticalCV);

  // The designs: fifty saves, as fifty popups' Save buttons would ask the home screen, at once.
  click(tabs->tabButton(0));
  ASSERT_EQ(waitForTop<HomeVC>(app.navigation(0)), home);
  struct Saved {
    QString local, remote;
  };
  QList<Saved> saves;
  const QString documents = platform::DocumentsFolder::path().value();
  for (const ParentCategory& parent : home->parentCategores) {
    const QString parentName = QString::fromStdString(parent.categoryName);
    const TemplateOpening::Opens opens = TemplateOpening::opensFor(parentName);
    if (opens == TemplateOpening::Opens::Editor) continue;  // logos open in the editor, not saved
    for (const Category& category : parent.categories)
      for (int n = 1; n <= int(category.count) && saves.size() < 50; ++n) {
        const QString catName = QString::fromStdString(category.catName);
        const bool svg = opens == TemplateOpening::Opens::Popup;
        const QString url = (svg ? TemplateOpening::svgURL(parentName, catName, n)
                                 : TemplateOpening::pngURL(parentName, catName, n))
                                .value();
        const QString number = QString::number(n);
        if (svg)
          home->saveSVG(parentName, catName, number, url);
        else
          home->savePNG(parentName, catName, number, url);
        saves << Saved{documents + "/" + parentName + "/" + catName + (svg ? "/SVGs/" : "/PNGs/") + number +
                           (svg ? ".svg" : ".png"),
                       serverPath(url)};
      }
  }
  ASSERT_EQ(saves.size(), 50) << "the catalogue has fewer designs than the burst needs";
  ASSERT_TRUE(waitFor([&] {
    for (const Saved& save : saves)
      if (!QFile::exists(save.local)) return false;
    return noOverlay(app.window());
  })) << "not every save ended";
  if (auto* sheet = qobject_cast<platform::ActivityViewController*>(home->presentedViewController()))
    click(sheet->sheet()->cancelButton());
  for (const Saved& save : saves) {
    EXPECT_EQ(fileBytes(save.local), fileBytes(servedFile(save.remote.mid(1))))
        << qPrintable(save.local) << " differs from the server's file";
    EXPECT_EQ(app.server().requests(save.remote, 1), 1) << qPrintable(save.remote);
  }

  // Every thumbnail reaches its cell, every tab through; each arrived whole from the server.
  for (int p = 0; p < home->parentCatCV->numberOfItems(0); ++p) {
    clickItem(home->parentCatCV, p);
    EXPECT_TRUE(everyThumbnailArrives(home->VerticalCV)) << "home, parent " << p;
  }
  click(tabs->tabButton(1));
  for (int p = 0; p < cut->parentCatCV->numberOfItems(0); ++p) {
    clickItem(cut->parentCatCV, p);
    EXPECT_TRUE(everyThumbnailArrives(cut->VerticalCV)) << "cut designs, parent " << p;
  }
  click(tabs->tabButton(2));
  EXPECT_TRUE(everyThumbnailArrives(backgrounds->VerticalCV)) << "backgrounds";

  QSet<QString> thumbnails = thumbnailPaths(home->parentCategores);
  thumbnails.unite(thumbnailPaths(DataManager::shared().cutDesigns));
  if (!DataManager::shared().sublimationBackgrounds.empty())
    thumbnails.unite(thumbnailPaths({DataManager::shared().sublimationBackgrounds.front()}));
  // nginx writes a request's line once it has answered it, so the last thumbnails' lines may come
  // after the app has shown them.
  QList<AccessLogEntry> log;
  waitFor([&] {
    log = app.server().accessLog();
    QSet<QString> answered;
    for (const AccessLogEntry& entry : log)
      if (entry.status == 200 && entry.completed) answered << entry.path;
    return answered.contains(thumbnails);
  });
  QSet<QString> arrived;
  int cancelled = 0;
  for (const AccessLogEntry& entry : log) {
    if (entry.status == 200 && entry.completed)
      arrived << entry.path;
    else if (entry.status == 304 && arrived.contains(entry.path))
      continue;  // asked again once it had arrived and answered "not modified": the cached copy holds
    else if (entry.status == 499 || entry.status == 200)
      ++cancelled;  // the app dropped a thumbnail whose cell scrolled away before it came
    else
      ADD_FAILURE() << qPrintable(entry.path) << " answered " << entry.status;
  }
  EXPECT_EQ(app.server().requests(kCatalogue, 1), 1);
  for (const QString& path : thumbnails)
    EXPECT_TRUE(arrived.contains(path)) << qPrintable(path) << " never arrived";

  const int downloads = int(thumbnails.size() + saves.size());
  const int peakConnections = app.server().peakActiveConnections();
  const double memory = testenv::peakMemoryMiB();  // the app and its test
  RecordProperty("downloads", downloads);
  RecordProperty("requests", int(log.size()));
  RecordProperty("cancelled_by_scrolling", cancelled);
  RecordProperty("peak_open_connections", peakConnections);
  RecordProperty("peak_memory_mib", int(memory));
  printf(
      "load: %d files (%d thumbnails, %d designs) in %d requests, %d dropped by scrolling; "
      "peak open connections %d; app peak memory %.1f MiB\n",
      downloads, int(thumbnails.size()), int(saves.size()), int(log.size()), cancelled, peakConnections,
      memory);
}

}  // namespace journey
