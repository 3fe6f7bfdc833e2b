/*
 * Implements the canvas view tree: geometry (bounds, centre and transform giving the frame),
 * hierarchy edits through attach and detachFromSuperview, autoresizing of subviews when a bounds
 * size changes, point conversion through the root's coordinates, hit testing from the front, touch
 * forwarding up the superview chain, and ownership of gesture recognizers. Each visible change
 * calls notifyChanged, which climbs to the root and runs only that root's handler. Views must be
 * owned by std::shared_ptr, because attach, root and hitTest rely on weak_from_this and
 * shared_from_this.
 */
#include "platform/canvas/View.h"

#include <algorithm>

#include "platform/canvas/GestureRecognizer.h"
#include "platform/ui/Palette.h"

namespace platform::canvas {

// The bounds get origin (0, 0) and the frame's size; the centre is the frame's midpoint.
View::View(const QRectF& frame) : bounds_(QPointF(0, 0), frame.size()), center_(frame.center()) {}

View::~View() {
  // Clears each recognizer's back pointer, so a recognizer still held elsewhere no longer refers
  // to this view.
  for (auto& r : recognizers_) r->view_ = nullptr;
}

// --- Geometry ---

QTransform View::transformToSuperview() const {
  // Moves the bounds midpoint to the origin, applies the transform about it, then moves to the
  // centre. Example: bounds (0, 0, 100, 50), centre (200, 100), identity transform: (0, 0) becomes
  // (-50, -25), then (150, 75).
  const QPointF boundsMid = bounds_.center();
  return QTransform::fromTranslate(-boundsMid.x(), -boundsMid.y()) * transform() *
         QTransform::fromTranslate(center_.x(), center_.y());
}

QRectF View::frame() const {
  // Identity transform: the frame is built from the centre and the size alone, ignoring the bounds
  // origin; centre (200, 100) and size 100 x 50 give (150, 75, 100, 50).
  if (layer_.transform().isIdentity())
    return QRectF(center_.x() - bounds_.width() / 2, center_.y() - bounds_.height() / 2, bounds_.width(),
                  bounds_.height());
  // mapRect returns the bounding rectangle of the transformed bounds.
  return transformToSuperview().mapRect(bounds_);
}

void View::setFrame(const QRectF& frame) {
  const QSizeF oldSize = bounds_.size();
  center_ = frame.center();
  bounds_.setSize(frame.size());
  // Only a size change resizes subviews; moving the bounds origin does not.
  if (oldSize != bounds_.size()) resizeSubviewsWithOldSize(oldSize);
  notifyChanged();
}

void View::setBounds(const QRectF& bounds) {
  const QSizeF oldSize = bounds_.size();
  bounds_ = bounds;
  if (oldSize != bounds_.size()) resizeSubviewsWithOldSize(oldSize);
  notifyChanged();
}

void View::setCenter(const QPointF& center) {
  // An unchanged centre returns without notifying; setFrame and setBounds notify even when nothing
  // changed.
  if (center == center_) return;
  center_ = center;
  notifyChanged();
}

void View::setTransform(const QTransform& transform) { layer_.setAffineTransform(transform); }

// --- Appearance ---

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  notifyChanged();
}

QColor View::tintColor() const {
  if (tintColor_) return *tintColor_;
  if (auto s = superview()) return s->tintColor();
  return Palette::canvasTint();
}

void View::setTintColor(const std::optional<QColor>& color) {
  tintColor_ = color;
  notifyChanged();
}

void View::setContentMode(ContentMode mode) {
  if (mode == contentMode_) return;
  contentMode_ = mode;
  notifyChanged();
}

// --- Layout ---

namespace {
// Shares `delta` among the flexible parts of one axis in proportion to their lengths (equally
// when they are all zero). Returns the new start and size.
std::pair<qreal, qreal> resizeAxis(qreal start, qreal size, qreal oldTotal, qreal newTotal, bool flexStart,
                                   bool flexSize, bool flexEnd) {
  // Counts the flexible parts. Example: start 10, size 80, total 100 to 120, start and size
  // flexible: end = 10, sum = 90, delta = 20, new start ≈ 12.22, new size ≈ 97.78; the end margin
  // keeps 10, since it is what remains.
  const int count = int(flexStart) + int(flexSize) + int(flexEnd);
  if (count == 0) return {start, size};
  const qreal delta = newTotal - oldTotal;
  const qreal end = oldTotal - start - size;
  const qreal sum = (flexStart ? start : 0) + (flexSize ? size : 0) + (flexEnd ? end : 0);
  // When every flexible part has zero length, the delta is split equally among them.
  auto share = [&](qreal part) { return sum > 0 ? delta * part / sum : delta / count; };
  const qreal newStart = start + (flexStart ? share(start) : 0);
  const qreal newSize = size + (flexSize ? share(size) : 0);
  return {newStart, newSize};
}
}  // namespace

void View::resizeSubviewsWithOldSize(const QSizeF& oldSize) {
  const auto children = subviews_;  // a resize may change the list
  for (const auto& child : children) child->resizeWithOldSuperviewSize(oldSize, bounds_.size());
}

void View::resizeWithOldSuperviewSize(const QSizeF& oldSize, const QSizeF& newSize) {
  const unsigned m = autoresizingMask_;
  if (m == AutoresizingNone) return;
  const qreal w = bounds_.width(), h = bounds_.height();
  // The frame edges come from the centre and the untransformed bounds size, even when a transform
  // is set.
  const qreal left = center_.x() - w / 2, top = center_.y() - h / 2;
  const auto [x, nw] = resizeAxis(left, w, oldSize.width(), newSize.width(), m & FlexibleLeftMargin,
                                  m & FlexibleWidth, m & FlexibleRightMargin);
  const auto [y, nh] = resizeAxis(top, h, oldSize.height(), newSize.height(), m & FlexibleTopMargin,
                                  m & FlexibleHeight, m & FlexibleBottomMargin);
  // With a transform, the centre and bounds size are set separately so the transform is never
  // folded into the frame; setBounds keeps the bounds origin.
  if (layer_.transform().isIdentity()) {
    setFrame(QRectF(x, y, nw, nh));
  } else {
    setCenter(QPointF(x + nw / 2, y + nh / 2));
    setBounds(QRectF(bounds_.topLeft(), QSizeF(nw, nh)));
  }
}

QSizeF View::sizeThatFits(const QSizeF&) const { return bounds_.size(); }

void View::sizeToFit() {
  const QSizeF size = sizeThatFits(bounds_.size());
  // With a transform, frame().topLeft() is the bounding box's corner, and setFrame then centres
  // the view on the new rectangle built from that corner.
  setFrame(QRectF(frame().topLeft(), size));
}

// --- Hierarchy ---

void View::addSubview(const std::shared_ptr<View>& view) { attach(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) { attach(view, index); }

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
  auto it =
      std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
  // A sibling that is not found inserts at index 0, the back.
  attach(view, it == subviews_.end() ? 0 : std::size_t(it - subviews_.begin()));
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
  // Refuses null, this view itself and any ancestor of it, which would make a cycle.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  // Holds a strong reference for the whole call while the view is erased and inserted again.
  const std::shared_ptr<View> keep = view;
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it != subviews_.end()) {
    const std::size_t old = std::size_t(it - subviews_.begin());
    subviews_.erase(it);
    // Example: [A, B, C, D], moving B to index 3: after the erase [A, C, D] the index drops to 2,
    // giving [A, C, B, D].
    if (old < index) --index;
  } else {
    // A view coming from another superview is removed there (that tree is notified) before it is
    // inserted here.
    view->detachFromSuperview();
  }
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + std::ptrdiff_t(index), view);
  // weak_from_this is empty when this view is not owned by a shared_ptr, which leaves the child
  // looking rootless.
  view->superview_ = weak_from_this();
  view->didMoveToSuperview();
  notifyChanged();
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // Rotating moves the view to the end (the front) and keeps the others in order.
  std::rotate(it, it + 1, subviews_.end());
  notifyChanged();
}

void View::detachFromSuperview() {
  auto parent = superview_.lock();
  superview_.reset();
  if (!parent) return;
  auto& list = parent->subviews_;
  // Erases by identity; didMoveToSuperview is left to the callers.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& v) { return v.get() == this; }),
             list.end());
  parent->notifyChanged();
}

void View::removeFromSuperview() {
  // A view without a superview does nothing and gets no didMoveToSuperview.
  if (superview_.expired()) return;
  // The superview may hold the last reference; stay alive until the end of this call.
  const std::shared_ptr<View> keep = weak_from_this().lock();
  detachFromSuperview();
  didMoveToSuperview();
}

bool View::isDescendantOf(const View* view) const {
  // Starts at this view, so a view counts as a descendant of itself.
  for (const View* v = this; v; v = v->superview_.lock().get())
    if (v == view) return true;
  return false;
}

std::shared_ptr<View> View::root() {
  std::shared_ptr<View> v = shared_from_this();
  while (auto s = v->superview()) v = s;
  return v;
}

const View* View::rootView() const {
  const View* v = this;
  while (auto s = v->superview_.lock()) v = s.get();
  return v;
}

// --- Coordinates ---

QTransform View::transformToRoot() const {
  QTransform t;
  const View* v = this;
  // Stops at the root, so the root's own placement in its host is not included; t * child applies
  // the child's step before the parent's.
  for (auto s = v->superview_.lock(); s; s = s->superview_.lock()) {
    t = t * v->transformToSuperview();
    v = s.get();
  }
  return t;
}

QPointF View::convertPointToView(const QPointF& point, const View* view) const {
  const QPointF inRoot = transformToRoot().map(point);
  if (!view) return inRoot;
  // Goes through root coordinates: up from this view, then down into `view`.
  return view->transformToRoot().inverted().map(inRoot);
}

QPointF View::convertPointFromView(const QPointF& point, const View* view) const {
  const QPointF inRoot = view ? view->transformToRoot().map(point) : point;
  return transformToRoot().inverted().map(inRoot);
}

// --- Hit testing ---

bool View::pointInside(const QPointF& p) const {
  // Half-open: a point on the right or bottom edge misses; with bounds (0, 0, 100, 50), (100, 10)
  // is outside.
  return p.x() >= bounds_.left() && p.x() < bounds_.right() && p.y() >= bounds_.top() &&
         p.y() < bounds_.bottom();
}

std::shared_ptr<View> View::hitTest(const QPointF& point) {
  // Because a point outside this view is rejected first, subviews drawn outside their superview's
  // bounds are never hit.
  if (hidden_ || !userInteractionEnabled_ || alpha() < 0.01 || !pointInside(point)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    // Maps the point into the child's coordinates through the inverse of its placement.
    const QPointF local = (*it)->transformToSuperview().inverted().map(point);
    if (auto hit = (*it)->hitTest(local)) return hit;
  }
  return shared_from_this();
}

// --- Touches ---

void View::touchesBegan(const TouchSet& touches, const TouchEvent& event) {
  // Without a superview the touches go no further.
  if (auto s = superview()) s->touchesBegan(touches, event);
}
void View::touchesMoved(const TouchSet& touches, const TouchEvent& event) {
  if (auto s = superview()) s->touchesMoved(touches, event);
}
void View::touchesEnded(const TouchSet& touches, const TouchEvent& event) {
  if (auto s = superview()) s->touchesEnded(touches, event);
}
void View::touchesCancelled(const TouchSet& touches, const TouchEvent& event) {
  if (auto s = superview()) s->touchesCancelled(touches, event);
}

// --- Gesture recognizers ---

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  // Null or already here: nothing happens. A recognizer on another view is taken off it first, so
  // it sits in one list only.
  if (!recognizer || recognizer->view_ == this) return;
  if (recognizer->view_) recognizer->view_->removeGestureRecognizer(recognizer.get());
  recognizer->view_ = this;
  recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                         [&](const auto& r) { return r.get() == recognizer; });
  if (it == recognizers_.end()) return;
  (*it)->view_ = nullptr;
  recognizers_.erase(it);
}

// --- Drawing ---

void View::draw(QPainter&, const QRectF&) const {}

void View::setNeedsDisplay() { notifyChanged(); }

void View::notifyChanged() const {
  // A detached subtree notifies its own root, not the tree it came from.
  const View* top = rootView();
  if (top->changeHandler_) top->changeHandler_();
}

}  // namespace platform::canvas
