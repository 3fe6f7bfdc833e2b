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
  QHash<int, int> asked;
};

struct Strip {
  Strip(FlowLayout::ScrollDirection direction, QSize size, int count, std::function<QSizeF(int)> sizeOf) {
    list.count = count;
    list.sizeOf = std::move(sizeOf);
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
