#pragma once

#include <QWidget>
#include <optional>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

namespace platform {

class TableView;

// A row of a table view; rows are full-width collection cells with the same reuse rules. A row
// greys while it is pressed.
class TableViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  using CollectionViewCell::CollectionViewCell;
  void setHighlighted(bool highlighted) override;

 protected:
  void paintContent(QPainter& painter) override;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSections(TableView* tableView) {
    Q_UNUSED(tableView);
    return 1;
  }
  virtual int numberOfRows(TableView* tableView, int section) = 0;
  // Return a cell from tableView->dequeueReusableCell(identifier, indexPath), configured.
  virtual TableViewCell* cellForRow(TableView* tableView, const IndexPath& indexPath) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  // None: the table's rowHeight().
  virtual std::optional<double> heightForRow(TableView* tableView, const IndexPath& indexPath) {
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return std::nullopt;
  }
  // None or 0: no footer.
  virtual std::optional<double> heightForFooter(TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return std::nullopt;
  }
  // A new widget for the section's footer; the table owns it.
  virtual QWidget* viewForFooter(TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return nullptr;
  }
  virtual void willDisplay(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath) {
    Q_UNUSED(tableView);
    Q_UNUSED(cell);
    Q_UNUSED(indexPath);
  }
  virtual void didSelectRow(TableView* tableView, const IndexPath& indexPath) {
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
  }
};

// A vertical list of full-width rows with per-row heights and section footers, built on the
// collection view (its cells are reused the same way).
class TableView : public QWidget {
  Q_OBJECT
 public:
  explicit TableView(QWidget* parent = nullptr);
  ~TableView() override;

  TableViewDataSource* dataSource() const { return dataSource_; }
  void setDataSource(TableViewDataSource* dataSource);
  TableViewDelegate* delegate() const { return delegate_; }
  void setDelegate(TableViewDelegate* delegate);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);

  void registerCell(const QString& identifier, std::function<TableViewCell*()> factory);
  template <typename Cell>
  void registerCell(const QString& identifier) {
    registerCell(identifier, [] { return new Cell; });
  }
  TableViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);

  void reloadData();
  int numberOfRows(int section);
  TableViewCell* cellForRow(const IndexPath& indexPath);
  QList<TableViewCell*> visibleCells();
  // The footer widget of `section` while it is shown.
  QWidget* footerView(int section);
  // The row's frame in content coordinates.
  QRectF rectForRow(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForSelectedRow() const;
  void scrollToRow(const IndexPath& indexPath, CollectionView::ScrollPosition position, bool animated);

  CollectionView* collectionView() const { return collection_; }
  void setBackgroundColor(std::optional<QColor> color) { collection_->setBackgroundColor(color); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Adapter;
  friend class Adapter;

  CollectionView* collection_;
  std::unique_ptr<Adapter> adapter_;
  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  double rowHeight_ = 44;
};

}  // namespace platform
