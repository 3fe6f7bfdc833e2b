#include "catalogue/CatalogueStrips.h"

#include <algorithm>

#include "common/AppFonts.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceIdiom.h"

namespace CatalogueStrips {

namespace {
constexpr double kPadCategoryChipPointSize = 15;
}  // namespace

QColor accent() { return QColor::fromRgbF(0.004f, 0.698f, 0.486f, 1.0f); }
QColor accentWash() { return QColor::fromRgbF(0.004f, 0.698f, 0.486f, 0.1f); }
QColor chipBorderGrey() { return QColor::fromRgbF(232 / 255.0f, 232 / 255.0f, 232 / 255.0f, 1.0f); }

QFont categoryChipFont(double phonePointSize) {
  return poppinsRegular(platform::DeviceIdiom::isPad() ? kPadCategoryChipPointSize : phonePointSize);
}

void scrollToFirstItem(platform::CollectionView* view, platform::CollectionView::ScrollPosition position) {
  if (view->numberOfSections() > 0 && view->numberOfItems(0) > 0)
    view->scrollToItem(platform::IndexPath::forItem(0), position, true);
}

void logTitleEvent(const std::string& title) {
  platform::Analytics::logEvent(QString::fromStdString(title).replace(QLatin1Char(' '), QLatin1Char('_')));
}

std::int64_t thumbnailSide(std::int64_t side) { return std::clamp<std::int64_t>(side, 0, kMaxThumbnailSide); }

}  // namespace CatalogueStrips
