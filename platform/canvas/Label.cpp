#include "platform/canvas/Label.h"

#include <QPainter>
#include <cmath>

#include "platform/canvas/TextLines.h"
#include "platform/canvas/TextMeasure.h"

namespace platform::canvas {

Label::Label(const QRectF& frame) : View(frame) {
  setUserInteractionEnabled(false);
  font_.setPointSizeF(17);
}

void Label::setText(const QString& text) {
  text_ = text;
  attributed_.reset();
  setNeedsDisplay();
}

AttributedString Label::attributedText() const {
  if (attributed_) return *attributed_;
  return AttributedString(text_, text_.isEmpty() ? TextAttributes{} : defaultAttributes());
}

void Label::setAttributedText(const AttributedString& text) {
  attributed_ = text;
  text_ = text.string();
  setNeedsDisplay();
}

TextAttributes Label::defaultAttributes() const {
  TextAttributes a;
  a.font = font_;
  a.foregroundColor = textColor_;
  a.paragraphStyle = ParagraphStyle{alignment_, lineBreakMode_};
  return a;
}

void Label::applyToRuns(const TextAttributes& attributes) {
  if (attributed_) attributed_->addAttributes(attributes);
  setNeedsDisplay();
}

void Label::setFont(const QFont& font) {
  font_ = font;
  applyToRuns({.font = font});
}

void Label::setTextColor(const QColor& color) {
  textColor_ = color;
  applyToRuns({.foregroundColor = color});
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  applyToRuns({.paragraphStyle = ParagraphStyle{alignment_, lineBreakMode_}});
}

void Label::setLineBreakMode(LineBreakMode mode) {
  lineBreakMode_ = mode;
  applyToRuns({.paragraphStyle = ParagraphStyle{alignment_, lineBreakMode_}});
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = std::max(lines, 0);
  setNeedsDisplay();
}

QRectF Label::textRectForBounds(const QRectF& bounds, int lines) const {
  if (text_.isEmpty()) return QRectF(bounds.topLeft(), QSizeF(0, 0));
  const qreal width = lines == 1 ? kUnlimited : bounds.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, lines);
  return QRectF(bounds.topLeft(),
                QSizeF(std::min(laid.size().width(), bounds.width()), laid.size().height()));
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
  if (text_.isEmpty()) return QSizeF(0, 0);
  const qreal width = numberOfLines_ == 1 || size.width() <= 0 ? kUnlimited : size.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, numberOfLines_);
  return QSizeF(std::ceil(laid.size().width()), std::ceil(laid.size().height()));
}

void Label::draw(QPainter& painter, const QRectF&) const { drawText(painter, bounds()); }

void Label::drawText(QPainter& painter, const QRectF& rect) const {
  if (text_.isEmpty()) return;
  const qreal width = numberOfLines_ == 1 ? kUnlimited : rect.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, numberOfLines_);
  const qreal h = laid.size().height();
  const QRectF textRect(rect.left(), rect.top() + (rect.height() - h) / 2, rect.width(), h);
  laid.draw(painter, textRect, alignment_, lineBreakMode_, textColor_);
}

}  // namespace platform::canvas
