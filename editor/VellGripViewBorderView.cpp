/*
 * Draws a sticker's selection border as an unfilled rectangle stroked inside the view's bounds,
 * starting in the palette's sticker border colour, and schedules a redraw whenever the colour or
 * width changes.
 */
#include "editor/VellGripViewBorderView.h"

#include <QPainter>

#include "platform/ui/Palette.h"

VellGripViewBorderView::VellGripViewBorderView(const QRectF& frame)
    : View(frame), borderColor_(platform::Palette::stickerBorder()) {
  setBackgroundColor(Qt::transparent);
}

void VellGripViewBorderView::setBorderColor(const QColor& color) {
  borderColor_ = color;
  setNeedsDisplay();
}

void VellGripViewBorderView::setBorderWidth(double width) {
  borderWidth_ = width;
  setNeedsDisplay();
}

void VellGripViewBorderView::draw(QPainter& painter, const QRectF&) const {
  // Saving and restoring keeps this pen and empty brush from reaching whatever the same painter
  // draws next.
  painter.save();
  painter.setPen(QPen(borderColor_, borderWidth_));
  painter.setBrush(Qt::NoBrush);
  // Insetting by 2.5 on every side turns a 100×50 bounds into a 95×45 rectangle, so the default
  // 1-point stroke lies wholly inside the view.
  painter.drawRect(
      bounds().adjusted(kBorderLineInset, kBorderLineInset, -kBorderLineInset, -kBorderLineInset));
  painter.restore();
}
