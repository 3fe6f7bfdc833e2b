/*
 * Builds a font cell from a thumbnail view, a loader image and a small grey title label, and
 * switches between thumbnail and loader when a thumbnail load ends. The subviews are created once
 * in the constructor; each resize only moves them, deriving every frame from the cell's new size.
 */
#include "fonts/FontsVCCVCell.h"

#include <QResizeEvent>

#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"

namespace {
constexpr double kMargin = 6;
constexpr double kTitleHeight = 18;
constexpr double kLoaderSide = 28;
}  // namespace

FontsVCCVCell::FontsVCCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  thunbnailImage = new platform::ImageView(contentView());
  thunbnailImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  loaderIcon = new platform::ImageView(platform::Image::named(QStringLiteral("Loader")), contentView());
  loaderIcon->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  fontTitleLbl = new platform::Label(contentView());
  QFont font = fontTitleLbl->font();
  font.setPointSizeF(11);
  fontTitleLbl->setFont(font);
  fontTitleLbl->setTextColor(platform::Palette::subtitleText());
  // A hairline keeps the white cell apart from the white list.
  layer().setBorderWidth(1);
  layer().setBorderColor(platform::Palette::fontRowBorder());
}

void FontsVCCVCell::thumbnailLoaded(FontsVCCVCell* cell, const platform::Image& image,
                                    const std::optional<platform::Error>& error) {
  // A null cell is ignored, and each subview is checked as well, because its QPointer turns null
  // once that widget is deleted.
  if (!cell) return;
  if (!error) {
    if (cell->loaderIcon) cell->loaderIcon->setHidden(true);
    if (cell->thunbnailImage) cell->thunbnailImage->setImage(image);
  } else {
    // On error the thumbnail is cleared, so no earlier image stays visible around the loader.
    if (cell->loaderIcon) cell->loaderIcon->setHidden(false);
    if (cell->thunbnailImage) cell->thunbnailImage->setImage(platform::Image());
  }
}

void FontsVCCVCell::resizeEvent(QResizeEvent* event) {
  platform::CollectionViewCell::resizeEvent(event);
  // The thumbnail takes the cell above the title line; the loader sits in the thumbnail's middle.
  const QRectF bounds(QPointF(0, 0), QSizeF(event->size()));
  // For a 300 by 100 cell the title sits at (10, 80) at 280 by 18, the thumbnail at (6, 6) at 288
  // by 74, and the 28-point loader is centred on (150, 43).
  const QRectF title(bounds.left() + 10, bounds.bottom() - kTitleHeight - 2, bounds.width() - 20,
                     kTitleHeight);
  const QRectF thumbnail = bounds.adjusted(kMargin, kMargin, -kMargin, -(kTitleHeight + 2));
  thunbnailImage->setGeometry(thumbnail.toRect());
  fontTitleLbl->setGeometry(title.toRect());
  QRectF loader(0, 0, kLoaderSide, kLoaderSide);
  loader.moveCenter(thumbnail.center());
  loaderIcon->setGeometry(loader.toRect());
}
