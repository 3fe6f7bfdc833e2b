/*
 * Fits a label's font size to its frame. Text changes, frame changes and resizes call
 * adjustFontSize, which asks fittingFontSize for a size and gives it to the font. fittingFontSize
 * picks the range and the box to fit. searchFittingFontSize bisects that range, measuring each
 * trial size with a QTextLayout, and the result is floored to a tenth of a point. A storyboard
 * set-up calls awakeFromNib, which refits at once and sets isUpdatingFromIB so that the next
 * resize skips its refit.
 */
#include "editor/FittableFontLabel.h"

#include <QResizeEvent>
#include <QTextLayout>
#include <cmath>

namespace {

// Stands for an unbounded side; it is far above the 1e9 that measure treats as the wrapping limit,
// so a single-line constraint never wraps.
constexpr double kUnlimited = std::numeric_limits<double>::max();

// The text's size laid out within `constraint` (lines wrap only for a limited width).
QSizeF measure(const platform::Label& label, const QString& text, const QFont& font,
               const QSizeF& constraint) {
  // Laying out on the label as paint device takes the font metrics of that device.
  QTextLayout layout(text, font, const_cast<platform::Label*>(&label));
  QTextOption option;
  const bool wraps = constraint.width() < 1e9;
  option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  double height = 0, width = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Unwrapped lines get a width of 1e6 so the text stays on one line; the height adds each
    // line's ascent and descent, and the width is the widest line.
    line.setLineWidth(wraps ? constraint.width() : 1e6);
    line.setPosition(QPointF(0, height));
    height += line.ascent() + line.descent();
    width = std::max(width, line.naturalTextWidth());
  }
  layout.endLayout();
  return QSizeF(width, height);
}

}  // namespace

FittableFontLabel::FittableFontLabel(QWidget* parent) : Label(parent) {}

void FittableFontLabel::setText(std::optional<QString> text) {
  Label::setText(std::move(text));
  if (autoAdjustFontSize) adjustFontSize();
}

void FittableFontLabel::setFrame(const QRect& frame) {
  setGeometry(frame);
  if (autoAdjustFontSize) adjustFontSize();
}

void FittableFontLabel::awakeFromNib() {
  // The flag takes autoAdjustFontSize, so only a label that refits skips the next resize's refit;
  // without it adjustFontSize returns at once.
  isUpdatingFromIB = autoAdjustFontSize;
  adjustFontSize();
}

void FittableFontLabel::prepareForInterfaceBuilder() { awakeFromNib(); }

void FittableFontLabel::resizeEvent(QResizeEvent* event) {
  Label::resizeEvent(event);
  // The flag is cleared after every resize, so it suppresses at most one refit.
  if (!isUpdatingFromIB) adjustFontSize();
  isUpdatingFromIB = false;
}

void FittableFontLabel::adjustFontSize() {
  const QString current = text().value_or(QString());
  if (!autoAdjustFontSize || current.isEmpty()) return;
  const double size = fittingFontSize(*this, current, maxFontSize, minFontScale, std::nullopt, true);
  if (!std::isfinite(size) || size <= 0) return;
  QFont sized = font();
  sized.setPointSizeF(size);
  setFont(sized);
}

void FittableFontLabel::drawTextInRect(QPainter& painter, const QRectF& rect) {
  Label::drawTextInRect(
      painter, QRectF(rect.x() + leftInset, rect.y() + topInset, rect.width() - (leftInset + rightInset),
                      rect.height() - (topInset + bottomInset)));
}

double FittableFontLabel::fittingFontSize(const platform::Label& label, const QString& text,
                                          double maxFontSize, double minFontScale,
                                          std::optional<QSizeF> rectSize, bool useBounds) {
  const double max = std::isnan(maxFontSize) ? 100 : maxFontSize;
  const double scale = std::isnan(minFontScale) ? 0.1 : minFontScale;
  // With useBounds the label's current size is the target and rectSize is ignored; with neither,
  // the target is 0×0.
  const QSizeF target = useBounds ? QSizeF(label.size()) : rectSize.value_or(QSizeF(0, 0));
  if (text.isEmpty()) return label.font().pointSizeF();
  const QSizeF constraint =
      label.numberOfLines() == 1 ? QSizeF(kUnlimited, target.height()) : QSizeF(target.width(), kUnlimited);
  // With the defaults the range is [10, 100]; the floor turns a found 37.46 into 37.4.
  const double found = searchFittingFontSize(label, text, max * scale, max, target, constraint);
  return std::floor(found * 10) / 10;
}

double FittableFontLabel::searchFittingFontSize(const platform::Label& label, const QString& text, double low,
                                                double high, const QSizeF& targetSize,
                                                const QSizeF& constraint) {
  const platform::AttributedString::Attributes attributes = currentTextAttributes(label);
  QFont font = label.font();
  // Of the merged attributes only kerning and underline change the measuring font.
  if (attributes.kern) font.setLetterSpacing(QFont::AbsoluteSpacing, *attributes.kern);
  if (attributes.underlineStyle) font.setUnderline(*attributes.underlineStyle != 0);
  // Each round halves the interval; it always narrows to a tenth, even past an exact fit. The
  // rounds are capped so that an interval of infinite width ends rather than never.
  for (int round = 0; round < 64; ++round) {
    const double mid = (low + high) / 2;
    // An infinite or NaN size cannot be measured (nor shown): the search stops at its low end.
    if (!std::isfinite(mid)) return low;
    if (mid > 0) font.setPointSizeF(mid);
    const QSizeF measured = measure(label, text, font, constraint);
    // A single line is judged by width alone; its measured height is not compared.
    const bool tooBig = label.numberOfLines() == 1
                            ? measured.width() > targetSize.width()
                            : compareMultiLineFit(measured, targetSize.width(), targetSize.height());
    // The interval is checked before it narrows, so the last midpoint only picks which end is
    // returned: from [10, 100], ten halvings leave a width of about 0.088, and the eleventh round
    // returns.
    if (!(high - low > 0.1)) return tooBig ? low : high;
    if (tooBig)
      high = mid;
    else
      low = mid;
  }
  return low;
}

platform::AttributedString::Attributes FittableFontLabel::currentTextAttributes(
    const platform::Label& label) {
  platform::AttributedString::Attributes merged;
  const std::optional<platform::AttributedString> text = label.attributedText();
  if (!text) return merged;
  for (const auto& run : text->runs()) {
    if (run.attributes.font) merged.font = run.attributes.font;
    if (run.attributes.foregroundColor) merged.foregroundColor = run.attributes.foregroundColor;
    if (run.attributes.kern) merged.kern = run.attributes.kern;
    if (run.attributes.underlineStyle) merged.underlineStyle = run.attributes.underlineStyle;
  }
  return merged;
}

bool FittableFontLabel::compareMultiLineFit(const QSizeF& rect, double targetWidth, double targetHeight) {
  return rect.height() > targetHeight || rect.width() > targetWidth;
}
