#include "platform/canvas/TextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>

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

TextLines::TextLines(const AttributedString& text, const TextAttributes& defaults, qreal width,
                     bool includeLeading, int maxLines) {
  TextAttributes first = defaults;
  if (!text.isEmpty()) first.merge(text.attributesAt(0));
  // Fonts are made at most kLargestLayoutPixels high (larger ones fail in the font engine) and at
  // least kSmallestLayoutPixels (below, glyph metrics are coarse); text outside that range is laid
  // out at a scale and measured in proportion, which design metrics keep exact enough.
  qreal largest = pointsOf(first.font.value_or(QFont()));
  for (const AttributedString::Run& run : text.runs())
    if (run.attributes.font) largest = std::max(largest, pointsOf(*run.attributes.font));
  qreal factor = 1;
  if (largest * kTextScale > kLargestLayoutPixels) factor = kLargestLayoutPixels / (largest * kTextScale);
  if (largest > 0 && largest * kTextScale < kSmallestLayoutPixels)
    factor = kSmallestLayoutPixels / (largest * kTextScale);
  unit_ = kTextScale * factor;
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
      for (const AttributedString::Run& run : text.runs()) {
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
    QTextLine line = paragraphs_[l.paragraph]->lineAt(l.index);
    const bool last = i + 1 == lines_.size();
    const qreal paragraphTop = rect.top() + l.y - line.position().y() / unit_;
    auto xFor = [&](qreal w) {
      switch (alignment) {
        case TextAlignment::Center:
          return rect.left() + (rect.width() - w) / 2;
        case TextAlignment::Right:
          return rect.left() + rect.width() - w;
        default:
          return rect.left();
      }
    };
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
      one.draw(&painter, at(QPointF(xFor(oneLine.naturalTextWidth() / unit_), rect.top() + l.y)));
      continue;
    }
    line.draw(&painter, at(QPointF(xFor(l.width), paragraphTop)));
  }
  painter.restore();
}

}  // namespace platform::canvas
