#pragma once

#include <QColor>
#include <QPointer>
#include <QSizeF>

#include "editor/panels/EditorOptions.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {
class CollectionView;
}

// One entry of an option strip: the icon above its name. The option bar and the text, shape and
// background panels all draw their strips with this cell and the helpers below.
class EditorOptionsCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("EditorOptionsCVCell");

  explicit EditorOptionsCVCell(QWidget* parent = nullptr);

  QPointer<platform::ImageView> imageVieeOption;
  QPointer<platform::Label> optionNameLbl;

  // Shows the option's name and its icon as a template in the accent tint.
  void configure(const EditorOptions& option);

  // The accent the icons are drawn in: red 1, green 178, blue 124.
  static QColor iconTint();
  // Sets a strip up for these cells: horizontal, cells registered under their identifier.
  static void prepareStrip(platform::CollectionView* strip);
  // A quarter of the strip's width less 5, by 65 points (130 on a tablet).
  static QSizeF itemSize(const platform::CollectionView* strip);
  // The cell of `option` at `row`, dequeued from `strip` and configured.
  static EditorOptionsCVCell* dequeue(platform::CollectionView* strip, int row, const EditorOptions& option);
};
