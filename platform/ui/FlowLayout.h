#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QVector>
#include <functional>
#include <optional>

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

  // The size of an item, asked as the item is placed, once per layout.
  using SizeOf = std::function<QSizeF(const IndexPath&)>;
  // The one size of every item of a section, when they all share it; none asks each item's size.
  using SectionSizeOf = std::function<std::optional<QSizeF>(int section)>;
  // Starts a layout of sections of `counts` items in a view of `bounds` size. Nothing is placed
  // yet: lines are placed in order, on demand, so a long list costs what is shown of it. A section
  // of one size (`sectionSizeOf`) is placed whole, by arithmetic, the moment it is reached.
  void begin(const QVector<int>& counts, const QSizeF& bounds, SizeOf sizeOf,
             SectionSizeOf sectionSizeOf = {});
  // Places lines until the next one would start beyond `along` (a distance along the scroll axis),
  // or every item is placed.
  void placeThrough(double along);
  // Places lines until `indexPath` is placed; nothing for an item that does not exist.
  void placeThrough(const IndexPath& indexPath);
  void placeAll();
  bool isComplete() const { return cursor_.section >= counts_.size(); }

  // How many items are placed so far; they hold the positions 0 to placedCount() - 1, in order.
  int placedCount() const { return placed_; }
  // The placed item at `position`.
  Item item(int position) const;
  // Exact once every item is placed; until then the rest is estimated from the placed items.
  QSizeF contentSize() const;
  // Positions of the placed items whose frames meet `rect`, in order.
  QVector<int> itemsIn(const QRectF& rect) const;
  // Positions of the placed items in the line of the item at `position` and in the lines on either
  // side of it, in order: where the item's neighbours in every direction are.
  QVector<int> itemsAround(int position) const;
  // Position of `indexPath`, or -1 when it is not placed (or does not exist).
  int position(const IndexPath& indexPath) const;

  // Called when a setting changes.
  void setInvalidationHandler(std::function<void()> handler) { invalidated_ = std::move(handler); }

 private:
  // Consecutive lines of one section. A run of one size holds lines that differ only in where
  // they start (line n at start + n * stride, each full but maybe the last) and keeps one line's
  // offsets across; any other line is a run of its own with its items' frames.
  struct Run {
    int section;
    int firstItem;      // in the section
    int firstPosition;  // of all placed items
    int count;
    double start;  // along the scroll axis
    double thickness;
    double stride;
    bool uniform;
    QSizeF size;  // of every item, in a uniform run
    int perLine;  // items in each line of a uniform run
    int data;     // where its offsets across (uniform) or its frames start
    int lines() const { return uniform ? (count - 1) / perLine + 1 : 1; }
    double end() const { return start + (lines() - 1) * stride + thickness; }
  };
  void invalidate();
  // Places the next line (or the whole section of one size) of the current section; false when
  // every item is placed.
  bool placeNextLine();
  void placeSection(const QSizeF& size);
  // Adds a line of items that all have `size` starting at `along`, extending the last run when
  // the line continues it.
  void addUniformLine(int count, const QSizeF& size, double along, const QVector<double>& across);
  // Moves the cursor over section starts and ends up to the next item to place.
  void settleCursor();
  bool vertical() const { return direction_ == ScrollDirection::Vertical; }
  QSizeF sizeAt(int item);
  int runOf(int position) const;
  // Positions of the items of line `line` of run `run`.
  void appendLine(int run, int line, QVector<int>& out) const;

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
  SectionSizeOf sectionSizeOf_;
  struct Cursor {
    int section = 0;
    int item = 0;                    // next item to place in `section`
    bool started = false;            // the section's leading inset is counted
    double along = 0;                // where the next line starts
    std::optional<QSizeF> nextSize;  // of `item`, asked by the line it did not fit in
  } cursor_;
  int placed_ = 0;
  QVector<Run> runs_;
  QVector<double> across_;
  QVector<QRectF> frames_;
  QVector<int> sectionStarts_;
};

}  // namespace platform
