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

  // The size of an item, asked as the item is placed.
  using SizeOf = std::function<QSizeF(const IndexPath&)>;
  // Starts a layout of sections of `counts` items in a view of `bounds` size. Nothing is placed
  // yet: lines are placed in order, on demand, so a long list costs what is shown of it.
  void begin(const QVector<int>& counts, const QSizeF& bounds, SizeOf sizeOf);
  // Places lines until the next one would start beyond `along` (a distance along the scroll axis),
  // or every item is placed.
  void placeThrough(double along);
  // Places lines until `indexPath` is placed; nothing for an item that does not exist.
  void placeThrough(const IndexPath& indexPath);
  void placeAll();
  bool isComplete() const { return cursor_.section >= counts_.size(); }

  // The items placed so far, in order.
  const QVector<Item>& items() const { return items_; }
  // Exact once every item is placed; until then the rest is estimated from the placed items.
  QSizeF contentSize() const;
  // Positions in items() of the placed items whose frames meet `rect`, in order.
  QVector<int> itemsIn(const QRectF& rect) const;
  // Position in items() of `indexPath`, or -1 when it is not placed (or does not exist).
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
  // Places the next line of the current section; false when every item is placed.
  bool placeNextLine();
  // Moves the cursor over section starts and ends up to the next item to place.
  void settleCursor();
  bool vertical() const { return direction_ == ScrollDirection::Vertical; }

  ScrollDirection direction_ = ScrollDirection::Vertical;
  QSizeF itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
  QMarginsF sectionInset_;
  std::function<void()> invalidated_;

  // The layout under way.
  QVector<int> counts_;
  qint64 total_ = 0;
  QSizeF bounds_;
  SizeOf sizeOf_;
  struct Cursor {
    int section = 0;
    int item = 0;          // next item to place in `section`
    bool started = false;  // the section's leading inset is counted
    double along = 0;      // where the next line starts
  } cursor_;
  QVector<Item> items_;
  QVector<Line> lines_;
  QVector<int> sectionStarts_;
};

}  // namespace platform
