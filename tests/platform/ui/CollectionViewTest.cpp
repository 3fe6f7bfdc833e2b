#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::FlowLayout;
using platform::IndexPath;

namespace {

class TitleCell : public CollectionViewCell {
 public:
  TitleCell() : title(new platform::Label(contentView())) { ++created; }
  void prepareForReuse() override { ++reused; }
  platform::Label* title;
  int reused = 0;
  static inline int created = 0;
};

// A list whose items have the sizes given; it sets every cell's title, but paints only item 0's
// background, so a reused cell shows what the list leaves unset.
class List : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate {
 public:
  int numberOfItems(CollectionView*, int) override { return int(sizes.size()); }
  CollectionViewCell* cellForItem(CollectionView* cv, const IndexPath& ip) override {
    auto* cell = static_cast<TitleCell*>(cv->dequeueReusableCell("TitleCell", ip));
    cell->title->setText(QString::number(ip.item));
    if (ip.item == 0) cell->setBackgroundColor(QColor(Qt::red));
    return cell;
  }
  std::optional<QSizeF> sizeForItem(CollectionView*, const IndexPath& ip) override { return sizes[ip.item]; }
  void didSelectItem(CollectionView*, const IndexPath& ip) override {
    events << QString("select %1").arg(ip.item);
  }
  void didDeselectItem(CollectionView*, const IndexPath& ip) override {
    events << QString("deselect %1").arg(ip.item);
  }
  QVector<QSizeF> sizes;
  QStringList events;
};

struct Fixture {
  Fixture(FlowLayout::ScrollDirection direction, QSize viewSize, QVector<QSizeF> sizes) {
    list.sizes = std::move(sizes);
    view.collectionViewLayout().setScrollDirection(direction);
    view.collectionViewLayout().setMinimumLineSpacing(10);
    view.collectionViewLayout().setMinimumInteritemSpacing(5);
    view.registerCell<TitleCell>("TitleCell");
    view.setDataSource(&list);
    view.setDelegate(&list);
    view.resize(viewSize);
    view.show();
    view.layoutIfNeeded();
  }
  QRect cellFrame(int item) {
    CollectionViewCell* cell = view.cellForItem(IndexPath::forItem(item));
    return cell ? cell->geometry() : QRect();
  }
  List list;
  CollectionView view;
};

// A horizontal strip of `count` items of `itemSize` at the top of a vertical list of rows.
struct StripInList {
  StripInList(int count, QSizeF itemSize, double spacing)
      : outer(FlowLayout::ScrollDirection::Vertical, QSize(300, 300), QVector<QSizeF>(50, QSizeF(300, 100))),
        strip(outer.view.viewport()) {
    items.sizes = QVector<QSizeF>(count, itemSize);
    strip.collectionViewLayout().setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
    strip.collectionViewLayout().setMinimumLineSpacing(spacing);
    strip.registerCell<TitleCell>("TitleCell");
    strip.setDataSource(&items);
    strip.setDelegate(&items);
    strip.setGeometry(0, 0, 300, 80);
    strip.show();
    strip.layoutIfNeeded();
  }
  Fixture outer;
  List items;
  CollectionView strip;
};

}  // namespace

TEST(CollectionView, VerticalFlowHonoursItemSizesSpacingAndInsets) {
  Fixture f(FlowLayout::ScrollDirection::Vertical, QSize(200, 400),
            {QSizeF(90, 40), QSizeF(90, 60), QSizeF(100, 30), QSizeF(190, 20)});
  f.view.collectionViewLayout().setSectionInset(QMarginsF(5, 8, 5, 8));
  f.view.layoutIfNeeded();
  // Rows: items 0 and 1 (190 of 190 points), item 2 alone (item 3 does not fit beside it), item 3.
  EXPECT_EQ(f.cellFrame(0), QRect(5, 18, 90, 40)) << "centred across the 60-point row";
  EXPECT_EQ(f.cellFrame(1), QRect(100, 8, 90, 60));
  EXPECT_EQ(f.cellFrame(2), QRect(5, 78, 100, 30));
  EXPECT_EQ(f.cellFrame(3), QRect(5, 118, 190, 20));
  EXPECT_EQ(f.view.contentSize(), QSizeF(200, 146));
}

TEST(CollectionView, HorizontalStripPlacesItemsInColumnsAndScrollsSideways) {
  Fixture f(FlowLayout::ScrollDirection::Horizontal, QSize(300, 100), QVector<QSizeF>(20, QSizeF(80, 100)));
  EXPECT_EQ(f.cellFrame(0), QRect(0, 0, 80, 100));
  EXPECT_EQ(f.cellFrame(1), QRect(90, 0, 80, 100));
  EXPECT_EQ(f.view.contentSize(), QSizeF(20 * 80 + 19 * 10, 100));
  EXPECT_EQ(f.view.indexPathsForVisibleItems().size(), 4);
}

TEST(CollectionView, ScrollToItemCentresItClampedToTheContent) {
  Fixture f(FlowLayout::ScrollDirection::Horizontal, QSize(300, 100), QVector<QSizeF>(20, QSizeF(80, 100)));
  struct Case {
    int item;
    double offset;
  };
  for (const Case& c :
       {Case{10, 10 * 90 + 40 - 150}, Case{0, 0}, Case{19, 1790 - 300}, Case{2, 180 + 40 - 150}}) {
    f.view.scrollToItem(IndexPath::forItem(c.item), CollectionView::ScrollPosition::CenteredHorizontally,
                        false);
    EXPECT_EQ(f.view.contentOffset(), QPointF(c.offset, 0)) << c.item;
    ASSERT_NE(f.view.cellForItem(IndexPath::forItem(c.item)), nullptr);
  }
  Fixture v(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), QVector<QSizeF>(50, QSizeF(100, 50)));
  v.view.scrollToItem(IndexPath::forItem(20), CollectionView::ScrollPosition::CenteredVertically, false);
  EXPECT_EQ(v.view.contentOffset(), QPointF(0, 20 * 60 + 25 - 150));
  EXPECT_EQ(v.cellFrame(20).top(), 150 - 25);

  // Asked while off screen, the scroll waits for the view to be shown, and centres the item in the
  // size it is shown at.
  v.view.hide();
  v.view.scrollToItem(IndexPath::forItem(30), CollectionView::ScrollPosition::CenteredVertically, true);
  v.view.resize(100, 200);
  EXPECT_EQ(v.view.contentOffset(), QPointF(0, 20 * 60 + 25 - 150)) << "not scrolled off screen";
  v.view.show();
  EXPECT_EQ(v.view.contentOffset(), QPointF(0, 30 * 60 + 25 - 100));
  EXPECT_EQ(v.cellFrame(30).top(), 100 - 25);
}

TEST(CollectionView, ReusedCellKeepsOnlyWhatTheDataSourceDoesNotSetAgain) {
  TitleCell::created = 0;
  Fixture f(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), QVector<QSizeF>(1000, QSizeF(100, 50)));
  auto* first = static_cast<TitleCell*>(f.view.cellForItem(IndexPath::forItem(0)));
  ASSERT_NE(first, nullptr);
  // One row down: item 0 leaves before item 5 comes in, so item 5 gets item 0's cell.
  f.view.setContentOffset(QPointF(0, 60));
  EXPECT_EQ(f.view.cellForItem(IndexPath::forItem(5)), first);
  EXPECT_EQ(first->reused, 1);
  EXPECT_EQ(first->title->text(), "5") << "set again by the data source";
  EXPECT_EQ(first->backgroundColor(), QColor(Qt::red)) << "left from item 0: the data source does not set it";

  // Scrolling through all 1,000 items makes no more cells than fit on screen at once.
  for (int y = 0; y <= 1000 * 60; y += 37) f.view.setContentOffset(QPointF(0, y));
  EXPECT_LE(TitleCell::created, 7);
  auto* last = static_cast<TitleCell*>(f.view.cellForItem(IndexPath::forItem(999)));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->title->text(), "999");
}

TEST(CollectionView, TapsSelectAndReportThePreviousSelection) {
  Fixture f(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), QVector<QSizeF>(10, QSizeF(100, 50)));
  QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(50, 25));
  QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(50, 65));
  EXPECT_EQ(f.list.events, QStringList({"select 0", "deselect 0", "select 1"}));
  EXPECT_FALSE(f.view.cellForItem(IndexPath::forItem(0))->isSelected());
  EXPECT_TRUE(f.view.cellForItem(IndexPath::forItem(1))->isSelected());
  EXPECT_EQ(f.view.indexPathForSelectedItem(), IndexPath::forItem(1));

  // A click on a cell's subview counts too; a click between items selects nothing.
  f.list.events.clear();
  QTest::mouseClick(f.view.cellForItem(IndexPath::forItem(2))->contentView(), Qt::LeftButton, {},
                    QPoint(5, 5));
  QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(50, 55));
  EXPECT_EQ(f.list.events, QStringList({"deselect 1", "select 2"}));

  f.view.reloadData();
  EXPECT_FALSE(f.view.indexPathForSelectedItem().has_value()) << "reloading clears the selection";
}

// Counts the hide events of the widgets it watches.
struct HideCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    return false;
  }
  int hides = 0;
};

TEST(CollectionView, ReloadAsksTheDataSourceAgain) {
  Fixture f(FlowLayout::ScrollDirection::Vertical, QSize(100, 300), QVector<QSizeF>(10, QSizeF(100, 50)));
  HideCounter counter;
  const QList<CollectionViewCell*> before = f.view.visibleCells();
  for (CollectionViewCell* cell : before) cell->installEventFilter(&counter);
  f.list.sizes[0] = QSizeF(100, 60);
  f.view.reloadData();
  EXPECT_EQ(f.cellFrame(0).height(), 60) << "sizes are asked again";
  EXPECT_EQ(counter.hides, 0) << "the cells handed out again stay on screen through the reload";

  f.view.setContentOffset(QPointF(0, 300));
  f.list.sizes.resize(2);
  f.view.reloadData();
  EXPECT_EQ(f.view.numberOfItems(0), 2);
  EXPECT_EQ(f.view.contentOffset(), QPointF(0, 0)) << "the offset follows the shorter content";
  const QList<CollectionViewCell*> shown = f.view.visibleCells();
  EXPECT_EQ(shown.size(), 2);
  for (CollectionViewCell* cell : f.view.viewport()->findChildren<CollectionViewCell*>())
    EXPECT_EQ(cell->isVisible(), shown.contains(cell)) << "a cell no item took again is hidden";
}

TEST(CollectionView, DragsPanAlongTheListAndAcrossItToTheEnclosingList) {
  StripInList list(20, QSizeF(80, 80), 10);
  Fixture& outer = list.outer;
  CollectionView& strip = list.strip;
  List& stripItems = list.items;

  QWidget* area = strip.viewport();
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(200, 40));
  QTest::mouseMove(area, QPoint(100, 42));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(100, 42));
  EXPECT_EQ(strip.contentOffset(), QPointF(100, 0));
  EXPECT_EQ(outer.view.contentOffset(), QPointF(0, 0));
  EXPECT_TRUE(stripItems.events.isEmpty()) << "a drag is no tap";

  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 60));
  QTest::mouseMove(area, QPoint(102, 10));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(102, 10));
  EXPECT_EQ(strip.contentOffset(), QPointF(100, 0));
  EXPECT_EQ(outer.view.contentOffset(), QPointF(0, 50));
}

// A render of the window (a layer effect, a grab) hands a hidden list its postponed resize with
// the list's updates suspended; the cells it then makes must still be painted once it is shown.
TEST(CollectionView, ListSizedWhileHiddenDuringARenderPaintsEveryCellOnceShown) {
  List items;
  items.sizes = QVector<QSizeF>(4, QSizeF(200, 40));
  QWidget window;
  window.resize(200, 200);
  auto* sheet = new QWidget(&window);
  sheet->hide();
  auto* list = new CollectionView(sheet);
  list->registerCell<TitleCell>("TitleCell");
  list->setDataSource(&items);
  list->setDelegate(&items);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Laid out at its first small size, then made larger while hidden.
  list->layoutIfNeeded();
  sheet->setGeometry(window.rect());
  list->setGeometry(sheet->rect());
  window.grab();
  sheet->show();
  const QList<CollectionViewCell*> cells = list->visibleCells();
  ASSERT_EQ(cells.size(), 4);
  for (CollectionViewCell* cell : cells) EXPECT_TRUE(testenv::showsItsContent(cell));
}

// The vertical wheel scrolls the list of rows wherever the pointer is, also over a strip of
// thumbnails; sideways motion (a horizontal wheel, a touchpad swiped sideways, the wheel turned with
// Shift) moves the strip under the pointer. What the strip cannot use goes on to the list around it.
TEST(CollectionView, WheelScrollsThePageAndSidewaysMotionTheStripUnderThePointer) {
  StripInList list(10, QSizeF(100, 80), 0);  // 1000 points: 700 to scroll
  Fixture& outer = list.outer;
  CollectionView& strip = list.strip;

  struct Case {
    const char* name;
    QPoint pixels;
    QPoint angle;
    Qt::KeyboardModifiers modifiers;
    QPointF strip;
    QPointF outer;
  };
  const Case cases[] = {
      {"wheel down", {}, {0, -120}, Qt::NoModifier, {0, 0}, {0, 60}},
      {"wheel down with Shift", {}, {0, -120}, Qt::ShiftModifier, {60, 0}, {0, 60}},
      {"horizontal wheel", {}, {-240, 0}, Qt::NoModifier, {180, 0}, {0, 60}},
      {"wheel up", {}, {0, 120}, Qt::NoModifier, {180, 0}, {0, 0}},
      {"wheel up with Shift", {}, {0, 120}, Qt::ShiftModifier, {120, 0}, {0, 0}},
      {"touchpad sideways", {-50, -4}, {-100, -8}, Qt::NoModifier, {170, 0}, {0, 0}},
      {"touchpad down, a little sideways", {-3, -40}, {-6, -80}, Qt::NoModifier, {170, 0}, {0, 40}},
      {"wheel with Shift past the end", {}, {0, -1800}, Qt::ShiftModifier, {700, 0}, {0, 40}},
      {"wheel with Shift at the end", {}, {0, -120}, Qt::ShiftModifier, {700, 0}, {0, 40}},
      {"wheel down at the strip's end", {}, {0, -120}, Qt::NoModifier, {700, 0}, {0, 100}},
  };
  for (const Case& c : cases) {
    const QPointF at(150, 40);
    QWheelEvent wheel(at, strip.viewport()->mapToGlobal(at), c.pixels, c.angle, Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip.viewport(), &wheel);
    if (!wheel.isAccepted()) {
      QWheelEvent passedOn(outer.view.viewport()->mapFromGlobal(wheel.globalPosition()),
                           wheel.globalPosition(), c.pixels, c.angle, Qt::NoButton, c.modifiers,
                           Qt::NoScrollPhase, false);
      QApplication::sendEvent(outer.view.viewport(), &passedOn);
    }
    EXPECT_EQ(strip.contentOffset(), c.strip) << c.name;
    EXPECT_EQ(outer.view.contentOffset(), c.outer) << c.name;
  }
}

// Data source and delegate are weak: the view drops a screen that is destroyed first and keeps one
// that is not a QObject.
TEST(CollectionView, DropsADataSourceAndDelegateDestroyedBeforeIt) {
  struct ScreenList : QObject, List {};
  CollectionView view;
  view.registerCell<TitleCell>("TitleCell");
  view.resize(100, 300);
  view.show();
  auto* screen = new ScreenList;
  screen->sizes = QVector<QSizeF>(3, QSizeF(100, 50));
  view.setDataSource(screen);
  view.setDelegate(screen);
  ASSERT_EQ(view.numberOfItems(0), 3);
  ASSERT_EQ(view.visibleCells().size(), 3);

  delete screen;
  EXPECT_EQ(view.dataSource(), nullptr);
  EXPECT_EQ(view.delegate(), nullptr);
  view.reloadData();
  EXPECT_EQ(view.numberOfSections(), 0);
  EXPECT_TRUE(view.visibleCells().isEmpty());
  view.tapItem(IndexPath::forItem(0));
  view.setContentOffset(QPointF(0, 20));
  QCoreApplication::sendPostedEvents();

  List plain;
  plain.sizes = QVector<QSizeF>(2, QSizeF(100, 50));
  view.setDataSource(&plain);
  view.setDelegate(&plain);
  EXPECT_EQ(view.numberOfItems(0), 2);
  view.tapItem(IndexPath::forItem(1));
  EXPECT_EQ(plain.events, QStringList{"select 1"});
}
