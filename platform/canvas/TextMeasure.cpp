/*
 * Measures text by laying it out with TextLines. Without UsesLineFragmentOrigin the text is
 * flattened to one unwrapped line and measured from its baseline; otherwise it wraps to the given
 * width from the top-left corner. Every measurement bumps a process-wide atomic counter.
 */
#include "platform/canvas/TextMeasure.h"

#include <QImage>
#include <atomic>

#include "platform/canvas/TextLines.h"

namespace platform::canvas {

namespace {
std::atomic<quint64> measurements{0};

// Line breaks become spaces one for one, so the string keeps its length and each run's start and
// length still cover the same characters.
LayeredAttributedString oneLine(const LayeredAttributedString& text) {
  QString s = text.string();
  for (QChar& c : s)
    if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  LayeredAttributedString flat(s);
  for (const auto& run : text.runs()) flat.addAttributes(run.attributes, run.start, run.length);
  return flat;
}

QRectF measure(const LayeredAttributedString& text, const TextAttributes& defaults, const QSizeF& size,
               DrawingOptions options) {
  ++measurements;
  // One-line case: the rectangle's y is minus the ascent, so its top sits above the baseline at y
  // 0.
  if (!(options & UsesLineFragmentOrigin)) {
    const TextLines lines(oneLine(text), defaults, kUnlimited, options & UsesFontLeading);
    return QRectF(0, -lines.ascent(), lines.size().width(), lines.size().height());
  }
  const TextLines lines(text, defaults, size.width(), options & UsesFontLeading);
  return QRectF(QPointF(0, 0), lines.size());
}
}  // namespace

QRectF boundingRect(const LayeredAttributedString& text, const QSizeF& size, DrawingOptions options) {
  return measure(text, {}, size, options);
}

QRectF boundingRect(const QString& text, const QSizeF& size, DrawingOptions options,
                    const TextAttributes& attributes) {
  return measure(LayeredAttributedString(text), attributes, size, options);
}

quint64 textMeasurementCount() { return measurements.load(); }

QPaintDevice* textReferenceDevice() {
  // Built once on first call and never freed.
  static QImage* device = [] {
    auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 72 × kTextScale dots per inch turned into dots per meter: with kTextScale 16 that is 1152
    // dpi, about 45354 dots per meter, so one point is 16 pixels.
    const int dotsPerMeter = qRound(72 * kTextScale / 0.0254);
    image->setDotsPerMeterX(dotsPerMeter);
    image->setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

QFont canvasFont(const QFont& font) {
  QFont f = font;
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace platform::canvas
