#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/Layer.h"
#include "platform/canvas/Touch.h"

class QPainter;

namespace platform::canvas {

class GestureRecognizer;

// How a view's frame follows a change of its superview's bounds size. On each axis the change is
// shared among the flexible parts (margin, size, margin) in proportion to their current lengths.
enum AutoresizingMask : unsigned {
  AutoresizingNone = 0,
  FlexibleLeftMargin = 1u << 0,
  FlexibleWidth = 1u << 1,
  FlexibleRightMargin = 1u << 2,
  FlexibleTopMargin = 1u << 3,
  FlexibleHeight = 1u << 4,
  FlexibleBottomMargin = 1u << 5,
};

// How a view's content (an image view's image) is placed in its bounds.
enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// A node of the canvas tree. Geometry: `bounds` is the view's own
// rectangle (origin (0, 0) unless set, and the unrotated size), `center` its bounds' midpoint in
// the superview's coordinates, `transform` an affine transform applied about the centre, and
// `frame` the rectangle it covers in the superview. Views live in std::shared_ptr (create them
// with std::make_shared); a view holds its subviews strongly and its superview weakly.
class View : public std::enable_shared_from_this<View> {
 public:
  explicit View(const QRectF& frame = QRectF());
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // --- Geometry (points) ---
  // With the identity transform: the bounds size placed at the centre. Otherwise the smallest
  // rectangle holding the transformed bounds.
  QRectF frame() const;
  // Moves the centre to the rectangle's midpoint and sets the bounds size to its size (the
  // transform stays as it is). Subviews follow through their autoresizing masks.
  virtual void setFrame(const QRectF& frame);
  QRectF bounds() const { return bounds_; }
  virtual void setBounds(const QRectF& bounds);
  QPointF center() const { return center_; }
  virtual void setCenter(const QPointF& center);
  QTransform transform() const { return layer_.affineTransform(); }
  virtual void setTransform(const QTransform& transform);

  // --- Appearance ---
  qreal alpha() const { return layer_.opacity(); }
  void setAlpha(qreal alpha) { layer_.setOpacity(static_cast<float>(alpha)); }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  bool clipsToBounds() const { return layer_.masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
  QColor backgroundColor() const { return layer_.backgroundColor(); }
  void setBackgroundColor(const QColor& color) { layer_.setBackgroundColor(color); }
  // Inherited from the superview unless set; Palette::canvasTint() at the root.
  QColor tintColor() const;
  void setTintColor(const std::optional<QColor>& color);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // --- Layout ---
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  // The size the view would like within `size`; the current bounds size unless a subclass knows.
  virtual QSizeF sizeThatFits(const QSizeF& size) const;
  // Sets the bounds size to sizeThatFits(bounds size), keeping the frame's top-left corner.
  void sizeToFit();

  // --- Hierarchy ---
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Adds on top of every other subview (moving it from its old superview, if any).
  void addSubview(const std::shared_ptr<View>& view);
  // index 0 is the back; an index past the end adds on top.
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;
  // The top of the tree (this view when it has no superview).
  std::shared_ptr<View> root();
  const View* rootView() const;

  // --- Coordinates ---
  // Maps this view's coordinates to its superview's (or, for a root, to the space the root is
  // placed in, such as its host widget).
  QTransform transformToSuperview() const;
  // Maps this view's coordinates to its root view's coordinates (the window coordinates).
  QTransform transformToRoot() const;
  // `view` null: the root view of this tree.
  QPointF convertPointToView(const QPointF& point, const View* view) const;
  QPointF convertPointFromView(const QPointF& point, const View* view) const;

  // --- Hit testing ---
  virtual bool pointInside(const QPointF& point) const;
  // The deepest visible, interactive view at `point` (this view's coordinates): subviews from the
  // front, and only where they lie inside this view's bounds. Null when none.
  virtual std::shared_ptr<View> hitTest(const QPointF& point);
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

  // --- Touches: by default each passes the touches on to the superview ---
  virtual void touchesBegan(const TouchSet& touches, const TouchEvent& event);
  virtual void touchesMoved(const TouchSet& touches, const TouchEvent& event);
  virtual void touchesEnded(const TouchSet& touches, const TouchEvent& event);
  virtual void touchesCancelled(const TouchSet& touches, const TouchEvent& event);

  // --- Gesture recognizers ---
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // --- Drawing ---
  // Draws the view's own content in its bounds coordinates, between the layer's background and
  // the subviews. Nothing by default.
  virtual void draw(QPainter& painter, const QRectF& rect) const;
  // Asks the host to repaint.
  void setNeedsDisplay();
  // Called with no arguments after any change in this tree that shows; only a root's handler is
  // used (a host sets it).
  void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }

 protected:
  // Runs when this view's bounds size changed from `oldSize`: resizes the subviews by their masks.
  virtual void resizeSubviewsWithOldSize(const QSizeF& oldSize);
  // Applies the autoresizing mask for a superview that went from `oldSize` to `newSize`.
  void resizeWithOldSuperviewSize(const QSizeF& oldSize, const QSizeF& newSize);
  virtual void didMoveToSuperview() {}
  friend class Layer;
  void notifyChanged() const;

 private:
  void detachFromSuperview();
  void attach(const std::shared_ptr<View>& view, std::size_t index);

  QRectF bounds_;
  QPointF center_;
  Layer layer_{*this};
  bool hidden_ = false;
  bool userInteractionEnabled_ = true;
  std::optional<QColor> tintColor_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  unsigned autoresizingMask_ = AutoresizingNone;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::function<void()> changeHandler_;
};

}  // namespace platform::canvas
