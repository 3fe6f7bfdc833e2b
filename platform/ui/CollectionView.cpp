/*
 * Scrolling collection of cells placed by a flow layout; cells come from a data source and item
 * sizes from an optional delegate. Changes only mark the view dirty and post one LayoutRequest.
 * relayout() then recounts the items, restarts the layout, places items only through the visible
 * end, sets the scroll ranges and shows the cells. Placement is lazy: hit tests, frames, keyboard
 * neighbours and contentSize() extend it only as far as they need. Cells leaving sight go to
 * per-identifier reuse pools, while presses, drags, the wheel and the arrow keys drive the offset,
 * highlight, hover, selection and a keyboard item.
 */
#include "platform/ui/CollectionView.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/ui/Animations.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/HoverHighlight.h"

namespace platform {

namespace {
// A press must move more than 6 pixels in Manhattan distance before it pans; moving 4 right and 3
// down gives 7 and starts a pan. Smaller moves still end as a tap.
constexpr int kPanThreshold = 6;
constexpr int kScrollAnimationMs = 300;

// Each edge is rounded on its own after the offset is taken off, so neighbouring items share a
// pixel edge. For example, a frame from 10.4 to 20.6 becomes 10..21, and the next frame, starting
// at 20.6, begins at 21.
QRect pixelFrame(const QRectF& frame, const QPointF& offset) {
  const int left = int(std::lround(frame.left() - offset.x()));
  const int top = int(std::lround(frame.top() - offset.y()));
  const int right = int(std::lround(frame.right() - offset.x()));
  const int bottom = int(std::lround(frame.bottom() - offset.y()));
  return QRect(left, top, right - left, bottom - top);
}
}  // namespace

CollectionView::CollectionView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setShowsScrollIndicators(false);
  setFocusPolicy(Qt::TabFocus);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  // Any change to a layout setting schedules a new layout.
  layout_.setInvalidationHandler([this] { setNeedsLayout(); });
}

CollectionView::~CollectionView() = default;

// A new data source drops the selection and rebuilds everything on the next layout.
void CollectionView::setDataSource(CollectionViewDataSource* dataSource) {
  dataSource_ = dataSource;
  reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
  delegate_ = delegate;
  // Item sizes come from the delegate, so they must be asked again.
  setNeedsLayout();
}

void CollectionView::registerCell(const QString& identifier, std::function<CollectionViewCell*()> factory) {
  // Registering an identifier again replaces its factory; cells already pooled stay.
  factories_[identifier] = std::move(factory);
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier,
                                                        const IndexPath& indexPath) {
  Q_UNUSED(indexPath);
  // The most recently pooled cell is reused first. A pooled cell is already a child of the
  // viewport and already watched for enter and leave.
  QList<CollectionViewCell*>& pool = reusePool_[identifier];
  if (!pool.isEmpty()) {
    CollectionViewCell* cell = pool.takeLast();
    cell->prepareForReuse();
    return cell;
  }
  const auto factory = factories_.find(identifier);
  // An unregistered identifier aborts the program.
  if (factory == factories_.end())
    qFatal("CollectionView: no cell registered for the reuse identifier \"%s\"", qPrintable(identifier));
  CollectionViewCell* cell = (*factory)();
  // Recorded so that enqueue() returns the cell to this identifier's pool.
  cell->reuseIdentifier_ = identifier;
  cell->setParent(viewport());
  cell->installEventFilter(this);  // the pointer entering and leaving it
  return cell;
}

void CollectionView::reloadData() {
  needsReload_ = true;
  // Any selection goes, because index paths may now point at other items.
  selectItem(std::nullopt);
  setNeedsLayout();
}

void CollectionView::setNeedsLayout() {
  needsLayout_ = true;
  // Many calls before the event arrives post only one LayoutRequest.
  if (!layoutPosted_) {
    layoutPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
  }
}

void CollectionView::layoutIfNeeded() {
  // A changed bounds size also forces a layout, even when nothing was marked.
  if (needsLayout_ || needsReload_ || laidOutFor_ != boundsSize()) relayout();
}

bool CollectionView::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // Cleared first, so that anything asking for a layout from now on posts a new request.
    layoutPosted_ = false;
    layoutIfNeeded();
  }
  return QAbstractScrollArea::event(event);
}

void CollectionView::relayout() {
  // Guards against re-entry from scroll-bar changes made while laying out.
  if (inLayout_) return;
  inLayout_ = true;
  if (needsReload_) {
    needsReload_ = false;
    for (CollectionViewCell* cell : visible_) {
      // Pooled without being hidden: old cells stay on screen during the reload. The ones the data
      // source does not hand out again are hidden afterwards by hideCellsNotReused().
      enqueue(cell, false);
      reloaded_.append(cell);
    }
    visible_.clear();
  }
  // A layout starts over after a reload, a change of the view's size (item sizes often depend on
  // it) or of a layout setting: sizes are asked again, as their items are laid out.
  counts_.clear();
  // Negative counts from the data source are treated as zero.
  const int sections = dataSource_ ? std::max(0, dataSource_->numberOfSections(this)) : 0;
  for (int section = 0; section < sections; ++section)
    counts_.append(std::max(0, dataSource_->numberOfItems(this, section)));
  layout_.begin(
      counts_, boundsSize(), [this](const IndexPath& indexPath) { return sizeOf(indexPath); },
      [this](int section) {
        return delegate_ ? delegate_->sizeForItemsInSection(this, section) : std::nullopt;
      });
  // Through what the current offset shows, so that the scroll range keeps that offset.
  layout_.placeThrough(layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical
                           ? visibleRect().bottom()
                           : visibleRect().right());
  // Records the size this layout was made for, so layoutIfNeeded() notices a resize.
  laidOutFor_ = boundsSize();
  needsLayout_ = false;
  updateScrollBars();
  // Cleared before updateVisibleCells(), which returns at once while the flag is set.
  inLayout_ = false;
  updateVisibleCells();
  hideCellsNotReused();
}

void CollectionView::hideCellsNotReused() {
  if (reloaded_.isEmpty()) return;
  const QList<CollectionViewCell*> shown = visible_.values();
  // The QPointer skips cells deleted meanwhile; exchange empties the list for the next reload.
  for (const QPointer<CollectionViewCell>& cell : std::exchange(reloaded_, {}))
    if (cell && !shown.contains(cell.data())) cell->hide();
}

QSizeF CollectionView::sizeOf(const IndexPath& indexPath) {
  // The delegate's size wins; nullopt or no delegate falls back to the layout's common item size.
  if (delegate_)
    if (const std::optional<QSizeF> size = delegate_->sizeForItem(this, indexPath)) return *size;
  return layout_.itemSize();
}

void CollectionView::followContentSize(const QSizeF& before) {
  // The scroll ranges only need updating when lazy placement made the content grow or shrink.
  if (layout_.contentSize() == before) return;
  // A range that shrinks moves the offset, which must not re-enter the cell update under way.
  const bool wasInLayout = inLayout_;
  inLayout_ = true;
  updateScrollBars();
  inLayout_ = wasInLayout;
}

void CollectionView::layOutThrough(const QRectF& rect) {
  const QSizeF before = layout_.contentSize();
  layout_.placeThrough(layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical ? rect.bottom()
                                                                                          : rect.right());
  followContentSize(before);
}

void CollectionView::layOutThrough(const IndexPath& indexPath) {
  const QSizeF before = layout_.contentSize();
  layout_.placeThrough(indexPath);
  followContentSize(before);
}

void CollectionView::layOutAll() {
  const QSizeF before = layout_.contentSize();
  layout_.placeAll();
  followContentSize(before);
}

void CollectionView::updateScrollBars() {
  const QSizeF content = layout_.contentSize();
  const QSize view = boundsSize();
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  // Arrow clicks on a scroll bar move 20 pixels, and a page moves one view size.
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  // Setting a smaller range clamps the value, which scrolls through scrollContentsBy().
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.width())) - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(content.height())) - view.height()));
}

QRectF CollectionView::visibleRect() const { return QRectF(contentOffset(), QSizeF(boundsSize())); }

void CollectionView::updateVisibleCells() {
  // During relayout() this waits until the layout is done; without a data source there are no
  // cells to show.
  if (inLayout_ || !dataSource_) return;
  layOutThrough(visibleRect());
  const QPointF offset = contentOffset();
  QVector<FlowLayout::Item> items;
  for (int p : layout_.itemsIn(visibleRect())) items.append(layout_.item(p));
  QSet<IndexPath> wanted;
  for (const FlowLayout::Item& item : items) wanted.insert(item.indexPath);
  // Cells whose items left the visible rect go back to their pools.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!wanted.contains(it.key())) {
      enqueue(it.value());
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (const FlowLayout::Item& item : items) {
    CollectionViewCell* cell = visible_.value(item.indexPath);
    const bool appearing = !cell;
    if (appearing) {
      cell = dataSource_->cellForItem(this, item.indexPath);
      // A null cell leaves the item empty and is asked for again on the next update.
      if (!cell) continue;
      if (cell->parentWidget() != viewport()) cell->setParent(viewport());
      visible_.insert(item.indexPath, cell);
      const bool selected = selected_ && *selected_ == item.indexPath;
      // Selection is set only on cells coming into view; visible cells are kept in step by
      // selectItem().
      if (cell->isSelected() != selected) cell->setSelected(selected);
    }
    // Every visible cell is placed again each time, since its frame relative to the viewport moves
    // with the offset.
    cell->setGeometry(pixelFrame(item.frame, offset));
    if (appearing) {
      // The delegate sees the cell after it is placed and before it is shown.
      if (delegate_) delegate_->willDisplay(this, cell, item.indexPath);
      cell->show();
    }
  }
  // The focused item's cell may have come, gone or changed.
  if (hasFocus()) FocusRing::refresh();
}

void CollectionView::enqueue(CollectionViewCell* cell, bool hide) {
  if (!cell) return;
  if (hide) cell->hide();
  // A reused cell must not keep the pressed or hover look of its last item.
  if (cell->isHighlighted()) cell->setHighlighted(false);
  if (cell == hovered_) setHoveredCell(nullptr);
  reusePool_[cell->reuseIdentifier()].append(cell);
}

int CollectionView::numberOfSections() {
  layoutIfNeeded();
  // Every query below first brings the layout up to date, so the answers follow the data source
  // even before the posted layout runs.
  return counts_.size();
}

int CollectionView::numberOfItems(int section) {
  layoutIfNeeded();
  return section >= 0 && section < counts_.size() ? counts_[section] : 0;
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& indexPath) {
  layoutIfNeeded();
  return visible_.value(indexPath);
}

QList<CollectionViewCell*> CollectionView::visibleCells() {
  layoutIfNeeded();
  return visible_.values();
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() {
  layoutIfNeeded();
  QList<IndexPath> paths = visible_.keys();
  // Sorted so that callers get index-path order whatever order the container keeps.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
  // Only visible cells have index paths here; a pooled cell gives nullopt.
  for (auto it = visible_.begin(); it != visible_.end(); ++it)
    if (it.value() == cell) return it.key();
  return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItem(const QPointF& point) {
  layoutIfNeeded();
  // A tiny rect at a content-coordinate point places items through it and finds the ones that may
  // hold it; contains() then confirms the hit.
  layOutThrough(QRectF(point, QSizeF(0.01, 0.01)));
  for (int p : layout_.itemsIn(QRectF(point, QSizeF(0.01, 0.01)))) {
    const FlowLayout::Item item = layout_.item(p);
    if (item.frame.contains(point)) return item.indexPath;
  }
  return std::nullopt;
}

QRectF CollectionView::layoutFrame(const IndexPath& indexPath) {
  layoutIfNeeded();
  layOutThrough(indexPath);
  const int p = layout_.position(indexPath);
  // A null rect means the item is not in the layout, for example an index path beyond the counts.
  return p < 0 ? QRectF() : layout_.item(p).frame;
}

QSize CollectionView::boundsSize() const {
  // Without scroll bars the viewport fills the area inside the frame and the viewport margins;
  // that size is known as soon as the view is resized, while the viewport's own resize waits until
  // the view is shown. It is worked out here rather than by maximumViewportSize(), which asks both
  // scroll bars for their size hints through the style: delegates ask for this size once per item.
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
      verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
    const QMargins margins = viewportMargins();
    const int frame = 2 * frameWidth();
    // For example, a 320×480 view with a frame width of 1 and no margins gives 318×478.
    return size() - QSize(frame + margins.left() + margins.right(), frame + margins.top() + margins.bottom());
  }
  return viewport()->size();
}

QPointF CollectionView::contentOffset() const {
  return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF CollectionView::clampedOffset(const QPointF& offset) {
  // Rounds to whole pixels and keeps the offset within the scroll-bar ranges, so an offset past
  // the end stops at the end.
  return QPointF(std::clamp(int(std::lround(offset.x())), 0, horizontalScrollBar()->maximum()),
                 std::clamp(int(std::lround(offset.y())), 0, verticalScrollBar()->maximum()));
}

void CollectionView::setContentOffset(const QPointF& offset, bool animated) {
  // An explicit offset cancels a scrollToItem() still waiting for the view to be shown.
  pendingScroll_.reset();
  layoutIfNeeded();
  if (scrollAnimation_) scrollAnimation_->stop();
  const QPointF target = clampedOffset(offset);
  auto apply = [this](const QPointF& p) {
    horizontalScrollBar()->setValue(int(std::lround(p.x())));
    verticalScrollBar()->setValue(int(std::lround(p.y())));
  };
  // The offset jumps when no animation is asked for, when it would not move, or when the view is
  // hidden.
  if (!animated || target == contentOffset() || !isVisible()) {
    apply(target);
    return;
  }
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(contentOffset());
  animation->setEndValue(target);
  animation->setDuration(kScrollAnimationMs);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  // Each animation step sets the scroll bars, which scroll through scrollContentsBy(), so cells
  // follow frame by frame.
  connect(animation, &QVariantAnimation::valueChanged, this,
          [apply](const QVariant& v) { apply(v.toPointF()); });
  scrollAnimation_ = animation;
  startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
}

QSizeF CollectionView::contentSize() {
  layoutIfNeeded();
  // Places every item, which asks the size of each one.
  layOutAll();
  return layout_.contentSize();
}

void CollectionView::scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated) {
  // Stored and run without animation by showEvent(); a later scrollToItem() while still hidden
  // replaces it.
  if (!isVisible()) {
    pendingScroll_ = PendingScroll{indexPath, position};
    return;
  }
  const QRectF frame = layoutFrame(indexPath);
  if (frame.isNull()) return;
  const QSizeF view = boundsSize();
  QPointF offset = contentOffset();
  // Each position moves one axis only. For example, with a frame centred at y = 500 and a view 300
  // high, CenteredVertically asks for y = 350, which setContentOffset() then clamps.
  switch (position) {
    case ScrollPosition::CenteredHorizontally:
      offset.setX(frame.center().x() - view.width() / 2);
      break;
    case ScrollPosition::CenteredVertically:
      offset.setY(frame.center().y() - view.height() / 2);
      break;
    case ScrollPosition::Left:
      offset.setX(frame.left());
      break;
    case ScrollPosition::Right:
      offset.setX(frame.right() - view.width());
      break;
    case ScrollPosition::Top:
      offset.setY(frame.top());
      break;
    case ScrollPosition::Bottom:
      offset.setY(frame.bottom() - view.height());
      break;
  }
  setContentOffset(offset, animated);
}

void CollectionView::selectItem(const std::optional<IndexPath>& indexPath, bool animated) {
  Q_UNUSED(animated);
  // Only visible cells change now; others pick up the selection as they appear.
  if (selected_)
    if (CollectionViewCell* old = visible_.value(*selected_)) old->setSelected(false);
  selected_ = indexPath;
  if (selected_)
    if (CollectionViewCell* cell = visible_.value(*selected_)) cell->setSelected(true);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool animated) {
  if (selected_ == indexPath) selectItem(std::nullopt, animated);
}

void CollectionView::tapItem(const IndexPath& indexPath) {
  if (!allowsSelection_) return;
  layoutIfNeeded();
  layOutThrough(indexPath);
  if (layout_.position(indexPath) < 0) return;
  // The delegate can veto a tap before anything changes.
  if (delegate_ && !delegate_->shouldSelectItem(this, indexPath)) return;
  const std::optional<IndexPath> previous = selected_;
  selectItem(indexPath);
  // Tapping the selected item again calls didSelectItem once more with no didDeselectItem.
  if (previous && *previous != indexPath && delegate_) delegate_->didDeselectItem(this, *previous);
  if (delegate_) delegate_->didSelectItem(this, indexPath);
}

void CollectionView::setAllowsSelection(bool allows) {
  allowsSelection_ = allows;
  // Without selection the list takes no keyboard focus and shows no hover.
  setFocusPolicy(allows ? Qt::TabFocus : Qt::NoFocus);
  if (!allows) setHoveredCell(nullptr);
}

CollectionViewCell* CollectionView::keyboardFocusCell() {
  return keyboardItem_ ? cellForItem(*keyboardItem_) : nullptr;
}

void CollectionView::setBackgroundColor(std::optional<QColor> color) {
  background_ = color;
  // With nullopt the palette stays, but the viewport is no longer filled at all.
  viewport()->setAutoFillBackground(color.has_value());
  if (color) {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, *color);
    palette.setColor(QPalette::Base, *color);
    viewport()->setPalette(palette);
  }
  viewport()->update();
}

void CollectionView::setShowsScrollIndicators(bool shows) {
  const Qt::ScrollBarPolicy policy = shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
}

void CollectionView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A hidden widget's postponed resize reaches it when anything in the window is rendered (a layer
  // effect, a grab), and Qt turns the widget's updates off for the length of that event. A cell
  // attached to the viewport now would take that state over for good and never be painted, so the
  // cells are placed on the layout pass that follows instead.
  if (!viewport()->updatesEnabled()) {
    setNeedsLayout();
    return;
  }
  // Otherwise the size change is laid out at once rather than on the next posted pass.
  relayout();
}

void CollectionView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  layoutIfNeeded();
  // A pending scroll is taken and cleared, so it runs only once.
  if (const std::optional<PendingScroll> pending = std::exchange(pendingScroll_, std::nullopt))
    scrollToItem(pending->indexPath, pending->position, false);
}

void CollectionView::scrollContentsBy(int dx, int dy) {
  // QWidget::scroll moves the child cells with the pixels; updateVisibleCells() then sets their
  // exact frames and swaps cells at the edges.
  viewport()->scroll(dx, dy);
  updateVisibleCells();
  if (delegate_) delegate_->didScroll(this);
  emit didScroll();
}

bool CollectionView::viewportEvent(QEvent* event) {
  // The viewport's own layout requests are dropped; layout runs from the LayoutRequest this view
  // posts to itself.
  if (event->type() == QEvent::LayoutRequest) return false;
  return QAbstractScrollArea::viewportEvent(event);
}

void CollectionView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  // A press stops a running scroll animation where it is.
  if (scrollAnimation_) scrollAnimation_->stop();
  pressAt_ = event->position().toPoint();
  pressOffset_ = contentOffset();
  panning_ = false;
  // The press point is in viewport coordinates; adding the offset makes it a content point.
  if (auto ip = indexPathForItem(QPointF(*pressAt_) + contentOffset())) {
    highlighted_ = visible_.value(*ip);
    // The cell is remembered even when selection is off, but it only looks pressed when selection
    // is allowed.
    if (highlighted_ && allowsSelection_) highlighted_->setHighlighted(true);
  }
  event->accept();
}

void CollectionView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressAt_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint delta = event->position().toPoint() - *pressAt_;
  const bool vertical = layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical;
  if (!panning_ && delta.manhattanLength() > kPanThreshold) {
    panning_ = true;
    if (highlighted_) highlighted_->setHighlighted(false);
    // A drag across this list's direction moves the nearest enclosing list that scrolls that way
    // (a strip of thumbnails inside a vertical list of rows).
    const bool across =
        vertical ? std::abs(delta.x()) > std::abs(delta.y()) : std::abs(delta.y()) > std::abs(delta.x());
    panTarget_ = nullptr;
    if (across) {
      for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* outer = qobject_cast<CollectionView*>(w);
        if (outer &&
            (outer->layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical) != vertical) {
          panTarget_ = outer;
          panTargetOffset_ = outer->contentOffset();
          break;
        }
      }
    }
  }
  if (!panning_) return;
  if (panTarget_) {
    const bool outerVertical = !vertical;
    // The pointer's movement since the press is taken off the offset at the press, so content
    // follows the finger. For example, dragging 50 pixels down moves a vertical list's offset 50
    // up.
    panTarget_->setContentOffset(outerVertical ? panTargetOffset_ - QPointF(0, delta.y())
                                               : panTargetOffset_ - QPointF(delta.x(), 0));
    return;
  }
  setContentOffset(vertical ? pressOffset_ - QPointF(0, delta.y()) : pressOffset_ - QPointF(delta.x(), 0));
}

void CollectionView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressAt_ || event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  if (highlighted_) highlighted_->setHighlighted(false);
  highlighted_ = nullptr;
  const bool tapped = !panning_;
  // The tap uses the press point, not the release point, at the current offset.
  const QPointF at = QPointF(*pressAt_) + contentOffset();
  pressAt_.reset();
  panning_ = false;
  panTarget_ = nullptr;
  // Only a press that never passed the pan threshold selects.
  if (tapped)
    if (auto ip = indexPathForItem(at)) tapItem(*ip);
}

void CollectionView::wheelEvent(QWheelEvent* event) {
  // The vertical wheel scrolls the page: a vertical list takes it wherever the pointer is over it,
  // while a horizontal strip passes it on. Sideways motion (a horizontal wheel, a touchpad swiped
  // sideways, or the mouse wheel turned with Shift) moves the strip under the pointer. Motion a
  // list cannot use (at its ends, or across it) goes on to the list around it.
  const bool vertical = layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical;
  // Pixel deltas are taken to come from a touchpad even when the device type says otherwise.
  const bool touchpad =
      !event->pixelDelta().isNull() ||
      (event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad);
  // Wheel angle deltas are halved: a standard notch of 120 scrolls 60 pixels.
  QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
  // Shift turns a mouse wheel's vertical motion sideways; a touchpad already reports both axes.
  if (!touchpad && (event->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPoint(delta.y(), 0);
  const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
  // Only motion along this list's own direction counts. For example, a vertical list given (0,
  // -60) moves its value from 100 to 160.
  const int amount = vertical ? (sideways ? 0 : delta.y()) : (sideways ? delta.x() : 0);
  if (amount == 0) return event->ignore();
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  const int before = bar->value();
  bar->setValue(before - amount);
  // At an end the value does not change, so the event is ignored and the enclosing list gets it.
  if (bar->value() == before) return event->ignore();
  event->accept();
}

void CollectionView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  layoutIfNeeded();
  // The keyboard comes back to the item it left; else it starts on the selected item when that is
  // in sight, or on the first item wholly in sight.
  if (keyboardItem_ && layout_.position(*keyboardItem_) < 0) keyboardItem_.reset();
  if (!keyboardItem_) {
    const QList<IndexPath> shown = indexPathsForVisibleItems();
    if (selected_ && shown.contains(*selected_)) {
      keyboardItem_ = selected_;
    } else {
      for (const IndexPath& path : shown) {
        if (visibleRect().contains(layoutFrame(path))) {
          keyboardItem_ = path;
          break;
        }
      }
      if (!keyboardItem_ && !shown.isEmpty()) keyboardItem_ = shown.first();
      // With no cell in sight, the first placed item is used.
      if (!keyboardItem_ && layout_.placedCount() > 0) keyboardItem_ = layout_.item(0).indexPath;
    }
  }
  // Scrolls just enough to show the keyboard item.
  if (keyboardItem_) reveal(*keyboardItem_);
}

void CollectionView::keyPressEvent(QKeyEvent* event) {
  // Keys that a subview of a cell left unused are not this list's to take.
  if (!hasFocus()) return event->ignore();
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Arrow keys are accepted even when there is no neighbour, so they never move focus out of
      // the list.
      if (keyboardItem_) {
        if (const auto next = neighbour(*keyboardItem_, event->key())) {
          keyboardItem_ = next;
          reveal(*next);
          FocusRing::refresh();
        }
      }
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      // Return, Enter and Space act like a tap, including the delegate's veto.
      if (keyboardItem_) tapItem(*keyboardItem_);
      return;
    default:
      event->ignore();
  }
}

std::optional<IndexPath> CollectionView::neighbour(const IndexPath& from, int key) {
  // Lines are placed as far as they are shown: the neighbour is looked for in the item's line and
  // the lines beside it, placed up to a screen beyond the item. Only a step forward along the
  // scroll axis that finds none there can need the lines after those.
  layoutIfNeeded();
  layOutThrough(from);
  const int p = layout_.position(from);
  if (p < 0) return std::nullopt;
  const QRectF frame = layout_.item(p).frame;
  const QSizeF screen(boundsSize());
  // Extends placement a full screen past the item in both directions, so the lines after it exist.
  layOutThrough(frame.adjusted(0, 0, screen.width(), screen.height()));
  const std::optional<IndexPath> found = placedNeighbour(from, key);
  const bool forward = layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical
                           ? key == Qt::Key_Down
                           : key == Qt::Key_Right;
  if (found || !forward || layout_.isComplete()) return found;
  layOutAll();
  return placedNeighbour(from, key);
}

std::optional<IndexPath> CollectionView::placedNeighbour(const IndexPath& from, int key) const {
  const int p = layout_.position(from);
  if (p < 0) return std::nullopt;
  // Neighbours in any direction are in the item's line or the lines on either side of it.
  QVector<FlowLayout::Item> items;
  for (int q : layout_.itemsAround(p)) items.append(layout_.item(q));
  const bool vertical = layout_.scrollDirection() == FlowLayout::ScrollDirection::Vertical;
  const bool acrossKey = key == Qt::Key_Left || key == Qt::Key_Right;
  const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
  const QRectF current = layout_.item(p).frame;
  // The nearest item beyond in the key's direction, preferring one in the same row (or column).
  std::optional<int> best;
  std::tuple<bool, double, double> bestKey;
  for (int i = 0; i < items.size(); ++i) {
    const QRectF frame = items[i].frame;
    const double along =
        acrossKey ? frame.center().x() - current.center().x() : frame.center().y() - current.center().y();
    // Only items at least half a pixel beyond the current one in the key's direction count.
    if (along * sign < 0.5) continue;
    const double cross = acrossKey ? std::abs(frame.center().y() - current.center().y())
                                   : std::abs(frame.center().x() - current.center().x());
    const bool sameLine = acrossKey ? frame.top() < current.bottom() && frame.bottom() > current.top()
                                    : frame.left() < current.right() && frame.right() > current.left();
    // Tuples compare in order: an item in the same line wins, then the nearest along the key, then
    // the one least offset across it.
    const std::tuple<bool, double, double> rank{!sameLine, std::abs(along), cross};
    if (!best || rank < bestKey) {
      best = i;
      bestKey = rank;
    }
  }
  const bool inLine = best && !std::get<0>(bestKey);
  if (acrossKey && vertical && !inLine) {
    // Left and Right run on through the rows of a grid, as text reads; a list of single items has
    // nothing beside its items.
    const auto sharesRow = [&](const FlowLayout::Item& item) {
      return item.indexPath != from && item.frame.top() < current.bottom() &&
             item.frame.bottom() > current.top();
    };
    const bool grid = std::any_of(items.begin(), items.end(), sharesRow);
    const int next = p + sign;
    // In a grid, Right on the last item of a row goes to the next item in placement order, the
    // first item of the next row; Left on a first item goes back to the end of the row before.
    if (grid && next >= 0 && next < layout_.placedCount()) return layout_.item(next).indexPath;
    return std::nullopt;
  }
  return best ? std::optional<IndexPath>(items[*best].indexPath) : std::nullopt;
}

void CollectionView::reveal(const IndexPath& indexPath) {
  const QRectF frame = layoutFrame(indexPath);
  if (frame.isNull()) return;
  const QRectF visible = visibleRect();
  QPointF offset = contentOffset();
  // Scrolls as little as possible. When an item is larger than the view, its left (or top) edge is
  // kept in sight rather than its far edge.
  if (frame.left() < visible.left())
    offset.setX(frame.left());
  else if (frame.right() > visible.right())
    offset.setX(std::min(frame.left(), frame.right() - visible.width()));
  if (frame.top() < visible.top())
    offset.setY(frame.top());
  else if (frame.bottom() > visible.bottom())
    offset.setY(std::min(frame.top(), frame.bottom() - visible.height()));
  // An offset that is already right is left alone, so nothing stops a running animation.
  if (offset != contentOffset()) setContentOffset(offset);
}

void CollectionView::ensureWidgetVisible(QWidget* descendant) {
  for (QWidget* w = descendant; w && w != this; w = w->parentWidget()) {
    // Walks up to the ancestor that is a direct child of the viewport, then reveals its item if it
    // is a visible cell; the walk stops at that first child.
    if (w->parentWidget() != viewport()) continue;
    if (auto* cell = qobject_cast<CollectionViewCell*>(w))
      if (const auto path = indexPathForCell(cell)) reveal(*path);
    return;
  }
}

bool CollectionView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    auto* cell = qobject_cast<CollectionViewCell*>(watched);
    if (cell && cell->parentWidget() == viewport()) {
      // Entering a cell hovers it only while selection is allowed; leaving clears the hover only
      // when it is that cell's.
      if (event->type() == QEvent::Enter)
        setHoveredCell(allowsSelection_ ? cell : nullptr);
      else if (cell == hovered_)
        setHoveredCell(nullptr);
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void CollectionView::setHoveredCell(CollectionViewCell* cell) {
  // The cursor and the hover look move from the old cell to the new one together, so at most one
  // cell shows them.
  if (hovered_ == cell) return;
  if (hovered_) {
    HoverHighlight::setHovered(hovered_, false);
    hovered_->unsetCursor();
  }
  hovered_ = cell;
  if (cell) {
    HoverHighlight::setHovered(cell, true);
    cell->setCursor(Qt::PointingHandCursor);
  }
}

}  // namespace platform
