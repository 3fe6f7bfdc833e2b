#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QVector>
#include <functional>

#include "platform/ui/IndexPath.h"

namespace platform {

// Lays items out in lines: left to right in rows that wrap downward (vertical scrolling), or top
// to bottom in columns that wrap rightward (horizontal scrolling). Each section starts a new line
// and has its own insets. Items of a line are aligned to its start and centred across it.
class FlowLayout {
 public:
  enum class ScrollDirection { Vertical, Horizontal };

  struct Item {
    IndexPath indexPath;
    QRectF frame;
  };

  ScrollDirection scrollDirection() const { return direction_; }
  void setScrollDirection(ScrollDirection direction);
  // The size of items whose delegate gives none.
  QSizeF itemSize() const { return itemSize_; }
  void setItemSize(const QSizeF& size);
  // Space between lines (rows when vertical, columns when horizontal).
  void setMinimumLineSpacing(double spacing);
  // Space between items within a line.
  void setMinimumInteritemSpacing(double spacing);
  void setSectionInset(const QMarginsF& inset);

  // Computes every item's frame for item sizes per section in a view of `bounds` size.
  void prepare(const QVector<QVector<QSizeF>>& sizes, const QSizeF& bounds);
  const QVector<Item>& items() const { return items_; }
  QSizeF contentSize() const { return contentSize_; }
  // Positions in items() of the items whose frames meet `rect`, in order.
  QVector<int> itemsIn(const QRectF& rect) const;
  // Position in items() of `indexPath`, or -1.
  int position(const IndexPath& indexPath) const;

  // Called when a setting changes.
  void setInvalidationHandler(std::function<void()> handler) { invalidated_ = std::move(handler); }

 private:
  struct Line {
    double start;  // along the scroll axis
    double end;
    int first;  // positions in items_
    int last;
  };
  void invalidate();

  ScrollDirection direction_ = ScrollDirection::Vertical;
  QSizeF itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
  QMarginsF sectionInset_;
  std::function<void()> invalidated_;

  QVector<Item> items_;
  QVector<Line> lines_;
  QVector<int> sectionStarts_;
  QSizeF contentSize_;
};

}  // namespace platform
