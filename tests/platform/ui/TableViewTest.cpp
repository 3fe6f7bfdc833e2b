/*
 * Tests TableView through one Rows object that is both its data source and its delegate. It checks
 * how row heights stack, how the footer follows the rows, when willDisplay arrives and what a tap
 * selects. Table registers the "Row" cell, wires Rows in and shows a 320x400 view. Tests change
 * Rows' fields and call reloadData to re-lay the table.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

// Row 1 is 100 high and the others 70. The footer height can be changed, and 0 must remove the
// footer. Rows that were displayed or selected are recorded in order.
class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
 public:
  int numberOfRows(TableView*, int) override { return rows; }
  TableViewCell* cellForRow(TableView* table, const IndexPath& ip) override {
    return table->dequeueReusableCell("Row", ip);
  }
  std::optional<double> heightForRow(TableView*, const IndexPath& ip) override {
    return ip.row() == 1 ? 100 : 70;
  }
  std::optional<double> heightForFooter(TableView*, int) override { return footerHeight; }
  // Returns a new Label on each call.
  QWidget* viewForFooter(TableView*, int) override { return new platform::Label("footer"); }
  void willDisplay(TableView*, TableViewCell*, const IndexPath& ip) override { displayed << ip.row(); }
  void didSelectRow(TableView*, const IndexPath& ip) override { selected << ip.row(); }
  int rows = 3;
  double footerHeight = 40;
  QList<int> displayed;
  QList<int> selected;
};

// `rows` is declared before `view`, so the view is destroyed first and never outlives its data
// source and delegate.
struct Table {
  Table() {
    view.registerCell<TableViewCell>("Row");
    view.setDataSource(&rows);
    view.setDelegate(&rows);
    view.resize(320, 400);
    view.show();
  }
  Rows rows;
  TableView view;
};

}  // namespace

TEST(TableView, RowsTakeTheirHeightsAndTheFooterFollowsThem) {
  Table t;
  ASSERT_NE(t.view.cellForRow(IndexPath::forRow(2)), nullptr);
  EXPECT_EQ(t.view.cellForRow(IndexPath::forRow(0))->geometry(), QRect(0, 0, 320, 70));
  // Rows stack from the top: 0-70, 70-170 and 170-240, so the 40-high footer sits at 240 and the
  // content is 280 high.
  EXPECT_EQ(t.view.cellForRow(IndexPath::forRow(1))->geometry(), QRect(0, 70, 320, 100));
  EXPECT_EQ(t.view.cellForRow(IndexPath::forRow(2))->geometry(), QRect(0, 170, 320, 70));
  QWidget* footer = t.view.footerView(0);
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->mapTo(&t.view, QPoint(0, 0)), QPoint(0, 240));
  EXPECT_EQ(footer->size(), QSize(320, 40));
  EXPECT_EQ(t.view.collectionView()->contentSize(), QSizeF(320, 280));
  EXPECT_EQ(t.view.visibleCells().size(), 3) << "the footer is no row";

  // A footer height of 0 removes the footer and the content shrinks to the rows' 240.
  t.rows.footerHeight = 0;
  t.view.reloadData();
  EXPECT_EQ(t.view.footerView(0), nullptr);
  EXPECT_EQ(t.view.collectionView()->contentSize(), QSizeF(320, 240));
}

TEST(TableView, WillDisplayComesOncePerRowAsItAppears) {
  Table t;
  t.rows.rows = 30;
  t.rows.displayed.clear();
  t.view.reloadData();
  t.view.collectionView()->layoutIfNeeded();
  const QList<int> first = t.rows.displayed;
  // Row 5 starts at 380, inside the 400-high view; row 6 would start at 450.
  EXPECT_EQ(first, QList<int>({0, 1, 2, 3, 4, 5}));  // 70 + 100 + 4 * 70 > 400
  t.view.scrollToRow(IndexPath::forRow(29), platform::CollectionView::ScrollPosition::Bottom, false);
  EXPECT_EQ(t.rows.displayed.last(), 29);
  // Scrolling to the end reaches row 29 and announces it only once.
  EXPECT_EQ(t.rows.displayed.count(29), 1);
}

TEST(TableView, TappingARowSelectsItATapOnTheFooterDoesNothing) {
  Table t;
  QWidget* viewport = t.view.collectionView()->viewport();
  // y 100 falls in row 1 (70-170); y 250 falls in the footer (240-280).
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, 250));
  EXPECT_EQ(t.rows.selected, QList<int>({1}));
  EXPECT_EQ(t.view.indexPathForSelectedRow(), IndexPath::forRow(1)) << "a footer is not selectable";
}
