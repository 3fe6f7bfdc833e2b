#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <optional>

#include "platform/ui/FlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class CollectionView;
class CollectionViewCell;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSections(CollectionView* collectionView) {
    Q_UNUSED(collectionView);
    return 1;
  }
  virtual int numberOfItems(CollectionView* collectionView, int section) = 0;
  // Return a cell from collectionView->dequeueReusableCell(identifier, indexPath), configured.
  virtual CollectionViewCell* cellForItem(CollectionView* collectionView, const IndexPath& indexPath) = 0;
};

class CollectionViewDelegate {
 public:
  virtual ~CollectionViewDelegate() = default;
  // The item's size; none takes the flow layout's item size.
  virtual std::optional<QSizeF> sizeForItem(CollectionView* collectionView, const IndexPath& indexPath) {
    Q_UNUSED(collectionView);
    Q_UNUSED(indexPath);
    return std::nullopt;
  }
  // The one size of every item of `section`, for a section whose items all share it: the section
  // is then placed without asking each item's size, however long it is. None asks sizeForItem().
  virtual std::optional<QSizeF> sizeForItemsInSection(CollectionView* collectionView, int section) {
    Q_UNUSED(collectionView);
    Q_UNUSED(section);
    return std::nullopt;
  }
  // False keeps a tap on the item from selecting it.
  virtual bool shouldSelectItem(CollectionView* collectionView, const IndexPath& indexPath) {
    Q_UNUSED(collectionView);
    Q_UNUSED(indexPath);
    return true;
  }
  virtual void didSelectItem(CollectionView* collectionView, const IndexPath& indexPath) {
    Q_UNUSED(collectionView);
    Q_UNUSED(indexPath);
  }
  virtual void didDeselectItem(CollectionView* collectionView, const IndexPath& indexPath) {
    Q_UNUSED(collectionView);
    Q_UNUSED(indexPath);
  }
  virtual void willDisplay(CollectionView* collectionView, CollectionViewCell* cell,
                           const IndexPath& indexPath) {
    Q_UNUSED(collectionView);
    Q_UNUSED(cell);
    Q_UNUSED(indexPath);
  }
  virtual void didScroll(CollectionView* collectionView) { Q_UNUSED(collectionView); }
};

// A scrolling collection of cells placed by a flow layout. Only the cells of visible items exist;
// cells that scroll out are kept per reuse identifier and handed out again by
// dequeueReusableCell().
//
// Data source and delegate are weak references (WeakRef): one that is a QObject, a screen or a
// cell, is dropped by the collection view the moment it is destroyed, after which the view shows no
// items and reports to nobody. So a screen never detaches itself from its collection views, in its
// destructor or elsewhere, whichever of the two goes first. One that is not a QObject must outlive
// the view or be replaced before it goes.
class CollectionView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum class ScrollPosition { CenteredHorizontally, CenteredVertically, Left, Top, Right, Bottom };

  explicit CollectionView(QWidget* parent = nullptr);
  ~CollectionView() override;

  FlowLayout& collectionViewLayout() { return layout_; }
  CollectionViewDataSource* dataSource() const { return dataSource_.get(); }
  void setDataSource(CollectionViewDataSource* dataSource);
  CollectionViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(CollectionViewDelegate* delegate);

  // Registers how cells of `identifier` are made.
  void registerCell(const QString& identifier, std::function<CollectionViewCell*()> factory);
  template <typename Cell>
  void registerCell(const QString& identifier) {
    registerCell(identifier, [] { return new Cell; });
  }
  // A reused cell of `identifier` (after its prepareForReuse()) or a new one. An unregistered
  // identifier is a programming fault.
  CollectionViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);

  // Asks the data source again for everything; happens at the next layout (or at once when the
  // view is queried).
  void reloadData();
  // Lays out now if anything is pending.
  void layoutIfNeeded();

  int numberOfSections();
  int numberOfItems(int section);
  // The visible cell of `indexPath`, or null.
  CollectionViewCell* cellForItem(const IndexPath& indexPath);
  QList<CollectionViewCell*> visibleCells();
  QList<IndexPath> indexPathsForVisibleItems();
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
  // The item under `point` in content coordinates.
  std::optional<IndexPath> indexPathForItem(const QPointF& point);
  // The item's frame in content coordinates (null when it does not exist).
  QRectF layoutFrame(const IndexPath& indexPath);

  // The size of the visible area, also before a hidden view got its resize event.
  QSize boundsSize() const;
  QPointF contentOffset() const;
  void setContentOffset(const QPointF& offset, bool animated = false);
  // The size of the whole content: every item is laid out for it (a section of one size at once,
  // whatever its length). Scrolling needs only the items it shows, and estimates the rest until
  // they are laid out.
  QSizeF contentSize();
  // Off screen, the scroll waits until the view is shown (see pendingScroll_).
  void scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated);
  // Scrolls the least that shows the cell holding `descendant` (a widget inside one of the cells).
  void ensureWidgetVisible(QWidget* descendant);

  // Selection (single). Programmatic changes do not call the delegate. A list that allows selection
  // is clickable: its cells show the hover look and the pointing hand, and it is a stop of the Tab
  // key, on which the arrow keys move the focused cell and Return or Space taps it.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows);
  std::optional<IndexPath> indexPathForSelectedItem() const { return selected_; }
  void selectItem(const std::optional<IndexPath>& indexPath, bool animated = false);
  void deselectItem(const IndexPath& indexPath, bool animated = false);
  // What a tap on the item does: select it and tell the delegate.
  void tapItem(const IndexPath& indexPath);

  // The item the keyboard acts on while the list has the focus, and its cell while it is shown.
  std::optional<IndexPath> keyboardFocusItem() const { return keyboardItem_; }
  CollectionViewCell* keyboardFocusCell();

  std::optional<QColor> backgroundColor() const { return background_; }
  void setBackgroundColor(std::optional<QColor> color);
  void setShowsScrollIndicators(bool shows);

 signals:
  void didScroll();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setNeedsLayout();
  void relayout();
  void updateVisibleCells();
  void updateScrollBars();
  // An item's size, from the delegate or else the layout's item size; the layout asks it once per
  // layout.
  QSizeF sizeOf(const IndexPath& indexPath);
  // Lays out more items (through the far edge of `rect`, or through `indexPath`) and keeps the
  // scroll range in step with what the layout then knows.
  void layOutThrough(const QRectF& rect);
  void layOutThrough(const IndexPath& indexPath);
  void layOutAll();
  void followContentSize(const QSizeF& before);
  // Puts `cell` in the reuse pool; hidden unless `hide` is false (a reload's, see reloaded_).
  void enqueue(CollectionViewCell* cell, bool hide = true);
  void hideCellsNotReused();
  QRectF visibleRect() const;
  QPointF clampedOffset(const QPointF& offset);
  // The item the arrow `key` leads to from `from`, if any.
  std::optional<IndexPath> neighbour(const IndexPath& from, int key);
  std::optional<IndexPath> placedNeighbour(const IndexPath& from, int key) const;
  // Scrolls the least that shows the whole item (as much as fits).
  void reveal(const IndexPath& indexPath);
  void setHoveredCell(CollectionViewCell* cell);

  FlowLayout layout_;
  WeakRef<CollectionViewDataSource> dataSource_;
  WeakRef<CollectionViewDelegate> delegate_;
  QHash<QString, std::function<CollectionViewCell*()>> factories_;
  QHash<QString, QList<CollectionViewCell*>> reusePool_;
  QHash<IndexPath, CollectionViewCell*> visible_;
  // The cells a reload took back while they were on screen: in the reuse pool but still shown, so
  // that the ones handed out again are not hidden and shown in between (each a pass over the cell's
  // widgets); the rest are hidden once the visible items have their cells.
  QList<QPointer<CollectionViewCell>> reloaded_;
  // A scroll to an item asked for while the view was off screen: carried out when it is shown,
  // at the size it is shown at, rather than laying the items out now for a size it may not keep.
  struct PendingScroll {
    IndexPath indexPath;
    ScrollPosition position;
  };
  std::optional<PendingScroll> pendingScroll_;
  QVector<int> counts_;
  bool needsReload_ = true;
  bool needsLayout_ = true;
  bool layoutPosted_ = false;
  bool inLayout_ = false;
  QSize laidOutFor_;
  std::optional<IndexPath> selected_;
  bool allowsSelection_ = true;
  std::optional<QColor> background_;
  QPointer<QVariantAnimation> scrollAnimation_;
  // Press tracking: a press that moves beyond a few points pans instead of selecting.
  std::optional<QPoint> pressAt_;
  QPointF pressOffset_;
  bool panning_ = false;
  QPointer<CollectionView> panTarget_;
  QPointF panTargetOffset_;
  QPointer<CollectionViewCell> highlighted_;
  QPointer<CollectionViewCell> hovered_;
  std::optional<IndexPath> keyboardItem_;
};

}  // namespace platform
