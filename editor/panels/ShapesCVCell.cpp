#include "editor/panels/ShapesCVCell.h"

#include <QVBoxLayout>

ShapesCVCell::ShapesCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* image = new platform::ImageView(contentView());
  image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(image);
  shapeImageView = image;
}

QColor ShapesCVCell::borderColor() { return QColor::fromRgbF(0.8698532f, 0.89447397f, 0.90347296f, 1.0f); }
