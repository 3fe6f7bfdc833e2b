/*
 * Draws a row of titled segments and turns clicks into selections. The titles fix the segment
 * count, and segmentRect splits the width inside a 2-pixel inset evenly among them. A mouse
 * release maps x to a segment through segmentAt and passes it to tapSegment, which selects it and
 * emits valueChanged. selected_ is either a valid index or kNoSegment; setTitles and
 * setSelectedSegmentIndex keep it that way.
 */
#include "platform/ui/SegmentedControl.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "platform/ui/Font.h"
#include "platform/ui/InterfaceFont.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {
constexpr double kInset = 2;
constexpr double kHeight = 32;
constexpr double kTitlePadding = 12;
}  // namespace

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : View(parent), titles_(titles) {
  setFont(InterfaceFont::shown(Font::systemFont(13)));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layer().setBackgroundColor(Palette::segmentedTrack());
  layer().setCornerRadius(8);
}

void SegmentedControl::setTitles(const QStringList& titles) {
  titles_ = titles;
  // Shrinking the titles below the selected index drops the selection instead of leaving it
  // pointing past the end.
  if (selected_ >= numberOfSegments()) selected_ = kNoSegment;
  // The size hint depends on the titles, so layouts must be told to ask for it again.
  updateGeometry();
  update();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  const int next = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
  // Skips the repaint when nothing changes; no signal is emitted here in any case.
  if (next == selected_) return;
  selected_ = next;
  update();
}

// Emits even when the segment was already selected; out-of-range segments do nothing.
void SegmentedControl::tapSegment(int segment) {
  if (segment < 0 || segment >= numberOfSegments()) return;
  setSelectedSegmentIndex(segment);
  emit valueChanged();
}

// Each segment is widened by kInset on both sides, and the first match wins. For example, at width
// 202 with two segments, segment 0 spans 2 to 101 but matches x from 0 to 103, so x = 102 selects
// segment 0.
int SegmentedControl::segmentAt(double x) const {
  for (int i = 0; i < numberOfSegments(); ++i) {
    const QRectF r = segmentRect(i);
    if (x >= r.left() - kInset && x < r.right() + kInset) return i;
  }
  return kNoSegment;
}

QRectF SegmentedControl::segmentRect(int segment) const {
  // Clamped at zero so a control narrower or shorter than the insets gives empty rects, not
  // negative ones.
  const double inner = std::max(0.0, width() - 2 * kInset);
  const double each = numberOfSegments() > 0 ? inner / numberOfSegments() : 0;
  return QRectF(kInset + segment * each, kInset, each, std::max(0.0, height() - 2 * kInset));
}

QSize SegmentedControl::sizeHint() const {
  const QFontMetricsF metrics(font());
  double widest = 0;
  for (const QString& title : titles_) widest = std::max(widest, metrics.horizontalAdvance(title));
  // Every segment is as wide as the widest title plus 12 on each side. For example, three titles
  // with a widest advance of 40 give 3 × 64 + 4 = 196.
  return QSize(qCeil(numberOfSegments() * (widest + 2 * kTitlePadding) + 2 * kInset), int(kHeight));
}

QSize SegmentedControl::minimumSizeHint() const { return QSize(numberOfSegments() * 24, int(kHeight)); }

void SegmentedControl::paintContent(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < numberOfSegments(); ++i) {
    const QRectF r = segmentRect(i);
    if (i == selected_) {
      painter.setPen(QPen(Palette::segmentShadow(), 0.5));
      painter.setBrush(Qt::white);
      painter.drawRoundedRect(r, 7, 7);
    } else if (i > 0 && i - 1 != selected_) {
      painter.setPen(QPen(Palette::swatchBorder(), 1));
      painter.drawLine(QPointF(r.left(), r.top() + 6), QPointF(r.left(), r.bottom() - 6));
    }
    QFont titleFont = font();
    titleFont.setWeight(i == selected_ ? QFont::DemiBold : QFont::Normal);
    painter.setFont(titleFont);
    painter.setPen(isEnabled() ? Qt::black : Palette::disabledControlText());
    // Elided to 8 pixels less than the segment's width, so long titles end in an ellipsis instead
    // of reaching the segment's edges.
    const QString title = QFontMetricsF(titleFont).elidedText(titles_.at(i), Qt::ElideRight, r.width() - 8);
    painter.drawText(r, Qt::AlignCenter, title);
  }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left-button release that lands inside the control counts, so dragging out before
  // releasing cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    tapSegment(segmentAt(event->position().x()));
  View::mouseReleaseEvent(event);
}

}  // namespace platform
