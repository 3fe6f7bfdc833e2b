/*
 * Sets up a background-panel cell: one aspect-filling image view fills the content view edge to
 * edge and is kept in bgImageView for the list to fill.
 */
#include "editor/panels/BackgroundImagesCVCell.h"

#include <QVBoxLayout>

#include "platform/ui/Palette.h"

BackgroundImagesCVCell::BackgroundImagesCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* image = new platform::ImageView(contentView());
  image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
  // The thumbnail takes the cell's rounded corners.
  image->layer().setCornerRadius(8);
  // Masking is what clips the aspect-filled picture, which overflows its frame, to the rounded
  // corners.
  image->layer().setMasksToBounds(true);
  image->layer().setBorderWidth(0.5);
  image->layer().setBorderColor(platform::Palette::swatchBorder());
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(image);
  bgImageView = image;
}
