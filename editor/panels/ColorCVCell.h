#pragma once

#include <QPointer>
#include <QSizeF>

#include "platform/ui/CollectionViewCell.h"

namespace platform {
class CollectionView;
}

// One swatch of a colour strip. The text, shape and background panels draw their strips with
// this cell and the helpers below.
class ColorCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("ColorCVCell");

  explicit ColorCVCell(QWidget* parent = nullptr);

  QPointer<platform::View> colorView;

  // Sets a strip up for these cells: two rows scrolling sideways, cells registered.
  static void prepareStrip(platform::CollectionView* strip);
  // A square of half the strip's height less 5 points.
  static QSizeF itemSize(const platform::CollectionView* strip);
  // The swatch of palette entry `row`, dequeued from `strip`.
  static ColorCVCell* dequeue(platform::CollectionView* strip, int row);
};
