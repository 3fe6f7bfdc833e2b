#include "catalogue/CatalogueStrips.h"

#include <algorithm>

#include "common/AppFonts.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Palette.h"

namespace CatalogueStrips {

namespace {
constexpr double kPadCategoryChipPointSize = 15;
}  // namespace

QColor accent() { return platform::Palette::catalogueAccent(); }
QColor accentWash() { return platform::Palette::catalogueAccentWash(); }
QColor chipBorderGrey() { return platform::Palette::chipBorder(); }

QFont categoryChipFont(double phonePointSize) {
  return poppinsRegular(platform::DeviceIdiom::isPad() ? kPadCategoryChipPointSize : phonePointSize);
}

void scrollToFirstItem(platform::CollectionView* view, platform::CollectionView::ScrollPosition position) {
  // A view off screen scrolls when it is shown (to nothing, if it then has no items); counting its
  // items now would lay them out before it has its size.
  if (!view->isVisible() || (view->numberOfSections() > 0 && view->numberOfItems(0) > 0))
    view->scrollToItem(platform::IndexPath::forItem(0), position, true);
}

void logTitleEvent(const std::string& title) {
  platform::Analytics::logEvent(QString::fromStdString(title).replace(QLatin1Char(' '), QLatin1Char('_')));
}

std::int64_t thumbnailSide(std::int64_t side) { return std::clamp<std::int64_t>(side, 0, kMaxThumbnailSide); }

}  // namespace CatalogueStrips
