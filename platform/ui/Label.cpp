/*
 * Lays text out with QTextLayout and keeps that layout between measuring and painting, laying it
 * out again only when the line width or the font database changes. Every setter goes through
 * changed(), which drops the kept layout, asks for new geometry and a repaint, and signals.
 * prepare turns plain or attributed text into one layout with per-run formats. layOut places lines
 * up to numberOfLines and reports the size and truncation, which sizeThatFits and the size hints
 * read. drawTextInRect aligns each line and cuts the last one with an ellipsis when text was left
 * out.
 */
#include "platform/ui/Label.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextCharFormat>
#include <atomic>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/InterfaceFont.h"

namespace platform {

namespace {

// Changes whenever the font database does (a font registered or removed): text laid out before
// may take other faces now. Counted in the thread that changes the database, so that text laid
// out after a registration never counts as laid out before it.
int fontGeneration() {
  static std::atomic<int> generation{0};
  // The connection is made once, on the first call. If no QGuiApplication exists at that moment,
  // no connection is ever made and the count stays 0.
  static const bool watching = [] {
    if (qGuiApp)
      QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { ++generation; });
    return true;
  }();
  Q_UNUSED(watching);
  return generation.load();
}

}  // namespace

// Clicks pass through the label to the view beneath it.
Label::Label(QWidget* parent) : View(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

Label::Label(const QString& text, QWidget* parent) : Label(parent) { text_ = text; }

std::optional<QString> Label::text() const {
  if (attributed_) return attributed_->string();
  return text_;
}

void Label::setText(std::optional<QString> text) {
  text_ = std::move(text);
  attributed_.reset();
  changed();
}

std::optional<AttributedString> Label::attributedText() const {
  if (attributed_) return attributed_;
  if (text_) return AttributedString(*text_);
  return std::nullopt;
}

void Label::setAttributedText(std::optional<AttributedString> text) {
  attributed_ = std::move(text);
  text_.reset();
  changed();
}

QFont Label::font() const { return font_ ? *font_ : Font::systemFont(systemPointSize_); }

void Label::useSystemFont(double pointSize) {
  font_.reset();
  systemPointSize_ = pointSize;
  changed();
}

void Label::setFont(const QFont& font) {
  font_ = font;
  // Per-run fonts are removed over the whole length so the new font reaches every run; colours and
  // the other attributes stay.
  if (attributed_) attributed_->removeAttribute(AttributedString::Key::Font, 0, attributed_->length());
  changed();
}

void Label::setTextColor(const QColor& color) {
  textColor_ = color;
  if (attributed_)
    attributed_->removeAttribute(AttributedString::Key::ForegroundColor, 0, attributed_->length());
  changed();
}

void Label::setTextAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  changed();
}

void Label::setNumberOfLines(int lines) {
  // Negative counts become 0, which means no limit.
  numberOfLines_ = std::max(0, lines);
  changed();
}

void Label::changed() {
  // A lineWidth of -1 matches no real width, so the next layOut lays the text out again.
  laidOut_.lineWidth = -1;
  updateGeometry();
  update();
  textDidChange();
  emit textChanged();
}

void Label::prepare(QTextLayout& layout) const {
  const std::optional<AttributedString> attributed = attributedText();
  layout.setText(attributed ? attributed->string() : QString());
  layout.setFont(InterfaceFont::shown(font()));
  QTextOption option;
  // A one-line label never wraps. Other labels break at words and, inside a word longer than the
  // line, anywhere.
  option.setWrapMode(numberOfLines_ == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QList<QTextLayout::FormatRange> formats;
  if (attributed) {
    for (const AttributedString::Run& run : attributed->runs()) {
      QTextCharFormat format;
      // A run without its own font takes the label's font; both are sized at one point to a layout
      // pixel.
      QFont font = InterfaceFont::shown(run.attributes.font.value_or(this->font()));
      if (run.attributes.kern) font.setLetterSpacing(QFont::AbsoluteSpacing, *run.attributes.kern);
      format.setFont(font);
      format.setForeground(run.attributes.foregroundColor.value_or(textColor_));
      format.setFontUnderline(run.attributes.underlineStyle.value_or(0) != 0);
      formats.append({run.start, run.length, format});
    }
  }
  layout.setFormats(formats);
}

const QTextLayout& Label::layOut(double width, Laid* laid) const {
  // Every width lays a one-line label out alike, on one unbounded line.
  const double lineWidth = width > 0 && numberOfLines_ != 1 ? width : 1e6;
  const int generation = fontGeneration();
  if (laidOut_.lineWidth != lineWidth || laidOut_.fontGeneration != generation) {
    QTextLayout& layout = laidOut_.layout;
    prepare(layout);
    laidOut_.pastLineLimit = false;
    double y = 0;
    double widest = 0;
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      // createLine has already made the line past the limit. It is never positioned, and
      // pastLineLimit records that text was left out.
      if (numberOfLines_ > 0 && layout.lineCount() > numberOfLines_) {
        laidOut_.pastLineLimit = true;
        break;
      }
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, y));
      y += line.height();
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    laidOut_.widest = widest;
    // Rounded up so the size never cuts a fraction of a line: a widest line of 80.2 and two lines
    // of 17.5 give 81 by 35.
    laidOut_.size = QSizeF(std::ceil(widest), std::ceil(y));
    laidOut_.lineWidth = lineWidth;
    laidOut_.fontGeneration = generation;
  }
  laid->size = laidOut_.size;
  // A one-line label is also truncated when its unwrapped width exceeds the width given. A width
  // of 0 means unbounded, so it never truncates on width.
  laid->truncated = laidOut_.pastLineLimit ||
                    (numberOfLines_ == 1 && width > 0 && laidOut_.widest > width);
  return laidOut_.layout;
}

QSizeF Label::sizeThatFits(double width) const {
  Laid laid;
  layOut(width, &laid);
  // Absent or empty text measures 0 by 0, whatever the layout gave.
  if (text().value_or(QString()).isEmpty()) return QSizeF(0, 0);
  QSizeF size = laid.size;
  if (width > 0 && numberOfLines_ != 1) size.setWidth(std::min(size.width(), width));
  return size;
}

void Label::sizeToFit() { resize(sizeThatFits(0).toSize()); }

QSize Label::sizeHint() const {
  QSizeF s = sizeThatFits(0);
  // An empty label still asks for one line of its font's height.
  if (s.height() <= 0) s.setHeight(QFontMetricsF(InterfaceFont::shown(font())).height());
  return s.toSize();
}

QSize Label::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

int Label::heightForWidth(int width) const { return int(std::ceil(sizeThatFits(width).height())); }

void Label::paintContent(QPainter& painter) { drawTextInRect(painter, QRectF(rect())); }

void Label::drawTextInRect(QPainter& painter, const QRectF& rect) {
  Laid laid;
  const QTextLayout& layout = layOut(rect.width(), &laid);
  if (layout.lineCount() == 0) return;
  // The laid-out block is centred vertically in rect; a block taller than rect starts above rect's
  // top.
  const double top = rect.top() + (rect.height() - laid.size.height()) / 2;
  // A line made past the limit was never placed; it is left out.
  const int shown = numberOfLines_ > 0 ? std::min(layout.lineCount(), numberOfLines_) : layout.lineCount();
  for (int i = 0; i < shown; ++i) {
    QTextLine line = layout.lineAt(i);
    const bool last = i == shown - 1;
    if (last && laid.truncated) {
      // The last line shows what is left of the text, cut with an ellipsis.
      const QString rest = layout.text().mid(line.textStart());
      const auto formats = layout.formats();
      QFont font = InterfaceFont::shown(this->font());
      QColor color = textColor_;
      for (const auto& range : formats) {
        // The last format range covering the line's first character decides the font and colour of
        // the whole elided line.
        if (range.start <= line.textStart() && line.textStart() < range.start + range.length) {
          font = range.format.font();
          color = range.format.foreground().color();
        }
      }
      const QFontMetricsF metrics(font);
      const QString elided = metrics.elidedText(rest.simplified(), Qt::ElideRight, rect.width());
      const double w = metrics.horizontalAdvance(elided);
      double x = rect.left();
      if (alignment_ & Qt::AlignHCenter) x += (rect.width() - w) / 2;
      if (alignment_ & Qt::AlignRight) x += rect.width() - w;
      painter.setFont(font);
      painter.setPen(color);
      // drawText places text by its baseline, which is the line's top plus its ascent.
      painter.drawText(QPointF(x, top + line.y() + line.ascent()), elided);
      break;
    }
    double x = rect.left();
    if (alignment_ & Qt::AlignHCenter) x += (rect.width() - line.naturalTextWidth()) / 2;
    if (alignment_ & Qt::AlignRight) x += rect.width() - line.naturalTextWidth();
    // line.draw adds the line's own position, set in layOut, to this offset.
    line.draw(&painter, QPointF(x, top));
  }
}

}  // namespace platform
