/*
 * Builds the shape cell as an aspect-fit image view inset 12 points on every side, and exposes the
 * grey border colour that ShapesVC applies to each cell it hands out.
 */
#include "editor/panels/ShapesCVCell.h"

#include <QVBoxLayout>

#include "platform/ui/Palette.h"

ShapesCVCell::ShapesCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* image = new platform::ImageView(contentView());
  image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(image);
  shapeImageView = image;
}

QColor ShapesCVCell::borderColor() { return platform::Palette::thumbnailBorder(); }
