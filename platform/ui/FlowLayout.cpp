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

void FlowLayout::prepare(const QVector<QVector<QSizeF>>& sizes, const QSizeF& bounds) {
  items_.clear();
  lines_.clear();
  sectionStarts_.clear();
  const bool vertical = direction_ == ScrollDirection::Vertical;
  // Work in (along, across) coordinates: `along` is the scroll axis, `across` the line's axis.
  auto alongOf = [&](const QSizeF& s) { return vertical ? s.height() : s.width(); };
  auto acrossOf = [&](const QSizeF& s) { return vertical ? s.width() : s.height(); };
  const double insetAlongStart = vertical ? sectionInset_.top() : sectionInset_.left();
  const double insetAlongEnd = vertical ? sectionInset_.bottom() : sectionInset_.right();
  const double insetAcrossStart = vertical ? sectionInset_.left() : sectionInset_.top();
  const double insetAcrossEnd = vertical ? sectionInset_.right() : sectionInset_.bottom();
  const double room = std::max(0.0, acrossOf(bounds) - insetAcrossStart - insetAcrossEnd);

  double along = 0;
  for (int section = 0; section < sizes.size(); ++section) {
    sectionStarts_.append(items_.size());
    along += insetAlongStart;
    const QVector<QSizeF>& sectionSizes = sizes[section];
    int i = 0;
    while (i < sectionSizes.size()) {
      // Fill one line.
      const int first = items_.size();
      double across = 0;
      double thickness = 0;
      int j = i;
      while (j < sectionSizes.size()) {
        const double need = acrossOf(sectionSizes[j]) + (j > i ? interitemSpacing_ : 0);
        if (j > i && across + need > room + 1e-6) break;
        across += need;
        thickness = std::max(thickness, alongOf(sectionSizes[j]));
        ++j;
      }
      double cursor = insetAcrossStart;
      for (int k = i; k < j; ++k) {
        const QSizeF s = sectionSizes[k];
        const double offsetAlong = along + (thickness - alongOf(s)) / 2;
        const QRectF frame = vertical ? QRectF(cursor, offsetAlong, s.width(), s.height())
                                      : QRectF(offsetAlong, cursor, s.width(), s.height());
        items_.append({IndexPath{section, k}, frame});
        cursor += acrossOf(s) + interitemSpacing_;
      }
      lines_.append({along, along + thickness, first, int(items_.size()) - 1});
      along += thickness;
      i = j;
      if (i < sectionSizes.size()) along += lineSpacing_;
    }
    along += insetAlongEnd;
  }
  // Across the scroll axis the content is as wide as the view, so it scrolls one way only.
  contentSize_ = vertical ? QSizeF(bounds.width(), along) : QSizeF(along, bounds.height());
}

QVector<int> FlowLayout::itemsIn(const QRectF& rect) const {
  QVector<int> out;
  const bool vertical = direction_ == ScrollDirection::Vertical;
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
