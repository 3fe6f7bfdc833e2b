#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::FlowLayout;
using platform::IndexPath;

namespace {

// A long list whose item sizes come from `sizeOf`, counting how often each is asked.
class LongList : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate {
 public:
  int numberOfItems(CollectionView*, int) override { return count; }
  CollectionViewCell* cellForItem(CollectionView* view, const IndexPath& indexPath) override {
    return view->dequeueReusableCell("Cell", indexPath);
  }
  std::optional<QSizeF> sizeForItem(CollectionView*, const IndexPath& indexPath) override {
    ++asked[indexPath.item];
    return sizeOf(indexPath.item);
  }
  std::optional<QSizeF> sizeForItemsInSection(CollectionView* view, int) override {
    return oneSize ? std::optional<QSizeF>(oneSize(view)) : std::nullopt;
  }
  int askedTotal() const {
    int total = 0;
    for (int times : asked) total += times;
    return total;
  }
  int askedMostOften() const {
    int most = 0;
    for (int times : asked) most = std::max(most, times);
    return most;
  }

  int count = 0;
  std::function<QSizeF(int)> sizeOf;
  // The size of every item when the list tells it.
  std::function<QSizeF(CollectionView*)> oneSize;
  QHash<int, int> asked;
};

struct Strip {
  Strip(FlowLayout::ScrollDirection direction, QSize size, int count, std::function<QSizeF(int)> sizeOf,
        std::function<QSizeF(CollectionView*)> oneSize = {}) {
    list.count = count;
    list.sizeOf = std::move(sizeOf);
    list.oneSize = std::move(oneSize);
    view.collectionViewLayout().setScrollDirection(direction);
    view.collectionViewLayout().setMinimumLineSpacing(10);
    view.collectionViewLayout().setMinimumInteritemSpacing(5);
    view.collectionViewLayout().setSectionInset(QMarginsF(4, 6, 4, 6));
    view.registerCell<CollectionViewCell>("Cell");
    view.setDelegate(&list);
    view.setDataSource(&list);
    view.resize(size);
    view.show();
    view.layoutIfNeeded();
  }
  bool vertical() const {
    return const_cast<CollectionView&>(view).collectionViewLayout().scrollDirection() ==
           FlowLayout::ScrollDirection::Vertical;
  }
  // Moves a screen further at a time until the offset no longer changes, recording the visible
  // items' frames on the way.
  QHash<IndexPath, QRectF> scrollToTheEnd() {
    QHash<IndexPath, QRectF> seen;
    for (;;) {
      for (const IndexPath& indexPath : view.indexPathsForVisibleItems())
        seen.insert(indexPath, view.layoutFrame(indexPath));
      const QPointF before = view.contentOffset();
      const QSize page = view.boundsSize();
      view.setContentOffset(before + (vertical() ? QPointF(0, page.height()) : QPointF(page.width(), 0)));
      if (view.contentOffset() == before) return seen;
    }
  }
  LongList list;
  CollectionView view;
};

QSizeF chip(int item) { return QSizeF(40 + (item % 7) * 13, 30); }

}  // namespace

// A list of 100,000 items asks the sizes of what it shows, each once, not of every item.
TEST(CollectionLayout, SizesAreAskedForWhatIsShownEachOncePerLayout) {
  Strip s(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), 100000,
          [](int) { return QSizeF(100, 50); });
  EXPECT_EQ(s.view.numberOfItems(0), 100000);
  EXPECT_LE(s.list.askedTotal(), 7) << "five rows show in 300 points";
  EXPECT_EQ(s.view.visibleCells().size(), 5);

  for (int y = 0; y <= 3000; y += 37) s.view.setContentOffset(QPointF(0, y));
  EXPECT_EQ(s.list.askedMostOften(), 1) << "scrolling asks no size twice";
  EXPECT_LE(s.list.askedTotal(), 60);

  // A new size and a reload start the layout over: sizes are asked again, up to what is shown.
  s.list.asked.clear();
  s.view.resize(120, 300);
  s.view.layoutIfNeeded();
  EXPECT_EQ(s.view.contentOffset(), QPointF(0, 2997)) << "the offset stays where it was";
  EXPECT_EQ(s.list.asked.value(s.view.indexPathsForVisibleItems().last().item), 1);
  EXPECT_EQ(s.list.askedMostOften(), 1);
  EXPECT_LE(s.list.askedTotal(), 60);
  s.view.setContentOffset(QPointF(0, 0));
  s.list.asked.clear();
  s.view.reloadData();
  s.view.layoutIfNeeded();
  EXPECT_EQ(s.list.asked.value(0), 1);
  EXPECT_LE(s.list.askedTotal(), 7);
}

// Laid out as it scrolls, with the rest of the range estimated, a strip of items of varied sizes
// reaches its last item with every item where a layout of the whole strip puts it.
TEST(CollectionLayout, ScrollingLaysOutTheWholeListAsAFullLayoutDoes) {
  for (auto direction : {FlowLayout::ScrollDirection::Horizontal, FlowLayout::ScrollDirection::Vertical}) {
    const bool vertical = direction == FlowLayout::ScrollDirection::Vertical;
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    const int count = 3000;
    Strip scrolled(direction, vertical ? QSize(200, 300) : QSize(300, 42), count, chip);
    const QHash<IndexPath, QRectF> seen = scrolled.scrollToTheEnd();
    ASSERT_TRUE(seen.contains(IndexPath::forItem(count - 1))) << "the last item came into view";

    Strip whole(direction, vertical ? QSize(200, 300) : QSize(300, 42), count, chip);
    const QSizeF content = whole.view.contentSize();
    EXPECT_EQ(scrolled.view.contentSize(), content);
    EXPECT_EQ(seen.size(), count) << "every item showed on the way";
    for (auto it = seen.begin(); it != seen.end(); ++it)
      ASSERT_EQ(it.value(), whole.view.layoutFrame(it.key())) << it.key().item;
    const QPointF end = scrolled.view.contentOffset();
    EXPECT_EQ(vertical ? end.y() + 300 : end.x() + 300,
              std::ceil(vertical ? content.height() : content.width()))
        << "the range ends with the content";
  }
}

// Asking for an item far down lays out just as far; asking for the whole content lays out all.
TEST(CollectionLayout, FarItemsAndTheContentSizeAreExact) {
  Strip s(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), 50000, [](int) { return QSizeF(100, 50); });
  EXPECT_EQ(s.view.layoutFrame(IndexPath::forItem(20000)), QRectF(4, 6 + 20000 * 60, 100, 50));
  EXPECT_LE(s.list.askedTotal(), 20002);
  s.view.scrollToItem(IndexPath::forItem(30000), CollectionView::ScrollPosition::Top, false);
  EXPECT_EQ(s.view.contentOffset(), QPointF(0, 6 + 30000 * 60));
  EXPECT_EQ(s.view.contentSize(), QSizeF(100, 6 + 50000 * 60 - 10 + 6));
  EXPECT_FALSE(s.view.layoutFrame(IndexPath::forItem(50000)).isValid()) << "past the end";
}

namespace {

// Where a flow layout puts each item and how long its content is, summed item by item: lines
// filled while the next item fits, items centred across their line's thickness.
struct Placement {
  QVector<QVector<QRectF>> frames;  // by section and item
  QSizeF content;
};
Placement placeBySum(bool vertical, QSizeF bounds, const QVector<QVector<QSizeF>>& sections) {
  const QMarginsF inset(4, 6, 4, 6);
  const double lineSpacing = 10;
  const double itemSpacing = 5;
  const auto along = [vertical](QSizeF s) { return vertical ? s.height() : s.width(); };
  const auto across = [vertical](QSizeF s) { return vertical ? s.width() : s.height(); };
  const double room =
      across(bounds) - (vertical ? inset.left() + inset.right() : inset.top() + inset.bottom());
  Placement out;
  double y = 0;
  for (const QVector<QSizeF>& sizes : sections) {
    out.frames.append(QVector<QRectF>());
    y += vertical ? inset.top() : inset.left();
    for (int first = 0; first < sizes.size();) {
      int end = first + 1;
      double width = across(sizes[first]);
      while (end < sizes.size() && width + itemSpacing + across(sizes[end]) <= room + 1e-6)
        width += itemSpacing + across(sizes[end++]);
      double thickness = 0;
      for (int i = first; i < end; ++i) thickness = std::max(thickness, along(sizes[i]));
      double x = vertical ? inset.left() : inset.top();
      for (int i = first; i < end; ++i) {
        const double top = y + (thickness - along(sizes[i])) / 2;
        out.frames.last().append(QRectF(vertical ? QPointF(x, top) : QPointF(top, x), sizes[i]));
        x += across(sizes[i]) + itemSpacing;
      }
      y += thickness + (end < sizes.size() ? lineSpacing : 0);
      first = end;
    }
    y += vertical ? inset.bottom() : inset.right();
  }
  out.content = vertical ? QSizeF(bounds.width(), y) : QSizeF(y, bounds.height());
  return out;
}

// Sections of item sizes: `count` items whose size comes from `sizeOf`.
QVector<QSizeF> sizes(int count, const std::function<QSizeF(int)>& sizeOf) {
  QVector<QSizeF> out;
  for (int i = 0; i < count; ++i) out.append(sizeOf(i));
  return out;
}

}  // namespace

// Lines of one size are placed by arithmetic, whether the layout measures them item by item or is
// told a section's one size: every frame, every hit test and the content size are what summing
// the items one by one gives, for lists of one size, of runs of sizes, and of mixed sizes.
TEST(CollectionLayout, RunsOfOneSizeArePlacedAsSummingItemByItemPlacesThem) {
  const QSizeF thin(100, 50);
  const QSizeF odd(33.3, 17.7);  // fractions that sums and products round differently
  struct Case {
    const char* name;
    QVector<QVector<QSizeF>> sections;
  };
  const QVector<Case> cases = {
      {"one size, one per line", {QVector<QSizeF>(3000, QSizeF(300, 50))}},
      {"one size, a grid ending in a short line", {QVector<QSizeF>(1001, thin)}},
      {"fractional sizes", {QVector<QSizeF>(2000, odd)}},
      {"runs of sizes",
       {sizes(3000, [](int i) { return QSizeF(60 + (i / 37) % 3 * 50, 40 + (i / 37) % 2 * 20); })}},
      {"mixed sizes", {sizes(3000, chip)}},
      {"sections of each kind, an empty one among them",
       {QVector<QSizeF>(500, thin),
        sizes(300, chip),
        {},
        QVector<QSizeF>(7, odd),
        QVector<QSizeF>(400, thin)}},
  };
  for (const Case& c : cases) {
    for (const bool vertical : {true, false}) {
      for (const bool told : {false, true}) {
        SCOPED_TRACE(
            QString("%1, %2, %3")
                .arg(c.name, vertical ? "vertical" : "horizontal", told ? "told its sizes" : "measured")
                .toStdString());
        const QSizeF bounds = vertical ? QSizeF(330, 400) : QSizeF(400, 330);
        const Placement expected = placeBySum(vertical, bounds, c.sections);
        FlowLayout layout;
        layout.setScrollDirection(vertical ? FlowLayout::ScrollDirection::Vertical
                                           : FlowLayout::ScrollDirection::Horizontal);
        layout.setMinimumLineSpacing(10);
        layout.setMinimumInteritemSpacing(5);
        layout.setSectionInset(QMarginsF(4, 6, 4, 6));
        QVector<int> counts;
        for (const QVector<QSizeF>& section : c.sections) counts.append(section.size());
        int asked = 0;
        // A section is told as of one size when it is.
        FlowLayout::SectionSizeOf sectionSizeOf = [&](int section) -> std::optional<QSizeF> {
          const QVector<QSizeF>& s = c.sections[section];
          if (!told || s.isEmpty() || std::any_of(s.begin(), s.end(), [&](QSizeF z) { return z != s[0]; }))
            return std::nullopt;
          return s[0];
        };
        layout.begin(
            counts, bounds,
            [&](const IndexPath& ip) {
              ++asked;
              return c.sections[ip.section][ip.item];
            },
            sectionSizeOf);

        // Placed a screen at a time, as scrolling does, probing hit tests on the way.
        const double length = vertical ? expected.content.height() : expected.content.width();
        for (double at = 0; at < length; at += 397) {
          layout.placeThrough(at + 400);
          const QRectF screen =
              vertical ? QRectF(0, at, bounds.width(), 400) : QRectF(at, 0, 400, bounds.height());
          QVector<IndexPath> hit;
          for (int p : layout.itemsIn(screen)) hit.append(layout.item(p).indexPath);
          QVector<IndexPath> meets;
          for (int s = 0; s < expected.frames.size(); ++s)
            for (int i = 0; i < expected.frames[s].size(); ++i)
              if (expected.frames[s][i].intersects(screen)) meets.append(IndexPath::forItem(i, s));
          ASSERT_EQ(hit, meets) << "items in " << at;
        }
        layout.placeAll();
        EXPECT_EQ(layout.contentSize(), expected.content);
        int position = 0;
        for (int s = 0; s < expected.frames.size(); ++s) {
          for (int i = 0; i < expected.frames[s].size(); ++i, ++position) {
            const IndexPath ip = IndexPath::forItem(i, s);
            ASSERT_EQ(layout.position(ip), position);
            const FlowLayout::Item item = layout.item(position);
            ASSERT_EQ(item.indexPath, ip);
            ASSERT_EQ(item.frame, expected.frames[s][i]) << s << ", " << i;
          }
        }
        EXPECT_EQ(layout.placedCount(), position);
        int measured = 0;
        for (int s = 0; s < counts.size(); ++s)
          if (!sectionSizeOf(s)) measured += counts[s];
        EXPECT_EQ(asked, measured) << "each item measured once, none of a section told its size";
      }
    }
  }
}

// A list that tells the one size of its rows has them placed at once: the end of 500,000 rows is
// reached, and hit, without asking any row its size, and a new width starts over with the new size.
TEST(CollectionLayout, AListOfOneSizeReachesItsEndWithoutMeasuringItsRows) {
  const int count = 500000;
  Strip s(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), count, chip,
          [](CollectionView* view) { return QSizeF(view->boundsSize().width() - 8, 50); });
  EXPECT_EQ(s.view.contentSize(), QSizeF(100, 6 + count * 60.0 - 10 + 6));
  s.view.setContentOffset(QPointF(0, s.view.contentSize().height() - 300));
  const IndexPath last = IndexPath::forItem(count - 1);
  ASSERT_TRUE(s.view.cellForItem(last));
  EXPECT_EQ(s.view.cellForItem(last)->geometry(), QRect(4, 300 - 6 - 50, 92, 50));
  EXPECT_EQ(s.view.indexPathForItem(QPointF(50, 6 + (count - 2) * 60.0 + 1)), IndexPath::forItem(count - 2));
  EXPECT_EQ(s.view.indexPathForItem(QPointF(50, 6 + (count - 2) * 60.0 + 55)), std::nullopt) << "the spacing";
  EXPECT_EQ(s.list.askedTotal(), 0);

  s.view.resize(150, 300);
  EXPECT_EQ(s.view.layoutFrame(last), QRectF(4, 6 + (count - 1) * 60.0, 142, 50));
  EXPECT_EQ(s.list.askedTotal(), 0);
}
