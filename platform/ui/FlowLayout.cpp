#include "platform/ui/FlowLayout.h"

#include <algorithm>

namespace platform {

void FlowLayout::invalidate() {
  if (invalidated_) invalidated_();
}

void FlowLayout::setScrollDirection(ScrollDirection direction) {
  direction_ = direction;
  invalidate();
}

void FlowLayout::setItemSize(const QSizeF& size) {
  itemSize_ = size;
  invalidate();
}

void FlowLayout::setMinimumLineSpacing(double spacing) {
  lineSpacing_ = spacing;
  invalidate();
}

void FlowLayout::setMinimumInteritemSpacing(double spacing) {
  interitemSpacing_ = spacing;
  invalidate();
}

void FlowLayout::setSectionInset(const QMarginsF& inset) {
  sectionInset_ = inset;
  invalidate();
}

void FlowLayout::begin(const QVector<int>& counts, const QSizeF& bounds, SizeOf sizeOf) {
  counts_ = counts;
  total_ = 0;
  for (int count : counts_) total_ += std::max(0, count);
  bounds_ = bounds;
  sizeOf_ = std::move(sizeOf);
  cursor_ = Cursor();
  items_.clear();
  lines_.clear();
  sectionStarts_.clear();
  settleCursor();
}

void FlowLayout::settleCursor() {
  const double insetAlongStart = vertical() ? sectionInset_.top() : sectionInset_.left();
  const double insetAlongEnd = vertical() ? sectionInset_.bottom() : sectionInset_.right();
  while (cursor_.section < counts_.size()) {
    if (!cursor_.started) {
      sectionStarts_.append(items_.size());
      cursor_.along += insetAlongStart;
      cursor_.started = true;
    }
    if (cursor_.item < counts_[cursor_.section]) return;
    cursor_.along += insetAlongEnd;
    ++cursor_.section;
    cursor_.item = 0;
    cursor_.started = false;
  }
}

bool FlowLayout::placeNextLine() {
  if (isComplete()) return false;
  // Work in (along, across) coordinates: `along` is the scroll axis, `across` the line's axis.
  const bool vertical = this->vertical();
  auto alongOf = [&](const QSizeF& s) { return vertical ? s.height() : s.width(); };
  auto acrossOf = [&](const QSizeF& s) { return vertical ? s.width() : s.height(); };
  const double insetAcrossStart = vertical ? sectionInset_.left() : sectionInset_.top();
  const double insetAcrossEnd = vertical ? sectionInset_.right() : sectionInset_.bottom();
  const double room = std::max(0.0, acrossOf(bounds_) - insetAcrossStart - insetAcrossEnd);

  const int section = cursor_.section;
  const int count = counts_[section];
  const int i = cursor_.item;
  const int first = items_.size();
  double across = 0;
  double thickness = 0;
  int j = i;
  // The line's items go in with their sizes first, and are placed once the line's thickness is known.
  while (j < count) {
    const QSizeF size = sizeOf_(IndexPath{section, j});
    const double need = acrossOf(size) + (j > i ? interitemSpacing_ : 0);
    if (j > i && across + need > room + 1e-6) break;
    across += need;
    thickness = std::max(thickness, alongOf(size));
    items_.append({IndexPath{section, j}, QRectF(QPointF(), size)});
    ++j;
  }
  const double along = cursor_.along;
  double cursor = insetAcrossStart;
  for (int p = first; p < items_.size(); ++p) {
    QRectF& frame = items_[p].frame;
    const double offsetAlong = along + (thickness - alongOf(frame.size())) / 2;
    frame.moveTopLeft(vertical ? QPointF(cursor, offsetAlong) : QPointF(offsetAlong, cursor));
    cursor += acrossOf(frame.size()) + interitemSpacing_;
  }
  lines_.append({along, along + thickness, first, int(items_.size()) - 1});
  cursor_.along = along + thickness;
  cursor_.item = j;
  if (j < count) cursor_.along += lineSpacing_;
  settleCursor();
  return true;
}

void FlowLayout::placeThrough(double along) {
  while (!isComplete() && cursor_.along <= along) placeNextLine();
}

void FlowLayout::placeThrough(const IndexPath& indexPath) {
  if (indexPath.section < 0 || indexPath.section >= counts_.size() || indexPath.item < 0 ||
      indexPath.item >= counts_[indexPath.section])
    return;
  while (position(indexPath) < 0 && placeNextLine()) {
  }
}

void FlowLayout::placeAll() {
  while (placeNextLine()) {
  }
}

QSizeF FlowLayout::contentSize() const {
  double along = cursor_.along;
  if (!isComplete() && !items_.isEmpty())
    along += along / double(items_.size()) * double(total_ - items_.size());
  // Across the scroll axis the content is as wide as the view, so it scrolls one way only.
  return vertical() ? QSizeF(bounds_.width(), along) : QSizeF(along, bounds_.height());
}

QVector<int> FlowLayout::itemsIn(const QRectF& rect) const {
  QVector<int> out;
  const bool vertical = this->vertical();
  const double from = vertical ? rect.top() : rect.left();
  const double to = vertical ? rect.bottom() : rect.right();
  // Lines are in increasing order along the scroll axis: skip to the first that ends after `from`.
  auto it = std::lower_bound(lines_.begin(), lines_.end(), from,
                             [](const Line& line, double value) { return line.end < value; });
  for (; it != lines_.end() && it->start <= to; ++it) {
    for (int p = it->first; p <= it->last; ++p)
      if (items_[p].frame.intersects(rect)) out.append(p);
  }
  return out;
}

int FlowLayout::position(const IndexPath& indexPath) const {
  if (indexPath.section < 0 || indexPath.section >= sectionStarts_.size()) return -1;
  const int p = sectionStarts_[indexPath.section] + indexPath.item;
  if (indexPath.item < 0 || p >= items_.size() || items_[p].indexPath != indexPath) return -1;
  return p;
}

}  // namespace platform
