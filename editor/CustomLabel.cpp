#include "editor/CustomLabel.h"

#include <cmath>

#include "platform/canvas/TextMeasure.h"

using platform::canvas::TextAttributes;

namespace {

// The text's rectangle at `size`: unwrapped, lines only at the text's own line breaks.
QRectF measure(const QString& text, const QFont& descriptor, TextAttributes attributes, qreal size) {
  attributes.font = platform::canvas::fontWithSize(descriptor, size);
  return platform::canvas::boundingRect(
      text, QSizeF(platform::canvas::kUnlimited, platform::canvas::kUnlimited),
      platform::canvas::UsesLineFragmentOrigin | platform::canvas::UsesFontLeading, attributes);
}

// (0, 0, w, h) holds `r`; edges may touch.
bool within(const QRectF& r, const QSizeF& bounds) {
  return r.left() >= 0 && r.top() >= 0 && r.right() <= bounds.width() && r.bottom() <= bounds.height();
}

}  // namespace

CustomLabel::CustomLabel(const QRectF& frame) : Label(frame) {}

void CustomLabel::setFrame(const QRectF& frame) {
  Label::setFrame(frame);
  fitFontToFrame();
}

TextAttributes CustomLabel::paragraphAttributes() const {
  TextAttributes attributes;
  attributes.paragraphStyle = platform::canvas::ParagraphStyle{textAlignment(), lineBreakMode()};
  return attributes;
}

void CustomLabel::fitFontToFrame() {
  if (!hasText()) return;
  const QFont descriptor = font();
  const qreal size = fittingFontSize(text(), descriptor, paragraphAttributes(), bounds().size());
  setFont(platform::canvas::fontWithSize(descriptor, size));
}

qreal CustomLabel::fittingFontSizeByScan(const QString& text, const QFont& descriptor,
                                         const TextAttributes& attributes, const QSizeF& bounds) {
  const qreal s0 = std::min(bounds.width(), bounds.height());
  for (qint64 i = 0;; ++i) {
    const qreal s = s0 - qreal(i);
    if (s > 0) {
      if (within(measure(text, descriptor, attributes, s), bounds)) return s;
      continue;
    }
    if (s == 0 && within(measure(text, descriptor, attributes, 0), bounds)) return 0;
    break;
  }
  return s0;
}

qreal CustomLabel::fittingFontSize(const QString& text, const QFont& descriptor,
                                   const TextAttributes& attributes, const QSizeF& bounds) {
  const qreal s0 = std::min(bounds.width(), bounds.height());
  if (!(s0 > 0)) {
    if (s0 == 0 && within(measure(text, descriptor, attributes, 0), bounds)) return 0;
    return s0;
  }
  // Candidate i is the size s0 - i; the positive ones run from 0 to `last` (capped where whole
  // steps no longer change a double, so that an absurd frame cannot overflow the count).
  const qint64 last = qint64(std::min(std::ceil(s0), 9007199254740992.0)) - 1;
  const QRectF first = measure(text, descriptor, attributes, s0);
  if (within(first, bounds)) return s0;
  auto fits = [&](qint64 i) { return within(measure(text, descriptor, attributes, s0 - qreal(i)), bounds); };

  // Text grows in proportion to its size, so the first measurement tells where to look.
  qreal estimate = s0;
  if (first.width() > 0) estimate = std::min(estimate, s0 * bounds.width() / first.width());
  if (first.height() > 0) estimate = std::min(estimate, s0 * bounds.height() / first.height());
  qint64 guess = qint64(std::ceil(s0 - estimate));
  guess = std::clamp<qint64>(guess, 1, std::max<qint64>(last, 1));

  // Bracket the first fitting candidate between lo (does not fit) and hi (fits, or last + 1 for
  // none), widening the steps away from the guess, then halve.
  qint64 lo = 0, hi = last + 1;
  if (guess <= last && fits(guess)) {
    hi = guess;
    for (qint64 step = 1; hi - lo > 1;) {
      const qint64 j = std::max(lo + 1, hi - step);
      if (fits(j)) {
        hi = j;
        step *= 2;
      } else {
        lo = j;
        break;
      }
    }
  } else {
    lo = std::min(guess, last);
    for (qint64 step = 1; lo < last;) {
      const qint64 j = std::min(last, lo + step);
      if (fits(j)) {
        hi = j;
        break;
      }
      lo = j;
      step *= 2;
    }
  }
  while (hi - lo > 1 && hi <= last) {
    const qint64 mid = lo + (hi - lo) / 2;
    if (fits(mid))
      hi = mid;
    else
      lo = mid;
  }
  if (hi <= last) return s0 - qreal(hi);
  // No positive size fits: a whole s0 reaches 0 exactly, which is tried once.
  if (s0 - qreal(last + 1) == 0 && within(measure(text, descriptor, attributes, 0), bounds)) return 0;
  return s0;
}
