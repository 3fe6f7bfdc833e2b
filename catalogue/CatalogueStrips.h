#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "catalogue/EditTemplateDelegate.h"
#include "models/CategoryModal.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/WeakRef.h"

class CategoriesCVCell;
class ParentCatCVCell;
namespace platform {
class CollectionViewCell;
class ImageView;
class ViewController;
}  // namespace platform

// What the catalogue screens (home, cut designs, backgrounds) share: their colours, the column of
// parent chips, category chips and category rows, the look of the chips, how a row is handed out,
// the moves after a parent is selected, the bar on appearing, and the push of the see-all screen.
// Each screen keeps its own list, counts, sizes, events and popups and calls these for the rest.
class CatalogueStrips {
 public:
  static QColor accent();
  static QColor accentWash();
  static QColor chipBorderGrey();

  // The three collection views of a catalogue screen, top to bottom.
  struct Views {
    QPointer<platform::CollectionView> parentCatCV;
    QPointer<platform::CollectionView> categoriesCV;
    QPointer<platform::CollectionView> VerticalCV;
  };
  enum class ParentStrip { Shown, None };
  // Stacks the parent-chip strip (unless `parentStrip` is None: `parentCatCV` stays null), the
  // category-chip strip and the vertical list of rows on `root` (which must have no layout yet),
  // with the chip cells and the screen's row cell registered.
  static Views addCatalogueViews(QWidget* root, const QString& rowIdentifier,
                                 std::function<platform::CollectionViewCell*()> rowFactory,
                                 ParentStrip parentStrip = ParentStrip::Shown);
  // Makes the screen delegate and then data source of the parent chips (when there are any), the
  // rows and the category chips, in this order.
  static void attach(const Views& views, platform::CollectionViewDataSource* dataSource,
                     platform::CollectionViewDelegate* delegate);
  // Takes the screen off its views as their data source and delegate: the views go with the
  // screen's root view, after the screen itself, and must not call back into it meanwhile.
  static void detach(const Views& views);
  // Makes the two chip strips exactly as high as their chips with the strips' insets.
  static void fitChipStrips(const Views& views, double parentChipHeight, double categoryChipHeight);

  // A parent chip: title, icon named after the parent's categoryName (none when the app has no such
  // image), and the selected (accent body, white icon) or unselected (wash, accent icon, grey
  // border) look.
  static void setUpParentChip(ParentCatCVCell* cell, const ParentCategory& parent, bool selected);
  // A category chip: the title in white on `background` (the accent unless told), in
  // "Poppins-Regular" at the size the chip was measured with (`phonePointSize`, or 15 points on a
  // tablet).
  static void setUpCategoryChip(CategoriesCVCell* cell, const Category& category, double phonePointSize,
                                const QColor& background = accent());
  // The chip of `title`: its one-line width in "Poppins-Regular" 15 pt + 10 by 35 on a tablet, in
  // `phonePointSize` + 20 by 26 on a phone.
  static QSizeF categoryChipSize(const QString& title, double phonePointSize);
  static QFont categoryChipFont(double phonePointSize);
  static constexpr double kHomeCategoryChipPointSize = 13;

  // The cell of an item that a layout made before the store got a shorter list still asks for: a
  // chip or row of `identifier` left empty (no title, icon, category or thumbnails) until the next
  // reload.
  static platform::CollectionViewCell* emptyItem(platform::CollectionView* view, const QString& identifier,
                                                 const platform::IndexPath& indexPath);
  // A row's tag: shown exactly when `isNew` is present and true, whatever the reused row showed.
  static void showNewTag(platform::ImageView* newTag, const std::optional<bool>& isNew);
  // The rest of handing out a row whose title is set: its tag, copies of its parent and category,
  // the screen as its delegate, and on the next turn of the main queue the screen's
  // reloadRowStrip(row) (skipped once the screen or the row is gone).
  template <class Screen, class Row>
  static void handOutRow(Screen* screen, Row* row, const ParentCategory& parent, const Category& category) {
    showNewTag(row->newTag, category.isNew);
    row->parentCategory = parent;
    row->subCategory = category;
    const QPointer<Screen> weakScreen(screen);
    const QPointer<Row> heldRow(row);
    platform::MainQueue::async([weakScreen, heldRow] {
      if (weakScreen && heldRow) weakScreen->reloadRowStrip(heldRow);
    });
    row->delegate = screen;
  }
  // Reloads a row's thumbnail strip and brings its first item back into view.
  static void reloadStrip(platform::CollectionView* strip);
  // Scrolls item 0 of section 0 to `position`, animated, when the view has that item.
  static void scrollToFirstItem(platform::CollectionView* view,
                                platform::CollectionView::ScrollPosition position);
  // After a parent chip tap: the rows, the category chips and the parent chips reload, in this
  // order, and both lists of the new parent start at their first item.
  static void showSelectedParent(const Views& views);

  // On every appearance: the navigation bar shown, without its hairline.
  static void showBarWithoutHairline(platform::ViewController* screen);
  // What a catalogue screen remembers of a tap before it acts on it: the design tapped (its
  // paretCatName, catName and templateNumb), or the parent and category asked to be seen whole (its
  // parentCatForSeeAll and subCatForSeeAll). Kept until the next such tap.
  template <class Screen>
  static void rememberTemplate(Screen* screen, const QString& parentCatName, const QString& catName,
                               int templateNumb) {
    screen->paretCatName = parentCatName;
    screen->catName = catName;
    screen->templateNumb = templateNumb;
  }
  template <class Screen>
  static void rememberSeeAll(Screen* screen, const ParentCategory& parent, const Category& category) {
    screen->parentCatForSeeAll = parent;
    screen->subCatForSeeAll = category;
  }
  // Pushes the see-all screen for a category on the screen's navigation controller, animated, with
  // the screen as its delegate; hidesBottomBarWhenPushed is set on that controller, not on the
  // see-all screen. Without a navigation controller nothing is shown.
  static void openSeeAll(platform::ViewController* screen, const std::optional<ParentCategory>& parent,
                         const std::optional<Category>& category,
                         platform::WeakRef<EditTemplateDelegate> delegate);

  // The analytics event named after a category title, every blank replaced by "_".
  static void logTitleEvent(const std::string& title);

  // A catalogue thumbnail side kept within what a screen can lay out, so a corrupt size cannot
  // overflow or make rows miles high.
  static std::int64_t thumbnailSide(std::int64_t side);
  static constexpr std::int64_t kMaxThumbnailSide = 4000;
};
