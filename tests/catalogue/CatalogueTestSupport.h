#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "catalogue/EditTemplateDelegate.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorScreens.h"
#include "platform/core/Console.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/editor/EditorTestSupport.h"

namespace cataloguetest {

using editortest::waitUntil;

// Records what a catalogue row reports.
class RecordingRowDelegate : public QObject, public EditTemplateDelegate {
 public:
  struct Edit {
    QString parentCatName;
    QString catName;
    int templateNumb;
  };
  void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) override {
    edits.append({parentCatName, catName, templateNumb});
  }
  void seeAll(const ParentCategory& parentCategory, const Category& subCategory) override {
    seeAlls.append({parentCategory, subCategory});
  }
  QList<Edit> edits;
  QList<QPair<ParentCategory, Category>> seeAlls;
};

// A home screen that records when the catalogue download is asked for, and what the base URL was.
class ObservedHomeVC : public HomeVC {
 public:
  void downloadCategoriesJSON() override {
    ++downloads;
    baseURLAtDownload = assetBaseURL();
  }
  int downloads = 0;
  std::optional<QString> baseURLAtDownload;
};

// An asset tree in a temporary folder with a drawn thumbnail for every logo design of the bundled
// list, and a configuration file whose "loadUrl" names the tree by a file URL.
class ThumbnailTree {
 public:
  ThumbnailTree() {
    const QList<QPair<QString, int>> categories = {{"Badges", 5}, {"Script", 4}, {"Floral", 4}};
    const QList<QColor> colors = {QColor("#e4572e"), QColor("#17bebb"), QColor("#ffc914"), QColor("#2e282a"),
                                  QColor("#76b041")};
    for (const auto& [name, count] : categories) {
      const QString folder = QStringLiteral("TemplatesForAllAssets/Templates/Logos/%1/Thumbnails").arg(name);
      QDir(dir_.path()).mkpath(folder);
      for (int n = 1; n <= count; ++n) {
        QImage image(150, 150, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colors[(n - 1) % colors.size()]);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(15, 15, 120, 120));
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("%1 %2").arg(name.left(1)).arg(n));
        painter.end();
        image.save(QDir(dir_.path()).filePath(QStringLiteral("%1/%2.png").arg(folder).arg(n)));
      }
    }
    QFile config(configPath());
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("{\"loadUrl\": \"%1\"}").arg(baseURL()).toUtf8());
  }

  QString path() const { return dir_.path(); }
  QString baseURL() const { return QUrl::fromLocalFile(dir_.path()).toString() + QLatin1Char('/'); }
  QString configPath() const { return QDir(dir_.path()).filePath(QStringLiteral("RemoteConfig.json")); }

 private:
  QTemporaryDir dir_;
};

// A home screen at the root of a navigation controller in a shown window (phone-sized unless
// told), started with the remote configuration read from `source` and the base URL unset.
template <class Home>
class BasicHomeHarness {
 public:
  explicit BasicHomeHarness(const QUrl& source, QSize size = QSize(390, 844)) {
    registerEditorScreens();
    registerCatalogueScreens();
    resetAssetBaseURL();
    platform::RemoteConfig::shared().setSourceURL(source);
    home = new Home;
    navigation = new platform::NavigationController(home);
    window.setRootViewController(navigation);
    window.resize(size);
    window.makeKeyAndVisible();
  }

  bool overlayShown() const { return platform::ProgressOverlay::overlayFor(home->view()) != nullptr; }

  platform::Console::Capture console;
  platform::Window window;
  QPointer<platform::NavigationController> navigation;
  QPointer<Home> home;
};
using HomeHarness = BasicHomeHarness<ObservedHomeVC>;

// The rows of the home list on screen, top to bottom.
inline QList<VerticalCVCell*> visibleRows(HomeVC* home) {
  home->VerticalCV->layoutIfNeeded();
  QList<VerticalCVCell*> rows;
  for (const platform::IndexPath& indexPath : home->VerticalCV->indexPathsForVisibleItems())
    if (auto* row = qobject_cast<VerticalCVCell*>(home->VerticalCV->cellForItem(indexPath))) rows.append(row);
  std::sort(rows.begin(), rows.end(), [](VerticalCVCell* a, VerticalCVCell* b) { return a->y() < b->y(); });
  return rows;
}

// How many thumbnails of a row show their image; `shown` gets how many thumbnails are on screen.
inline int loadedThumbnails(VerticalCVCell* row, int* shown = nullptr) {
  int loaded = 0;
  const QList<platform::CollectionViewCell*> cells = row->HorizontalCV->visibleCells();
  for (platform::CollectionViewCell* cell : cells)
    if (!static_cast<HorizontalCVCell*>(cell)->thumbnailImage->image().isNull()) ++loaded;
  if (shown) *shown = int(cells.size());
  return loaded;
}

// A started home screen that keeps the bundled list (it downloads nothing), with a base URL.
struct BundledHome {
  explicit BundledHome(QSize size = QSize(390, 844)) : harness(QUrl::fromLocalFile(tree.configPath()), size) {
    waitUntil([this] { return harness.home->downloads == 1 && !harness.overlayShown(); });
  }
  ThumbnailTree tree;
  HomeHarness harness;
  HomeVC* home() const { return harness.home; }
};

using openingtest::AnalyticsLog;

}  // namespace cataloguetest
