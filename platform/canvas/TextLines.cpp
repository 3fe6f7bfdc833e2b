#include "platform/canvas/TextLines.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "platform/canvas/TextMeasure.h"

namespace platform::canvas {

namespace {

bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

qreal pointsOf(const QFont& font) {
  return font.pointSizeF() > 0 ? font.pointSizeF() : qreal(font.pixelSize());
}

// `font` at `factor` times its size, prepared for layout.
QFont scaled(const QFont& font, qreal factor) {
  QFont f = canvasFont(font);
  f.setPointSizeF(pointsOf(font) * factor);
  return f;
}

// The layout font of `attributes`; `unit` is layout pixels per point (kern is in points).
QFont fontOf(const TextAttributes& attributes, qreal factor, qreal unit) {
  QFont font = scaled(attributes.font.value_or(QFont()), factor);
  if (attributes.kern) font.setLetterSpacing(QFont::AbsoluteSpacing, *attributes.kern * unit);
  if (attributes.underline) font.setUnderline(*attributes.underline);
  return font;
}

QTextCharFormat formatOf(const TextAttributes& attributes, qreal factor, qreal unit) {
  QTextCharFormat format;
  if (attributes.font || attributes.kern || attributes.underline) {
    if (attributes.font) format.setFont(scaled(*attributes.font, factor), QTextCharFormat::FontPropertiesAll);
    if (attributes.kern) {
      format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
      format.setFontLetterSpacing(*attributes.kern * unit);
    }
    if (attributes.underline) format.setFontUnderline(*attributes.underline);
  }
  if (attributes.foregroundColor) format.setForeground(*attributes.foregroundColor);
  return format;
}

QTextOption::WrapMode wrapModeOf(LineBreakMode mode) {
  return mode == LineBreakMode::ByCharWrapping ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace

TextLines::TextLines(const LayeredAttributedString& text, const TextAttributes& defaults, qreal width,
                     bool includeLeading, int maxLines, qreal fontScale) {
  TextAttributes first = defaults;
  if (!text.isEmpty()) first.merge(text.attributesAt(0));
  // Fonts are made at most kLargestLayoutPixels high (larger ones fail in the font engine) and at
  // least kSmallestLayoutPixels (below, glyph metrics are coarse); text outside that range is laid
  // out at a scale and measured in proportion, which design metrics keep exact enough.
  qreal largest = pointsOf(first.font.value_or(QFont()));
  for (const LayeredAttributedString::Run& run : text.runs())
    if (run.attributes.font) largest = std::max(largest, pointsOf(*run.attributes.font));
  largest *= fontScale;
  qreal factor = 1;
  if (largest * kTextScale > kLargestLayoutPixels) factor = kLargestLayoutPixels / (largest * kTextScale);
  if (largest > 0 && largest * kTextScale < kSmallestLayoutPixels)
    factor = kSmallestLayoutPixels / (largest * kTextScale);
  unit_ = kTextScale * factor;
  // Font sizes are laid out at factor x fontScale; lengths are divided by unit_ alone, so the
  // shrunk text measures shrunk.
  factor *= fontScale;
  baseFont_ = fontOf(first, factor, unit_);
  ascent_ = QFontMetricsF(baseFont_, textReferenceDevice()).ascent() / unit_;
  const LineBreakMode mode =
      first.paragraphStyle ? first.paragraphStyle->lineBreakMode : LineBreakMode::ByWordWrapping;
  const bool unlimited = width >= 1e9;
  const qreal layoutWidth = width * unit_;
  if (text.isEmpty()) return;

  const QString& s = text.string();
  qreal y = 0;
  qreal widest = 0;
  int start = 0;
  while (start <= s.size() && !truncated_) {
    int end = start;
    while (end < s.size() && !isLineBreak(s[end])) ++end;
    const QString paragraph = s.mid(start, end - start);

    auto layout = std::make_unique<QTextLayout>(paragraph, baseFont_, textReferenceDevice());
    QTextOption option;
    // Design metrics: advances scale linearly with the size, so a text that fits at one size
    // fits at every smaller one.
    option.setUseDesignMetrics(true);
    option.setWrapMode(unlimited ? QTextOption::NoWrap : wrapModeOf(mode));
    layout->setTextOption(option);
    if (!text.runs().empty()) {
      QList<QTextLayout::FormatRange> formats;
      for (const LayeredAttributedString::Run& run : text.runs()) {
        const int from = std::max(run.start, start);
        const int to = std::min(run.start + run.length, end);
        if (to > from) formats.append({from - start, to - from, formatOf(run.attributes, factor, unit_)});
      }
      layout->setFormats(formats);
    }
    layout->setCacheEnabled(true);
    const int paragraphIndex = static_cast<int>(paragraphs_.size());
    layout->beginLayout();
    qreal inParagraph = 0;
    for (int index = 0;; ++index) {
      QTextLine line = layout->createLine();
      if (!line.isValid()) break;
      if (maxLines > 0 && static_cast<int>(lines_.size()) == maxLines) {
        truncated_ = true;
        break;
      }
      line.setLineWidth(unlimited ? 1e7 : layoutWidth);
      line.setLeadingIncluded(includeLeading);
      line.setPosition(QPointF(0, inParagraph));
      const qreal w = line.naturalTextWidth() / unit_;
      // The exact height, not the whole-pixel one QTextLine::height() gives.
      const qreal layoutHeight =
          line.ascent() + line.descent() + (includeLeading ? std::max<qreal>(0, line.leading()) : 0);
      lines_.push_back({paragraphIndex, index, y, layoutHeight / unit_, w});
      widest = std::max(widest, w);
      inParagraph += layoutHeight;
      y += layoutHeight / unit_;
    }
    layout->endLayout();
    paragraphs_.push_back(std::move(layout));
    paragraphTexts_.push_back(paragraph);

    // "\r\n" is one break.
    if (end < s.size() && s[end] == u'\r' && end + 1 < s.size() && s[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  size_ = QSizeF(widest, y);
}

TextLines::~TextLines() = default;

qreal TextLines::lineLeft(const QRectF& rect, TextAlignment alignment, qreal width) {
  switch (alignment) {
    case TextAlignment::Center:
      return rect.left() + (rect.width() - width) / 2;
    case TextAlignment::Right:
      return rect.left() + rect.width() - width;
    default:
      return rect.left();
  }
}

bool TextLines::breaksWithinWords() const {
  for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (lines_[i + 1].paragraph != l.paragraph) continue;  // the paragraph's own end
    const QTextLine line = paragraphs_[l.paragraph]->lineAt(l.index);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraphTexts_[l.paragraph]);
    breaks.setPosition(line.textStart() + line.textLength());
    if (!breaks.isAtBoundary()) return true;
  }
  return false;
}

QRectF TextLines::inkRect(const QRectF& rect, TextAlignment alignment) const {
  QRectF ink;
  for (const Line& l : lines_) {
    const QTextLine line = paragraphs_[l.paragraph]->lineAt(l.index);
    const QPointF origin(lineLeft(rect, alignment, l.width), rect.top() + l.y - line.position().y() / unit_);
    for (const QGlyphRun& run : line.glyphRuns()) {
      const QRectF box = run.boundingRect();
      if (box.isEmpty()) continue;
      ink |= QRectF(origin + box.topLeft() / unit_, box.size() / unit_);
    }
  }
  return ink;
}

namespace {

// Whether `font` draws its glyphs from pictures or colour layers (emoji): a PDF page cannot hold
// such glyphs as text, and handing them to its engine also leaves the font's shared face at a
// size where they no longer draw anywhere else.
bool isColorFont(const QRawFont& font) {
  thread_local QHash<QString, bool> known;
  const QString key = font.familyName() + QLatin1Char('\n') + font.styleName();
  auto it = known.constFind(key);
  if (it == known.constEnd())
    it = known.insert(key, !font.fontTable("CBLC").isEmpty() || !font.fontTable("COLR").isEmpty());
  return *it;
}

// Pixels per inch of the pictures that stand in for colour glyphs on a page.
constexpr qreal kGlyphPictureDpi = 288;
constexpr int kGlyphPictureMaxSide = 4096;

// Draws `run` at `position` as a picture of itself, at kGlyphPictureDpi on the painter's device.
void drawRunAsPicture(QPainter& painter, const QPointF& position, const QGlyphRun& run, const QColor& color) {
  const QRectF box = run.boundingRect();
  if (box.isEmpty()) return;
  const QTransform device = painter.deviceTransform();
  const qreal deviceUnitsPerUnit = std::sqrt(std::abs(device.determinant()));
  const int dpi = painter.device() ? painter.device()->logicalDpiX() : 72;
  qreal scale = deviceUnitsPerUnit * kGlyphPictureDpi / std::max(1, dpi);
  scale = std::min(scale, kGlyphPictureMaxSide / std::max(box.width(), box.height()));
  const QSize pixels(std::max(1, int(std::ceil(box.width() * scale))),
                     std::max(1, int(std::ceil(box.height() * scale))));
  QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter inner(&picture);
    inner.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
    inner.scale(scale, scale);
    inner.translate(-box.topLeft());
    inner.setPen(color);
    inner.drawGlyphRun(QPointF(0, 0), run);
  }
  painter.drawImage(QRectF(position + box.topLeft(), box.size()), picture);
}

// Draws `line` of `layout` at `position` run by run in the colours of the layout's formats, colour
// fonts as pictures and every other font as text.
void drawLineByRuns(QPainter& painter, const QTextLayout& layout, const QTextLine& line,
                    const QPointF& position, const QColor& defaultColor) {
  const int from = line.textStart();
  const int to = from + line.textLength();
  const QList<QTextLayout::FormatRange> formats = layout.formats();
  // Cut the line where a format starts or ends, so each piece has one colour.
  std::vector<int> cuts = {from, to};
  for (const QTextLayout::FormatRange& range : formats)
    for (int at : {range.start, range.start + range.length})
      if (at > from && at < to) cuts.push_back(at);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    QColor color = defaultColor;
    for (const QTextLayout::FormatRange& range : formats)
      if (range.start <= cuts[i] && cuts[i] < range.start + range.length &&
          range.format.hasProperty(QTextFormat::ForegroundBrush))
        color = range.format.foreground().color();
    for (const QGlyphRun& run : line.glyphRuns(cuts[i], cuts[i + 1] - cuts[i])) {
      if (isColorFont(run.rawFont())) {
        drawRunAsPicture(painter, position, run, color);
      } else {
        painter.setPen(color);
        painter.drawGlyphRun(position, run);
      }
    }
  }
}

// Draws `line` at `position`: as the layout draws it, except on a device that keeps text as text
// when the line holds glyphs of a colour font.
void drawLine(QPainter& painter, const QTextLayout& layout, const QTextLine& line, const QPointF& position,
              const QColor& defaultColor) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine && engine->type() != QPaintEngine::Raster) {
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (std::any_of(runs.begin(), runs.end(),
                    [](const QGlyphRun& run) { return isColorFont(run.rawFont()); })) {
      painter.save();
      drawLineByRuns(painter, layout, line, position, defaultColor);
      painter.restore();
      return;
    }
  }
  line.draw(&painter, position);
}

}  // namespace

void TextLines::draw(QPainter& painter, const QRectF& rect, TextAlignment alignment, LineBreakMode mode,
                     const QColor& defaultColor) const {
  const bool truncating = mode == LineBreakMode::ByTruncatingHead ||
                          mode == LineBreakMode::ByTruncatingTail ||
                          mode == LineBreakMode::ByTruncatingMiddle;
  painter.save();
  painter.setPen(defaultColor);
  // Layout lengths are `unit_` times the points.
  const auto at = [&](QPointF points) { return points * unit_; };
  painter.scale(1 / unit_, 1 / unit_);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    const QTextLayout& layout = *paragraphs_[l.paragraph];
    QTextLine line = layout.lineAt(l.index);
    const bool last = i + 1 == lines_.size();
    const qreal paragraphTop = rect.top() + l.y - line.position().y() / unit_;
    if (last && truncating && (truncated_ || l.width > rect.width() + 0.01)) {
      const QString& paragraph = paragraphTexts_[l.paragraph];
      const QString rest = paragraph.mid(line.textStart()) + (truncated_ ? QStringLiteral(" ") : QString());
      const Qt::TextElideMode elide = mode == LineBreakMode::ByTruncatingHead     ? Qt::ElideLeft
                                      : mode == LineBreakMode::ByTruncatingMiddle ? Qt::ElideMiddle
                                                                                  : Qt::ElideRight;
      const QFontMetricsF metrics(baseFont_, textReferenceDevice());
      QString elided = metrics.elidedText(rest.trimmed(), elide, rect.width() * unit_);
      if (truncated_ && elided == rest.trimmed()) elided += QChar(0x2026);
      QTextLayout one(elided, baseFont_, textReferenceDevice());
      QTextOption oneOption;
      oneOption.setUseDesignMetrics(true);
      one.setTextOption(oneOption);
      one.beginLayout();
      QTextLine oneLine = one.createLine();
      oneLine.setLineWidth(1e7);
      oneLine.setPosition(QPointF(0, 0));
      one.endLayout();
      drawLine(painter, one, oneLine,
               at(QPointF(lineLeft(rect, alignment, oneLine.naturalTextWidth() / unit_), rect.top() + l.y)),
               defaultColor);
      continue;
    }
    drawLine(painter, layout, line, at(QPointF(lineLeft(rect, alignment, l.width), paragraphTop)),
             defaultColor);
  }
  painter.restore();
}

}  // namespace platform::canvas
