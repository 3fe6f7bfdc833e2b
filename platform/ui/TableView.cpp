/*
 * Builds a table on top of a CollectionView. The nested Adapter serves as the collection view's
 * data source and delegate, forwarding to the table's own data source and delegate. Each section
 * becomes its rows followed by one extra footer item when the delegate gives that footer a
 * positive height; a FooterCell hosts the footer widget. The table's public queries work in row
 * terms and leave footer items out. Zero line and inter-item spacing makes rows stack edge to
 * edge.
 */
#include "platform/ui/TableView.h"

#include <QPainter>
#include <QPointer>

#include "platform/ui/Palette.h"

namespace platform {

namespace {

const char* const kFooterIdentifier = "TableView.Footer";

// The cell that carries a section footer: the delegate's footer widget fills it.
class FooterCell : public CollectionViewCell {
 public:
  void setFooter(QWidget* footer) {
    // Setting the same widget again must not reach `delete`, which would destroy the footer being
    // set. Otherwise the cell deletes its old footer and takes over the new one.
    if (footer_ == footer) return;
    delete footer_;
    footer_ = footer;
    if (footer_) {
      footer_->setParent(contentView());
      footer_->setGeometry(contentView()->rect());
      footer_->show();
    }
  }
  QWidget* footer() const { return footer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    CollectionViewCell::resizeEvent(event);
    // Keeps the footer filling the content view as the cell's size changes.
    if (footer_) footer_->setGeometry(contentView()->rect());
  }

 private:
  QPointer<QWidget> footer_;
};

}  // namespace

// Presents the table's rows and footers to the collection view: in each section, the rows, then
// one more item for the footer when the section has one.
class TableView::Adapter : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  explicit Adapter(TableView* table) : table_(table) {}

  bool hasFooter(int section) const {
    // A footer exists only for a positive height; no answer or 0 means none.
    return table_->delegate_ && table_->delegate_->heightForFooter(table_, section).value_or(0) > 0;
  }
  bool isFooter(const IndexPath& ip) const {
    // The footer is the item just past the rows: with 3 rows, items 0 to 2 are rows and item 3 is
    // the footer.
    return table_->dataSource_ && ip.item == table_->dataSource_->numberOfRows(table_, ip.section);
  }

  int numberOfSections(CollectionView*) override {
    return table_->dataSource_ ? table_->dataSource_->numberOfSections(table_) : 0;
  }
  int numberOfItems(CollectionView*, int section) override {
    return table_->dataSource_->numberOfRows(table_, section) + (hasFooter(section) ? 1 : 0);
  }
  CollectionViewCell* cellForItem(CollectionView* cv, const IndexPath& ip) override {
    if (isFooter(ip)) {
      // The constructor registers this identifier with FooterCell, which the `static_cast` relies
      // on.
      auto* cell = static_cast<FooterCell*>(cv->dequeueReusableCell(kFooterIdentifier, ip));
      // The delegate is asked for a footer widget each time the footer cell is dequeued, and
      // `setFooter` deletes any different widget the reused cell held.
      cell->setFooter(table_->delegate_->viewForFooter(table_, ip.section));
      return cell;
    }
    return table_->dataSource_->cellForRow(table_, ip);
  }
  std::optional<QSizeF> sizeForItem(CollectionView* cv, const IndexPath& ip) override {
    const double width = cv->boundsSize().width();
    if (isFooter(ip))
      return QSizeF(width, table_->delegate_->heightForFooter(table_, ip.section).value_or(0));
    std::optional<double> height;
    if (table_->delegate_) height = table_->delegate_->heightForRow(table_, ip);
    // Rows are full-width. Without a delegate answer, the height falls back to `rowHeight_`, e.g.
    // (width, 44) for a row height of 44.
    return QSizeF(width, height.value_or(table_->rowHeight_));
  }
  void willDisplay(CollectionView*, CollectionViewCell* cell, const IndexPath& ip) override {
    if (isFooter(ip) || !table_->delegate_) return;
    table_->delegate_->willDisplay(table_, static_cast<TableViewCell*>(cell), ip);
  }
  // Footers never become selected.
  bool shouldSelectItem(CollectionView*, const IndexPath& ip) override { return !isFooter(ip); }
  void didSelectItem(CollectionView*, const IndexPath& ip) override {
    if (table_->delegate_) table_->delegate_->didSelectRow(table_, ip);
  }

 private:
  TableView* table_;
};

void TableViewCell::setHighlighted(bool highlighted) {
  CollectionViewCell::setHighlighted(highlighted);
  update();
}

void TableViewCell::paintContent(QPainter& painter) {
  if (isHighlighted()) painter.fillRect(rect(), Palette::separator());
}

TableView::TableView(QWidget* parent)
    : QWidget(parent), collection_(new CollectionView(this)), adapter_(std::make_unique<Adapter>(this)) {
  collection_->collectionViewLayout().setMinimumLineSpacing(0);
  collection_->collectionViewLayout().setMinimumInteritemSpacing(0);
  collection_->registerCell<FooterCell>(kFooterIdentifier);
  collection_->setDataSource(adapter_.get());
  collection_->setDelegate(adapter_.get());
}

// Deleting `collection_` here keeps the adapter alive while the collection view is torn down.
// Otherwise the QWidget base would delete it only after the `adapter_` member was already
// destroyed.
TableView::~TableView() {
  // The collection view must stop asking the adapter before it goes.
  delete collection_;
}

void TableView::setDataSource(TableViewDataSource* dataSource) {
  dataSource_ = dataSource;
  // Reloading makes the collection view query the new source at once.
  reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
  delegate_ = delegate;
  reloadData();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  collection_->collectionViewLayout().setItemSize(QSizeF(width(), height));
}

void TableView::registerCell(const QString& identifier, std::function<TableViewCell*()> factory) {
  collection_->registerCell(identifier, [factory] { return static_cast<CollectionViewCell*>(factory()); });
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier, const IndexPath& indexPath) {
  return static_cast<TableViewCell*>(collection_->dequeueReusableCell(identifier, indexPath));
}

void TableView::reloadData() { collection_->reloadData(); }

int TableView::numberOfRows(int section) {
  // Sections outside the collection view's current count report 0 rows.
  return dataSource_ && section >= 0 && section < collection_->numberOfSections()
             ? dataSource_->numberOfRows(this, section)
             : 0;
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) {
  // Indexes at or beyond the row count, including the footer's, give nullptr.
  if (indexPath.item >= numberOfRows(indexPath.section)) return nullptr;
  return static_cast<TableViewCell*>(collection_->cellForItem(indexPath));
}

QList<TableViewCell*> TableView::visibleCells() {
  QList<TableViewCell*> cells;
  for (const IndexPath& ip : collection_->indexPathsForVisibleItems())
    if (!adapter_->isFooter(ip)) cells.append(static_cast<TableViewCell*>(collection_->cellForItem(ip)));
  return cells;
}

QWidget* TableView::footerView(int section) {
  // The footer sits at item index numberOfRows. The dynamic_cast yields null when that item is not
  // a footer cell, or when the collection view gives no cell there.
  const IndexPath ip{section, numberOfRows(section)};
  auto* cell = dynamic_cast<FooterCell*>(collection_->cellForItem(ip));
  return cell ? cell->footer() : nullptr;
}

QRectF TableView::rectForRow(const IndexPath& indexPath) { return collection_->layoutFrame(indexPath); }

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  return collection_->indexPathForSelectedItem();
}

void TableView::scrollToRow(const IndexPath& indexPath, CollectionView::ScrollPosition position,
                            bool animated) {
  collection_->scrollToItem(indexPath, position, animated);
}

void TableView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The collection view always fills the whole table.
  collection_->setGeometry(rect());
}

}  // namespace platform
