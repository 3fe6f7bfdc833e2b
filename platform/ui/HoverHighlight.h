#pragma once

#include <QColor>

#include "platform/ui/Palette.h"
#include "platform/ui/ParentCover.h"

namespace platform {

// The hover look of a clickable widget (a button, a cell of a list one can tap): while the pointer
// rests on it, a light wash covers it in its own rounded shape. The wash is a child widget of the
// target, made on the first hover and kept above the target's content.
class HoverHighlight : public ParentCover {
  Q_OBJECT
 public:
  static QColor color() { return Palette::hoverWash(); }

  static void setHovered(QWidget* target, bool hovered);
  static bool isHovered(const QWidget* target);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit HoverHighlight(QWidget* target);
  static HoverHighlight* of(const QWidget* target);
};

}  // namespace platform
