/*
 * Places items in lines on demand. begin() resets all state and settles the cursor on the first
 * item. placeNextLine(), driven by placeThrough() or placeAll(), measures one line's items, wraps
 * when the next item would pass the room across, and records the line as a Run. Lines whose items
 * share one size go into uniform runs; these keep one line's offsets in across_ and work out each
 * line's start by arithmetic, while a mixed line stores every frame in frames_. sectionStarts_
 * maps sections to positions, and item(), itemsIn() and itemsAround() find runs by binary search
 * over the placed items only.
 */
#include "platform/ui/FlowLayout.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace platform {

// Does nothing when no handler is set; frames already placed stay as they are until begin() is
// called again.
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

void FlowLayout::begin(const QVector<int>& counts, const QSizeF& bounds, SizeOf sizeOf,
                       SectionSizeOf sectionSizeOf) {
  counts_ = counts;
  total_ = 0;
  // Negative counts add nothing to the total that contentSize() uses for its estimate.
  for (int count : counts_) total_ += std::max(0, count);
  bounds_ = bounds;
  sizeOf_ = std::move(sizeOf);
  sectionSizeOf_ = std::move(sectionSizeOf);
  // Resetting the cursor also drops any size carried over from the previous layout's unfinished
  // line.
  cursor_ = Cursor();
  placed_ = 0;
  runs_.clear();
  across_.clear();
  frames_.clear();
  sectionStarts_.clear();
  // Records section 0's start and leading inset and skips empty sections, so the cursor stops at
  // an item or the layout is complete.
  settleCursor();
}

void FlowLayout::settleCursor() {
  const double insetAlongStart = vertical() ? sectionInset_.top() : sectionInset_.left();
  const double insetAlongEnd = vertical() ? sectionInset_.bottom() : sectionInset_.right();
  while (cursor_.section < counts_.size()) {
    // A section's start is appended on its first visit even when it is empty; with counts {0, 3},
    // both sections start at position 0 and section 0 adds both of its insets.
    if (!cursor_.started) {
      sectionStarts_.append(placed_);
      cursor_.along += insetAlongStart;
      cursor_.started = true;
    }
    // Stops at the next item to place; a finished or empty section adds its trailing inset and
    // moves on.
    if (cursor_.item < counts_[cursor_.section]) return;
    cursor_.along += insetAlongEnd;
    ++cursor_.section;
    cursor_.item = 0;
    cursor_.started = false;
  }
}

bool FlowLayout::placeNextLine() {
  if (isComplete()) return false;
  const int section = cursor_.section;
  const int count = counts_[section];
  const int i = cursor_.item;
  // A whole section can be placed at once only from its first item.
  if (i == 0 && sectionSizeOf_) {
    if (const std::optional<QSizeF> size = sectionSizeOf_(section)) {
      placeSection(*size);
      return true;
    }
  }
  // Work in (along, across) coordinates: `along` is the scroll axis, `across` the line's axis.
  const bool vertical = this->vertical();
  auto alongOf = [&](const QSizeF& s) { return vertical ? s.height() : s.width(); };
  auto acrossOf = [&](const QSizeF& s) { return vertical ? s.width() : s.height(); };
  const double insetAcrossStart = vertical ? sectionInset_.left() : sectionInset_.top();
  const double insetAcrossEnd = vertical ? sectionInset_.right() : sectionInset_.bottom();
  const double room = std::max(0.0, acrossOf(bounds_) - insetAcrossStart - insetAcrossEnd);

  double across = 0;
  double thickness = 0;
  bool oneSize = true;
  QVarLengthArray<QSizeF, 16> sizes;
  QVector<double> offsets;
  double cursor = insetAcrossStart;
  int j = i;
  // The line's items go in with their sizes first, and are placed once the line's thickness is known.
  while (j < count) {
    QSizeF size;
    // Reuses the size the previous line asked for but could not fit, so each item's size is asked
    // only once.
    if (j == i && cursor_.nextSize) {
      size = *cursor_.nextSize;
      cursor_.nextSize.reset();
    } else {
      size = sizeOf_(IndexPath{section, j});
    }
    const double need = acrossOf(size) + (j > i ? interitemSpacing_ : 0);
    // The first item always goes in, even when wider than the room, so every line holds at least
    // one item. The tolerance keeps rounding from wrapping an exact fit. With room 200, width 60
    // and spacing 10, the totals are 60, 130 and 200, so three items fit and a fourth would need
    // 270.
    if (j > i && across + need > room + 1e-6) {
      cursor_.nextSize = size;  // the next line's first item
      break;
    }
    across += need;
    thickness = std::max(thickness, alongOf(size));
    // value(0, size) compares with the line's first item, or with the item itself while the line
    // is empty.
    oneSize = oneSize && size.width() == sizes.value(0, size).width() &&
              size.height() == sizes.value(0, size).height();
    sizes.append(size);
    offsets.append(cursor);
    cursor += acrossOf(size) + interitemSpacing_;
    ++j;
  }
  const double along = cursor_.along;
  const int n = int(sizes.size());
  if (oneSize) {
    addUniformLine(n, sizes[0], along, offsets);
  } else {
    // A mixed line is its own run, with perLine n and its frames starting at frames_.size().
    runs_.append({section, i, placed_, n, along, thickness, thickness + lineSpacing_, false, QSizeF(), n,
                  int(frames_.size())});
    for (int k = 0; k < n; ++k) {
      // Centres each item in the line's thickness: a 20-tall item in a 40-thick row starts 10
      // below the row's start.
      const double offsetAlong = along + (thickness - alongOf(sizes[k])) / 2;
      frames_.append(
          QRectF(vertical ? QPointF(offsets[k], offsetAlong) : QPointF(offsetAlong, offsets[k]), sizes[k]));
    }
  }
  placed_ += n;
  cursor_.along = along + thickness;
  cursor_.item = j;
  // Line spacing follows only when the section has more items; settleCursor adds the section's end
  // inset instead.
  if (j < count) cursor_.along += lineSpacing_;
  settleCursor();
  return true;
}

void FlowLayout::addUniformLine(int count, const QSizeF& size, double along, const QVector<double>& across) {
  const double thickness = vertical() ? size.height() : size.width();
  if (!runs_.isEmpty()) {
    Run& last = runs_.last();
    // The line continues the run when it is the run's next line to the bit, so that a frame worked
    // out by arithmetic is the frame placing line after line gives.
    if (last.uniform && last.section == cursor_.section && last.size.width() == size.width() &&
        last.size.height() == size.height() && last.count % last.perLine == 0 && count <= last.perLine &&
        last.start + last.lines() * last.stride == along) {
      last.count += count;
      return;
    }
  }
  // cursor_.item is still the line's first item here, because the caller advances the cursor
  // afterwards.
  runs_.append({cursor_.section, cursor_.item, placed_, count, along, thickness, thickness + lineSpacing_,
                true, size, count, int(across_.size())});
  across_.append(across);
}

void FlowLayout::placeSection(const QSizeF& size) {
  const bool vertical = this->vertical();
  const double acrossSize = vertical ? size.width() : size.height();
  const double insetAcrossStart = vertical ? sectionInset_.left() : sectionInset_.top();
  const double insetAcrossEnd = vertical ? sectionInset_.right() : sectionInset_.bottom();
  const double room =
      std::max(0.0, (vertical ? bounds_.width() : bounds_.height()) - insetAcrossStart - insetAcrossEnd);
  // One line as line after line would place it: every line of the section is that line again.
  const int count = counts_[cursor_.section];
  QVector<double> offsets;
  double across = 0;
  double cursor = insetAcrossStart;
  // count is positive because the cursor stopped at an item, so perLine is at least 1.
  for (int j = 0; j < count; ++j) {
    const double need = acrossSize + (j > 0 ? interitemSpacing_ : 0);
    if (j > 0 && across + need > room + 1e-6) break;
    across += need;
    offsets.append(cursor);
    cursor += acrossSize + interitemSpacing_;
  }
  const int perLine = int(offsets.size());
  const double thickness = vertical ? size.height() : size.width();
  const Run run{cursor_.section,          0,    placed_, count,   cursor_.along,      thickness,
                thickness + lineSpacing_, true, size,    perLine, int(across_.size())};
  runs_.append(run);
  across_.append(offsets);
  placed_ += count;
  // With 10 items at 3 per line there are 4 lines, so the section ends at start + 3 * stride +
  // thickness, with no trailing line spacing.
  cursor_.along = run.end();
  cursor_.item = count;
  settleCursor();
}

// A line starting exactly at `along` is still placed, and the last line may reach past `along`.
void FlowLayout::placeThrough(double along) {
  while (!isComplete() && cursor_.along <= along) placeNextLine();
}

void FlowLayout::placeThrough(const IndexPath& indexPath) {
  if (indexPath.section < 0 || indexPath.section >= counts_.size() || indexPath.item < 0 ||
      indexPath.item >= counts_[indexPath.section])
    return;
  // Stops once the item has a position or nothing is left to place.
  while (position(indexPath) < 0 && placeNextLine()) {
  }
}

void FlowLayout::placeAll() {
  while (placeNextLine()) {
  }
}

QSizeF FlowLayout::contentSize() const {
  double along = cursor_.along;
  // Extrapolates the average extent per placed item: 20 of 100 items ending at 400 gives 400 + 20
  // * 80 = 2000.
  if (!isComplete() && placed_ > 0) along += along / double(placed_) * double(total_ - placed_);
  // Across the scroll axis the content is as wide as the view, so it scrolls one way only.
  return vertical() ? QSizeF(bounds_.width(), along) : QSizeF(along, bounds_.height());
}

// Finds the last run whose first position is at or below `position`; valid only for placed
// positions, since the first run starts at 0.
int FlowLayout::runOf(int position) const {
  const auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                                   [](int value, const Run& run) { return value < run.firstPosition; });
  return int(it - runs_.begin()) - 1;
}

FlowLayout::Item FlowLayout::item(int position) const {
  const Run& run = runs_[runOf(position)];
  const int i = position - run.firstPosition;
  const IndexPath indexPath{run.section, run.firstItem + i};
  if (!run.uniform) return {indexPath, frames_[run.data + i]};
  const double along = run.start + (i / run.perLine) * run.stride;
  const double across = across_[run.data + i % run.perLine];
  return {indexPath, QRectF(vertical() ? QPointF(across, along) : QPointF(along, across), run.size)};
}

void FlowLayout::appendLine(int run, int line, QVector<int>& out) const {
  const Run& r = runs_[run];
  // A non-uniform run has one line, so `line` is ignored there.
  const int first = r.firstPosition + (r.uniform ? line * r.perLine : 0);
  const int end =
      r.uniform ? std::min(first + r.perLine, r.firstPosition + r.count) : r.firstPosition + r.count;
  for (int p = first; p < end; ++p) out.append(p);
}

QVector<int> FlowLayout::itemsIn(const QRectF& rect) const {
  QVector<int> out;
  const bool vertical = this->vertical();
  const double from = vertical ? rect.top() : rect.left();
  const double to = vertical ? rect.bottom() : rect.right();
  // Runs are in increasing order along the scroll axis: skip to the first that ends after `from`.
  auto it = std::lower_bound(runs_.begin(), runs_.end(), from,
                             [](const Run& run, double value) { return run.end() < value; });
  for (; it != runs_.end() && it->start <= to; ++it) {
    const int lines = it->lines();
    int first = 0;
    int last = lines - 1;
    // With a zero stride every line of the run is scanned. With start 100, stride 60 and from 250,
    // the first line is floor(2.5) - 1 = 1.
    if (it->stride > 0) {
      // The lines about [from, to], one more each side; the frames then say which meet `rect`.
      first = int(std::clamp(std::floor((from - it->start) / it->stride) - 1, 0.0, double(last)));
      last = int(std::clamp(std::floor((to - it->start) / it->stride) + 1, 0.0, double(last)));
    }
    QVector<int> positions;
    for (int line = first; line <= last; ++line) appendLine(int(it - runs_.begin()), line, positions);
    for (int p : positions)
      if (item(p).frame.intersects(rect)) out.append(p);
  }
  return out;
}

QVector<int> FlowLayout::itemsAround(int position) const {
  QVector<int> out;
  const int r = runOf(position);
  const Run& run = runs_[r];
  // The neighbouring lines may lie in the previous or next run, even in another section.
  const int line = run.uniform ? (position - run.firstPosition) / run.perLine : 0;
  if (line > 0)
    appendLine(r, line - 1, out);
  else if (r > 0)
    appendLine(r - 1, runs_[r - 1].lines() - 1, out);
  appendLine(r, line, out);
  if (line + 1 < run.lines())
    appendLine(r, line + 1, out);
  else if (r + 1 < runs_.size())
    appendLine(r + 1, 0, out);
  return out;
}

int FlowLayout::position(const IndexPath& indexPath) const {
  // Sections not reached yet have no start entry and return -1.
  if (indexPath.section < 0 || indexPath.section >= sectionStarts_.size() || indexPath.item < 0 ||
      indexPath.item >= counts_[indexPath.section])
    return -1;
  const int p = sectionStarts_[indexPath.section] + indexPath.item;
  return p < placed_ ? p : -1;
}

}  // namespace platform
