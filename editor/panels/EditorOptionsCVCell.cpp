/*
 * Builds option-strip cells: an icon above a small name, filled by configure from one
 * EditorOptions entry. The static helpers set up a strip, size items as a quarter of the strip's
 * width, and dequeue cells already configured for their row.
 */
#include "editor/panels/EditorOptionsCVCell.h"

#include <QVBoxLayout>

#include "editor/panels/PanelSupport.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"

EditorOptionsCVCell::EditorOptionsCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* icon = new platform::ImageView(contentView());
  icon->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  icon->setMinimumSize(22, 22);
  auto* name = new platform::Label(contentView());
  name->setTextAlignment(Qt::AlignCenter);
  name->setTextColor(platform::Palette::secondaryText());
  QFont font = name->font();
  font.setPointSizeF(11);
  name->setFont(font);

  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(4, 8, 4, 6);
  layout->setSpacing(4);
  // The icon takes the stretch, and the name keeps its natural height below it.
  layout->addWidget(icon, 1);
  layout->addWidget(name, 0);

  imageVieeOption = icon;
  optionNameLbl = name;
}

void EditorOptionsCVCell::configure(const EditorOptions& option) {
  if (optionNameLbl) optionNameLbl->setText(option.name);
  if (imageVieeOption) {
    const platform::Image asset = platform::Image::named(option.image);
    // Template rendering drops the asset's own colours, so the icon is drawn only in the tint
    // colour.
    imageVieeOption->setImage(asset.withRenderingMode(platform::Image::RenderingMode::AlwaysTemplate));
    // The tint is applied again on each configure, because cells are reused.
    imageVieeOption->setTintColor(iconTint());
  }
}

QColor EditorOptionsCVCell::iconTint() { return platform::Palette::accent(); }

void EditorOptionsCVCell::prepareStrip(platform::CollectionView* strip) {
  if (!strip) return;
  PanelSupport::prepareSidewaysList(strip, 5);
  strip->collectionViewLayout().setMinimumInteritemSpacing(0);
  strip->registerCell<EditorOptionsCVCell>(reuseIdentifier);
}

QSizeF EditorOptionsCVCell::itemSize(const platform::CollectionView* strip) {
  const double width = strip ? strip->width() : 0;
  // A strip 400 wide gives items 95 wide and 65 tall, or 130 tall on a pad, so four items fit
  // across.
  return QSizeF(width * 0.25 - 5, platform::DeviceIdiom::isPad() ? 130 : 65);
}

EditorOptionsCVCell* EditorOptionsCVCell::dequeue(platform::CollectionView* strip, int row,
                                                  const EditorOptions& option) {
  auto* cell = static_cast<EditorOptionsCVCell*>(
      strip->dequeueReusableCell(reuseIdentifier, platform::IndexPath::forItem(row)));
  // The row only picks the reuse slot; name and icon come from the option passed in.
  cell->configure(option);
  return cell;
}
