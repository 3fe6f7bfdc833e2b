/*
 * Lays out and draws a label's text with TextLines, from plain text with default attributes or
 * from attributed runs. Each setter bumps layoutRevision_, which invalidates the cached shrink
 * scale kept in fitted_. Drawing centres the laid text vertically in the bounds. When
 * adjustsFontSizeToFitWidth_ is set, drawing first searches for the largest font scale at which
 * the text fits.
 */
#include "platform/canvas/Label.h"

#include <QPainter>
#include <algorithm>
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
  // Dropping the runs makes the plain text use the default attributes.
  attributed_.reset();
  textLayoutChanged();
}

void Label::textLayoutChanged() {
  ++layoutRevision_;
  setNeedsDisplay();
}

LayeredAttributedString Label::attributedText() const {
  if (attributed_) return *attributed_;
  // Empty text gets empty attributes.
  return LayeredAttributedString(text_, text_.isEmpty() ? TextAttributes{} : defaultAttributes());
}

void Label::setAttributedText(const LayeredAttributedString& text) {
  attributed_ = text;
  // text_ mirrors the runs' string, so emptiness checks stay valid.
  text_ = text.string();
  textLayoutChanged();
}

TextAttributes Label::defaultAttributes() const {
  TextAttributes a;
  a.font = font_;
  a.foregroundColor = textColor_;
  a.paragraphStyle = ParagraphStyle{alignment_, lineBreakMode_};
  return a;
}

void Label::applyToRuns(const TextAttributes& attributes) {
  // The new attribute is applied over every run, replacing any per-run values.
  if (attributed_) attributed_->addAttributes(attributes);
  textLayoutChanged();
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

void Label::setNumberOfLines(int lines) {
  // Negative counts become 0.
  numberOfLines_ = std::max(lines, 0);
  textLayoutChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSizeToFitWidth_ = adjusts;
  textLayoutChanged();
}

void Label::setMinimumScaleFactor(qreal factor) {
  // NaN or infinity becomes 0, and other values are clamped to 0…1 (1.5 becomes 1).
  minimumScaleFactor_ = std::isfinite(factor) ? std::clamp<qreal>(factor, 0, 1) : 0;
  textLayoutChanged();
}

bool Label::fitsAtScale(const QSizeF& size, qreal fontScale) const {
  // One line is laid out at unlimited width, so an overflow shows as excess width rather than a
  // wrap.
  const qreal width = numberOfLines_ == 1 ? kUnlimited : size.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, numberOfLines_, fontScale);
  // Truncated text, or text broken inside a word, does not fit.
  if (laid.truncated() || laid.breaksWithinWords()) return false;
  // A hair of tolerance for the rounding of lengths laid out in layout pixels.
  constexpr qreal kSlack = 1e-3;
  if (laid.size().width() > size.width() + kSlack || laid.size().height() > size.height() + kSlack)
    return false;
  // Drawn as drawText() places it: centred vertically. The glyphs' ink counts too, since script
  // faces reach past their advances.
  const qreal top = (size.height() - laid.size().height()) / 2;
  const QRectF ink = laid.inkRect(QRectF(0, top, size.width(), laid.size().height()), alignment_);
  return ink.isEmpty() ||
         QRectF(QPointF(0, 0), size).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(ink);
}

qreal Label::drawingFontScale(const QSizeF& size) const {
  if (!adjustsFontSizeToFitWidth_ || text_.isEmpty()) return 1;
  // Reuses the earlier search while both the text layout and the size are unchanged.
  if (fitted_ && fitted_->revision == layoutRevision_ && fitted_->size == size) return fitted_->scale;
  qreal scale = 1;
  if (!fitsAtScale(size, 1)) {
    // Text shrinks with its font, so the largest scale that fits is found by halving the interval
    // between one that does not fit and one that does (or the lowest allowed).
    constexpr qreal kSmallestScale = 1.0 / 1024;
    qreal low = std::max(minimumScaleFactor_, kSmallestScale);
    qreal high = 1;
    // If even the lowest scale fails, the search is skipped and that lowest scale is used anyway.
    if (fitsAtScale(size, low)) {
      // The interval halves until it is under 1/1024. From 0.5…1, for example, about nine probes
      // (0.75, 0.625 and so on) are needed.
      while (high - low > 1.0 / 1024) {
        const qreal mid = (low + high) / 2;
        if (fitsAtScale(size, mid))
          low = mid;
        else
          high = mid;
      }
    }
    // low is the last scale that fitted, or the floor.
    scale = low;
  }
  fitted_ = FittedScale{layoutRevision_, size, scale};
  return scale;
}

QRectF Label::textRectForBounds(const QRectF& bounds, int lines) const {
  // Empty text gives a zero-size rect at the top-left.
  if (text_.isEmpty()) return QRectF(bounds.topLeft(), QSizeF(0, 0));
  const qreal width = lines == 1 ? kUnlimited : bounds.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, lines);
  return QRectF(bounds.topLeft(),
                QSizeF(std::min(laid.size().width(), bounds.width()), laid.size().height()));
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
  if (text_.isEmpty()) return QSizeF(0, 0);
  // A non-positive proposed width means unlimited.
  const qreal width = numberOfLines_ == 1 || size.width() <= 0 ? kUnlimited : size.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, numberOfLines_);
  // Rounded up to whole points: 42.3 × 17.1 becomes 43 × 18.
  return QSizeF(std::ceil(laid.size().width()), std::ceil(laid.size().height()));
}

void Label::draw(QPainter& painter, const QRectF&) const { drawText(painter, bounds()); }

void Label::drawText(QPainter& painter, const QRectF& rect) const {
  if (text_.isEmpty()) return;
  const qreal width = numberOfLines_ == 1 ? kUnlimited : rect.width();
  const TextLines laid(attributedText(), defaultAttributes(), width, false, numberOfLines_,
                       drawingFontScale(rect.size()));
  const qreal h = laid.size().height();
  // Centred vertically: 40 points of text in a 100-point rect starts 30 points down.
  const QRectF textRect(rect.left(), rect.top() + (rect.height() - h) / 2, rect.width(), h);
  laid.draw(painter, textRect, alignment_, lineBreakMode_, textColor_);
}

}  // namespace platform::canvas
