#pragma once

#include <QColor>

#include "platform/canvas/View.h"

// The thin selection border of a sticker, stroked 2.5 points inside its bounds.
class VellGripViewBorderView : public platform::canvas::View {
 public:
  explicit VellGripViewBorderView(const QRectF& frame = QRectF());

  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);

  void draw(QPainter& painter, const QRectF& rect) const override;

  static constexpr double kBorderLineInset = 2.5;

 private:
  QColor borderColor_;
  double borderWidth_ = 1;
};
