#pragma once

#include <QPointer>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

// One shape of the shape picker's grid: its downloaded thumbnail.
class ShapesCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("ShapesCVCell");

  explicit ShapesCVCell(QWidget* parent = nullptr);

  QPointer<platform::ImageView> shapeImageView;

  // The thin grey edge of every shape cell.
  static QColor borderColor();
};
