#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CatalogueTabVC.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/DataManager.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AppFonts.h"
#include "editor/EditorVC.h"
#include "models/CategoryModal.h"
#include "platform/core/Console.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/support/Wait.h"

// Helpers for the screens that read their lists from the shared catalogue store (cut designs and
// sublimation backgrounds).
namespace storetest {

inline Category category(const std::string& name, std::int64_t count,
                         std::optional<bool> isNew = std::nullopt) {
  Category c;
  c.catName = name;
  c.catTitle = name;
  c.count = count;
  c.isNew = isNew;
  return c;
}

inline ParentCategory parent(const std::string& name, std::vector<Category> categories,
                             std::int64_t thumbnailWidth = 150, std::int64_t thumbnailHeight = 150) {
  ParentCategory p;
  p.categoryName = name;
  p.categoryTitle = name;
  p.thumbnailWidth = thumbnailWidth;
  p.thumbnailHeight = thumbnailHeight;
  p.categories = std::move(categories);
  return p;
}

// The store's two lists for a test's lifetime; emptied afterwards.
class Store {
 public:
  Store(std::vector<ParentCategory> cutDesigns, std::vector<ParentCategory> sublimationBackgrounds) {
    set(std::move(cutDesigns), std::move(sublimationBackgrounds));
  }
  ~Store() { set({}, {}); }
  // What the home screen does when a downloaded catalogue arrives.
  static void set(std::vector<ParentCategory> cutDesigns,
                  std::vector<ParentCategory> sublimationBackgrounds) {
    DataManager::shared().cutDesigns = std::move(cutDesigns);
    DataManager::shared().sublimationBackgrounds = std::move(sublimationBackgrounds);
  }
};

// The cell of `item` of a collection view on screen, or null.
template <class Cell>
Cell* cellAt(platform::CollectionView* view, int item) {
  view->layoutIfNeeded();
  return qobject_cast<Cell*>(view->cellForItem(platform::IndexPath::forItem(item)));
}

// The rows of a list on screen, top to bottom.
template <class Row>
QList<Row*> rowsOf(platform::CollectionView* list) {
  list->layoutIfNeeded();
  QList<Row*> rows;
  for (const platform::IndexPath& indexPath : list->indexPathsForVisibleItems())
    if (auto* row = qobject_cast<Row*>(list->cellForItem(indexPath))) rows.append(row);
  std::sort(rows.begin(), rows.end(), [](Row* a, Row* b) { return a->y() < b->y(); });
  return rows;
}

// A parent chip's look: the selected one an accent body with a white icon, the others the accent
// wash with an accent icon and a grey border; both round, with a one-point border.
inline void expectParentChipLook(ParentCatCVCell* chip, bool selected) {
  ASSERT_NE(chip, nullptr);
  const platform::LayerStyle& body = chip->selectedView->layer();
  EXPECT_EQ(body.cornerRadius(), 24);
  EXPECT_EQ(body.borderWidth(), 1);
  EXPECT_EQ(body.backgroundColor(), selected ? CatalogueStrips::accent() : CatalogueStrips::accentWash());
  EXPECT_EQ(body.borderColor(), selected ? CatalogueStrips::accent() : CatalogueStrips::chipBorderGrey());
  EXPECT_EQ(chip->iconImage->tintColor(), selected ? QColor(Qt::white) : CatalogueStrips::accent());
  EXPECT_TRUE(chip->iconImage->image().isNull() || chip->iconImage->image().isTemplate());
}

// The titles shown by the visible chips or rows of a collection view, in item order.
inline QStringList titlesOf(platform::CollectionView* view) {
  view->layoutIfNeeded();
  QList<platform::IndexPath> items = view->indexPathsForVisibleItems();
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.row() < b.row(); });
  QStringList titles;
  for (const platform::IndexPath& indexPath : items) {
    platform::CollectionViewCell* cell = view->cellForItem(indexPath);
    if (auto* chip = qobject_cast<ParentCatCVCell*>(cell))
      titles << chip->catNameLbl->text().value_or(QString());
    if (auto* chip = qobject_cast<CategoriesCVCell*>(cell))
      titles << chip->catNameLbl->text().value_or(QString());
    if (auto* row = qobject_cast<VerticalCVCell*>(cell))
      titles << row->catNameLbl->text().value_or(QString());
  }
  return titles;
}

// Taps thumbnail `item` of a row once its strip has been reloaded.
inline void tapThumbnail(VerticalCVCell* row, int item) {
  testenv::waitUntil([row, item] { return row->HorizontalCV->numberOfItems(0) > item; });
  row->HorizontalCV->tapItem(platform::IndexPath::forItem(item));
}

inline QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Taps thumbnail `item` of `row` and returns the PNG popup that `screen` presents, once it is shown;
// null when none is.
inline SavePNGPopupVC* popupFor(platform::ViewController* screen, VerticalCVCell* row, int item) {
  tapThumbnail(row, item);
  auto* popup = qobject_cast<SavePNGPopupVC*>(screen->presentedViewController());
  if (popup) testenv::waitUntil([popup] { return popup->isAppeared(); });
  return popup;
}

// The editor pushed on `navigation`, or null when none comes.
inline EditorVC* pushedEditor(platform::NavigationController* navigation) {
  EditorVC* editor = nullptr;
  testenv::waitUntil(
      [&] { return (editor = qobject_cast<EditorVC*>(navigation->topViewController())) != nullptr; });
  return editor;
}

// Saves one design twice from its PNG popup (`popup` opens it): the first save downloads the file
// to `saved` and shares it, the second shares the stored copy without asking the server again
// (`requests` counts what reached the server). On a tablet the sheet hangs from `padAnchor`.
inline void expectSavedOnceThenShared(platform::ViewController* screen, platform::Console::Capture& console,
                                      const std::function<SavePNGPopupVC*()>& popup, const QString& saved,
                                      const QByteArray& body, const std::function<int()>& requests,
                                      QWidget* padAnchor) {
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    console.clear();
    SavePNGPopupVC* shown = popup();
    ASSERT_NE(shown, nullptr);
    shown->saveBtnPressed();
    platform::ActivityViewController* sheet = nullptr;
    ASSERT_TRUE(testenv::waitUntil([&] {
      return (sheet = qobject_cast<platform::ActivityViewController*>(screen->presentedViewController())) &&
             sheet->isAppeared();
    }));
    EXPECT_EQ(sheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(saved)});
    if (platform::DeviceIdiom::isPad()) EXPECT_EQ(sheet->sourceView(), padAnchor);
    EXPECT_EQ(contentsOf(saved), body);
    EXPECT_EQ(requests(), 1) << "the second save shares the stored file";
    if (save == 2) EXPECT_EQ(console.lines(), QStringList{"File already exists locally: " + saved});
    sheet->cancel();
    ASSERT_TRUE(testenv::waitUntil([screen] { return screen->presentedViewController() == nullptr; }));
    testenv::drainEvents();  // the sheet's report comes on the turn after
  }
}

// What a store screen's category chips and rows measure on one idiom, in points.
struct StripSizes {
  double chipPoints, chipExtraWidth, chipHeight, rowHeight, thumbnailSide;
};

// The screen's category chips show `categories`, white on the accent colour with small corners,
// each as wide as its title in Poppins at the idiom's size plus the idiom's extra; one row a
// category fills the list's width at the idiom's height, belongs to `parentName` and lays out its
// thumbnails at the idiom's side; the first row is marked new, the second not.
inline void expectChipsAndRows(CatalogueTabVC* screen, const QStringList& categories,
                               const std::string& parentName, const StripSizes& sizes) {
  EXPECT_EQ(titlesOf(screen->categoriesCV), categories);
  // A point of the interface is a layout pixel.
  QFont measured = poppinsRegular(sizes.chipPoints);
  measured.setPixelSize(int(sizes.chipPoints));
  for (int i = 0; i < categories.size(); ++i) {
    auto* chip = cellAt<CategoriesCVCell>(screen->categoriesCV, i);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->catNameLbl->textColor(), QColor(Qt::white));
    EXPECT_EQ(chip->layer().backgroundColor().value_or(QColor()).rgb(), QColor(1, 178, 124).rgb())
        << "the accent colour";
    EXPECT_EQ(chip->layer().cornerRadius(), 4);
    EXPECT_EQ(screen->categoriesCV->layoutFrame(platform::IndexPath::forItem(i)).size(),
              QSizeF(QFontMetricsF(measured).horizontalAdvance(categories[i]) + sizes.chipExtraWidth,
                     sizes.chipHeight));
  }
  const QList<VerticalCVCell*> shown = rowsOf<VerticalCVCell>(screen->VerticalCV);
  ASSERT_EQ(shown.size(), categories.size());
  for (VerticalCVCell* row : shown) {
    EXPECT_EQ(row->size(), QSize(screen->VerticalCV->boundsSize().width(), int(sizes.rowHeight)));
    ASSERT_TRUE(row->parentCategory.has_value());
    EXPECT_EQ(row->parentCategory->categoryName, parentName);
    ASSERT_TRUE(testenv::waitUntil([row] { return row->HorizontalCV->numberOfItems(0) > 0; }));
    EXPECT_EQ(row->HorizontalCV->layoutFrame(platform::IndexPath::forItem(0)).size(),
              QSizeF(sizes.thumbnailSide, sizes.thumbnailSide));
  }
  EXPECT_FALSE(shown[0]->newTag->isHidden()) << "isNew true";
  EXPECT_TRUE(shown[1]->newTag->isHidden()) << "isNew false";
}

// Covers the screen at the top of `navigation` with another and goes back to it, so that it
// disappears and appears again.
inline void appearAgain(platform::NavigationController* navigation) {
  platform::ViewController* screen = navigation->topViewController();
  navigation->pushViewController(new platform::ViewController, false);
  testenv::waitUntil([&] { return !screen->isAppeared(); });
  navigation->popViewController(false);
  testenv::waitUntil([&] { return screen->isAppeared(); });
}

}  // namespace storetest
