#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

#include "platform/ui/CollectionView.h"

// The look of the catalogue's chips and strips, shared by the catalogue tabs, their cells, the
// see-all grid and the font list.
namespace CatalogueStrips {

QColor accent();
QColor accentWash();
QColor chipBorderGrey();

// A category chip's font: "Poppins-Regular" in `phonePointSize`, or 15 points on a tablet.
QFont categoryChipFont(double phonePointSize);
inline constexpr double kHomeCategoryChipPointSize = 13;

// Scrolls item 0 of section 0 to `position`, animated, when the view has that item.
void scrollToFirstItem(platform::CollectionView* view, platform::CollectionView::ScrollPosition position);

// The analytics event named after a category title, every blank replaced by "_".
void logTitleEvent(const std::string& title);

// A catalogue thumbnail side kept within what a screen can lay out, so a corrupt size cannot
// overflow or make rows miles high.
std::int64_t thumbnailSide(std::int64_t side);
inline constexpr std::int64_t kMaxThumbnailSide = 4000;

}  // namespace CatalogueStrips
