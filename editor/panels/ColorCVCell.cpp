/*
 * Builds colour-strip cells, each holding one rounded swatch that fills its content view. The
 * static helpers set up a strip, size the items from its height, and fill a dequeued cell with the
 * palette colour of its row.
 */
#include "editor/panels/ColorCVCell.h"

#include <QVBoxLayout>

#include "editor/panels/ColorPalette.h"
#include "editor/panels/PanelSupport.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Palette.h"

ColorCVCell::ColorCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* swatch = new platform::View(contentView());
  // Light swatches stay visible on the white panel through a hairline edge.
  swatch->layer().setCornerRadius(8);
  swatch->layer().setBorderWidth(0.5);
  swatch->layer().setBorderColor(platform::Palette::swatchBorder());
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(swatch);
  colorView = swatch;
}

void ColorCVCell::prepareStrip(platform::CollectionView* strip) {
  if (!strip) return;
  PanelSupport::prepareSidewaysList(strip, 8);
  strip->collectionViewLayout().setMinimumInteritemSpacing(6);
  strip->registerCell<ColorCVCell>(reuseIdentifier);
}

QSizeF ColorCVCell::itemSize(const platform::CollectionView* strip) {
  // A strip 70 tall gives 30×30 items. Heights under 10 give 0 through qMax, and a null strip
  // gives an empty size.
  const double side = strip ? qMax(0.0, strip->height() * 0.5 - 5) : 0;
  return QSizeF(side, side);
}

ColorCVCell* ColorCVCell::dequeue(platform::CollectionView* strip, int row) {
  auto* cell = static_cast<ColorCVCell*>(
      strip->dequeueReusableCell(reuseIdentifier, platform::IndexPath::forItem(row)));
  // The row must be one of the palette's 24 entries; at() throws std::out_of_range otherwise.
  if (cell->colorView) cell->colorView->setBackgroundColor(colorPalette().at(static_cast<std::size_t>(row)));
  // A reused cell may keep earlier styling, so the background is cleared and the corners are
  // rounded again.
  cell->setBackgroundColor(std::nullopt);
  cell->layer().setCornerRadius(8);
  return cell;
}
