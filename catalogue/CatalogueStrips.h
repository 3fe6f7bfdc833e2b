#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "models/CategoryModal.h"
#include "platform/ui/CollectionView.h"

class CategoriesCVCell;
class ParentCatCVCell;
namespace platform {
class CollectionViewCell;
class ImageView;
}  // namespace platform

// What the catalogue screens (home, cut designs, backgrounds) share: their colours, the column of
// parent chips, category chips and category rows, the look of the chips, and the strip moves.
// Each screen keeps its own counts, sizes and taps and calls these for the common parts.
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
  // Stacks the parent-chip strip, the category-chip strip and the vertical list of rows on `root`
  // (which must have no layout yet), with the chip cells and the screen's row cell registered.
  static Views addCatalogueViews(QWidget* root, const QString& rowIdentifier,
                                 std::function<platform::CollectionViewCell*()> rowFactory);
  // Makes the two chip strips exactly as high as their chips with the strips' insets.
  static void fitChipStrips(const Views& views, double parentChipHeight, double categoryChipHeight);

  // A parent chip: title, icon named after the parent's categoryName (none when the app has no such
  // image), and the selected (accent body, white icon) or unselected (wash, accent icon, grey
  // border) look.
  static void setUpParentChip(ParentCatCVCell* cell, const ParentCategory& parent, bool selected);
  // A category chip: the title in white on the accent, in "Poppins-Regular" at the size the chip
  // was measured with (`phonePointSize`, or 15 points on a tablet).
  static void setUpCategoryChip(CategoriesCVCell* cell, const Category& category, double phonePointSize);
  // The chip of `title`: its one-line width in "Poppins-Regular" 15 pt + 10 by 35 on a tablet, in
  // `phonePointSize` + 20 by 26 on a phone.
  static QSizeF categoryChipSize(const QString& title, double phonePointSize);
  static QFont categoryChipFont(double phonePointSize);
  static constexpr double kHomeCategoryChipPointSize = 13;

  // A row's tag: shown or hidden as `isNew` says; left as the reused row had it when absent.
  static void showNewTag(platform::ImageView* newTag, const std::optional<bool>& isNew);
  // Reloads a row's thumbnail strip and brings its first item back into view.
  static void reloadStrip(platform::CollectionView* strip);
  // Scrolls item 0 of section 0 to `position`, animated, when the view has that item.
  static void scrollToFirstItem(platform::CollectionView* view,
                                platform::CollectionView::ScrollPosition position);

  // The analytics event named after a category title, every blank replaced by "_".
  static void logTitleEvent(const std::string& title);

  // A catalogue thumbnail side kept within what a screen can lay out, so a corrupt size cannot
  // overflow or make rows miles high.
  static std::int64_t thumbnailSide(std::int64_t side);
  static constexpr std::int64_t kMaxThumbnailSide = 4000;
};
