/*
 * Builds and drives a sticker on the canvas: a content view inset inside a border, under three
 * handle image views, with delete at the top-left, resize at the bottom-right and a custom handle
 * at the top-right. create constructs it, then runs setupDefaultAttributes, which needs the shared
 * pointer to bind each recognizer's callback. The resize handle's pan scales and turns the
 * sticker, pinch and rotation recognizers on the sticker scale and turn it, and raw touches drag
 * it within its superview. Each gesture reports its start, end, cancel or tap to
 * stickerViewDelegate.
 */
#include "editor/QuorStickerView.h"

#include <cmath>

#include "platform/ui/Palette.h"

using platform::canvas::FlexibleHeight;
using platform::canvas::FlexibleWidth;
using platform::canvas::GestureRecognizer;
using platform::canvas::ImageView;
using platform::canvas::PanGestureRecognizer;
using platform::canvas::PinchGestureRecognizer;
using platform::canvas::RotationGestureRecognizer;
using platform::canvas::TapGestureRecognizer;
using platform::canvas::TouchEvent;
using platform::canvas::TouchSet;
using platform::canvas::View;
using State = GestureRecognizer::State;

const char* const QuorStickerView::kDeleteImageName = "QuorStickerView.bundle/QuorBtn3.png";
const char* const QuorStickerView::kResizeImageName = "QuorStickerView.bundle/QuorBtn2.png.png";

namespace {

// Shrinks the rect by d on every side: a 100×60 rect at the origin inset by 5 becomes 90×50 at (5,
// 5).
QRectF inset(const QRectF& r, double d) { return r.adjusted(d, d, -d, -d); }

// The bounds and transform a pinch started from. One pair serves every sticker: only one pinch
// runs at a time.
QRectF pinchStartBounds;
QTransform pinchStartTransform;

// A recognizer action that calls `method` on the sticker while it exists.
template <class Recognizer>
std::function<void(Recognizer&)> target(const std::shared_ptr<QuorStickerView>& sticker,
                                        void (QuorStickerView::*method)(Recognizer*)) {
  // The callback holds only a weak pointer, so it never keeps the sticker alive and does nothing
  // once the sticker is gone.
  return [weak = std::weak_ptr<QuorStickerView>(sticker), method](Recognizer& r) {
    if (auto s = weak.lock()) ((*s).*method)(&r);
  };
}

QTransform rotationTransform(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  // With y pointing down this turns clockwise on screen: at π/2, c = 0 and s = 1, which sends the
  // point (1, 0) to (0, 1).
  return QTransform(c, s, -s, c, 0, 0);
}

std::shared_ptr<ImageView> handle(const QRectF& frame) {
  auto view = std::make_shared<ImageView>(frame);
  view->setBackgroundColor(Qt::transparent);
  view->setUserInteractionEnabled(true);
  return view;
}

}  // namespace

std::shared_ptr<QuorStickerView> QuorStickerView::create(const QRectF& frame) {
  // shared_from_this works only once the object is owned by a shared_ptr, so set-up runs after
  // make_shared and not in the constructor.
  auto sticker = std::make_shared<QuorStickerView>(frame, Token());
  sticker->setupDefaultAttributes();
  return sticker;
}

QuorStickerView::QuorStickerView(const QRectF& frame, Token) : View(frame) {}

void QuorStickerView::setupDefaultAttributes() {
  auto self = std::static_pointer_cast<QuorStickerView>(shared_from_this());

  borderView_ = std::make_shared<VellGripViewBorderView>(inset(bounds(), kBorderInset));
  borderView_->setBorderColor(platform::Palette::stickerBorder());
  borderView_->setBorderWidth(1);
  borderView_->setHidden(true);
  // At index 0 the border lies behind every later subview; it stays hidden until
  // showEditingHandles.
  insertSubview(borderView_, 0);

  const double width = bounds().width(), height = bounds().height();
  // The minimum is half the starting size, but the width is never below kMinimumSizeFloor and the
  // height then keeps the aspect ratio: a 40×20 sticker with a floor above 20 gets minWidth =
  // floor and minHeight = floor / 2.
  if (width / 2 < kMinimumSizeFloor) {
    minWidth = kMinimumSizeFloor;
    minHeight = height * (kMinimumSizeFloor / width);
  } else {
    minWidth = width / 2;
    minHeight = height / 2;
  }

  preventsPositionOutsideSuperview = true;
  preventsResizing = false;
  preventsDeleting = false;
  // With the custom button prevented, showEditingHandles keeps that handle hidden and customTap
  // returns at once.
  preventsCustomButton = true;
  translucencySticker = true;
  allowDragging = true;

  const QRectF f = frame();
  deleteControl_ = handle(QRectF(0, 0, kHandleSize, kHandleSize));
  deleteControl_->setImage(platform::Image::named(kDeleteImageName));
  deleteControl_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
      target<TapGestureRecognizer>(self, &QuorStickerView::singleTap)));
  addSubview(deleteControl_);

  resizingControl_ =
      handle(QRectF(f.width() - kHandleSize, f.height() - kHandleSize, kHandleSize, kHandleSize));
  resizingControl_->setImage(platform::Image::named(kResizeImageName));
  resizingControl_->addGestureRecognizer(std::make_shared<PanGestureRecognizer>(
      target<PanGestureRecognizer>(self, &QuorStickerView::resizeTranslate)));
  addSubview(resizingControl_);

  // The custom handle is added last, so of the three handles it lies in front.
  customControl_ = handle(QRectF(f.width() - kHandleSize, 0, kHandleSize, kHandleSize));

  pinchRecognizer_ = std::make_shared<PinchGestureRecognizer>(
      target<PinchGestureRecognizer>(self, &QuorStickerView::pinchTranslate));
  addGestureRecognizer(pinchRecognizer_);
  rotationRecognizer_ = std::make_shared<RotationGestureRecognizer>(
      target<RotationGestureRecognizer>(self, &QuorStickerView::rotateTranslate));
  addGestureRecognizer(rotationRecognizer_);
  customControl_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
      target<TapGestureRecognizer>(self, &QuorStickerView::customTap)));
  addSubview(customControl_);

  // The angle from the centre to the bottom-right corner, where the resize handle starts. The
  // resize subtracts it, so a finger on that corner gives no rotation. A 100×50 frame gives
  // atan2(25, 50), about 0.464 radians.
  deltaAngle_ = std::atan2(f.y() + f.height() - center().y(), f.x() + f.width() - center().x());
}

// --- Layout ---

void QuorStickerView::fitContentSubviews() {
  if (!contentView_) return;
  const QSizeF size = contentView_->bounds().size();
  for (const auto& sub : contentView_->subviews()) {
    sub->setFrame(QRectF(QPointF(0, 0), size));
    sub->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  }
}

void QuorStickerView::placeHandles() {
  const double w = bounds().width(), h = bounds().height();
  resizingControl_->setFrame(QRectF(w - kHandleSize, h - kHandleSize, kHandleSize, kHandleSize));
  deleteControl_->setFrame(QRectF(0, 0, kHandleSize, kHandleSize));
  customControl_->setFrame(QRectF(w - kHandleSize, 0, kHandleSize, kHandleSize));
}

void QuorStickerView::setFrame(const QRectF& frame) {
  View::setFrame(frame);
  // Subviews made during set-up are not there yet while the base class builds the view.
  if (!borderView_) return;
  // The content, border and handles are all recomputed from the new bounds, the content and border
  // each inset by its own margin.
  if (contentView_) {
    contentView_->setFrame(inset(bounds(), kContentInset));
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    fitContentSubviews();
  }
  borderView_->setFrame(inset(bounds(), kBorderInset));
  placeHandles();
  borderView_->setNeedsDisplay();
}

void QuorStickerView::setContentView(const std::shared_ptr<View>& view) {
  // Any previous content view is detached first; a null view leaves the sticker with no content.
  if (contentView_) contentView_->removeFromSuperview();
  contentView_ = view;
  if (!contentView_) return;
  contentView_->setFrame(inset(bounds(), kContentInset));
  contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
  addSubview(contentView_);
  fitContentSubviews();
  // Raising the border and then each handle keeps the content beneath them all, with the custom
  // handle on top.
  bringSubviewToFront(borderView_.get());
  bringSubviewToFront(resizingControl_.get());
  bringSubviewToFront(deleteControl_.get());
  bringSubviewToFront(customControl_.get());
}

// --- Handles ---

void QuorStickerView::hideEditingHandles() {
  resizingControl_->setHidden(true);
  deleteControl_->setHidden(true);
  customControl_->setHidden(true);
  borderView_->setHidden(true);
}

void QuorStickerView::showEditingHandles() {
  // Each handle shows unless its prevents flag is set; the border always shows.
  customControl_->setHidden(preventsCustomButton);
  deleteControl_->setHidden(preventsDeleting);
  resizingControl_->setHidden(preventsResizing);
  borderView_->setHidden(false);
}

void QuorStickerView::hideDelHandle() { deleteControl_->setHidden(true); }
void QuorStickerView::showDelHandle() { deleteControl_->setHidden(false); }
void QuorStickerView::hideCustomHandle() { customControl_->setHidden(true); }
void QuorStickerView::showCustomHandle() { customControl_->setHidden(false); }

void QuorStickerView::setButton(unsigned type, const platform::Image& image) {
  // 1 is the delete handle, 2 the resize handle and 3 the custom one; any other type is ignored.
  switch (type) {
    case 1:
      deleteControl_->setImage(image);
      break;
    case 2:
      resizingControl_->setImage(image);
      break;
    case 3:
      customControl_->setImage(image);
      break;
    default:
      break;
  }
}

void QuorStickerView::enableTransluceny(bool enable) {
  if (translucencySticker) setAlpha(enable ? kTranslucentAlpha : kOpaqueAlpha);
}

template <class Report>
void QuorStickerView::report(Report report) {
  if (QuorStickerViewDelegate* delegate = stickerViewDelegate.get()) (delegate->*report)(this);
}

// --- Resize handle ---

void QuorStickerView::resizeTranslate(PanGestureRecognizer* recognizer) {
  switch (recognizer->state()) {
    case State::Began:
      enableTransluceny(true);
      prevPoint_ = recognizer->locationInView(this);
      setNeedsDisplay();
      report(&QuorStickerViewDelegate::stickerViewDidBeginEditing);
      break;
    case State::Changed: {
      enableTransluceny(true);
      const QRectF b = bounds();
      // Below either minimum the bounds snap to one past both minimums, and this move only resets
      // prevPoint_.
      if (b.width() < minWidth || b.height() < minHeight) {
        setBounds(QRectF(b.topLeft(), QSizeF(minWidth + 1, minHeight + 1)));
        placeHandles();
        prevPoint_ = recognizer->locationInView(this);
      } else {
        const QPointF point = recognizer->locationInView(this);
        // The step is computed in single precision, as the resize has always been.
        const float dx = float(point.x() - prevPoint_.x());
        // Only the horizontal move counts and the height follows in proportion: a 200×100 sticker
        // and a 10-point move give 210×105.
        const float dy = float(b.height() * (dx / b.width()));
        // A step beyond kResizeJumpLimit in either direction is dropped and ends the event early,
        // skipping the rotation below; only prevPoint_ moves.
        if (std::abs(dx) > kResizeJumpLimit || std::abs(dy) > kResizeJumpLimit) {
          prevPoint_ = recognizer->locationOfTouch(0, this);
          return;
        }
        setBounds(QRectF(b.topLeft(), QSizeF(b.width() + dx, b.height() + dy)));
        placeHandles();
        prevPoint_ = recognizer->locationOfTouch(0, this);
      }
      // The rotation follows the finger's angle around the centre, taken in the parent's
      // coordinates, less deltaAngle_.
      const auto parent = superview();
      const QPointF finger = recognizer->locationInView(parent.get());
      const float angle = std::atan2(float(finger.y() - center().y()), float(finger.x() - center().x()));
      const float rotation = float(angle - deltaAngle_);
      // A pure rotation: whatever rotation or scale the sticker had before is replaced.
      if (!preventsResizing) setTransform(rotationTransform(rotation));
      borderView_->setFrame(inset(bounds(), kBorderInset));
      borderView_->setNeedsDisplay();
      setNeedsDisplay();
      break;
    }
    case State::Ended:
      enableTransluceny(false);
      prevPoint_ = recognizer->locationInView(this);
      setNeedsDisplay();
      report(&QuorStickerViewDelegate::stickerViewDidEndEditing);
      break;
    case State::Cancelled:
      report(&QuorStickerViewDelegate::stickerViewDidCancelEditing);
      break;
    default:
      break;
  }
}

// --- Pinch and rotation ---

void QuorStickerView::pinchTranslate(PinchGestureRecognizer* recognizer) {
  if (recognizer->state() == State::Began) {
    // Later calls multiply these start bounds by the recognizer's scale: 100×80 at a scale of 1.5
    // becomes 150×120, centred where the sticker's centre was.
    pinchStartBounds = bounds();
    pinchStartTransform = transform();
  }
  const QPointF c = center();
  const double s = recognizer->scale();
  const QSizeF size(pinchStartBounds.width() * s, pinchStartBounds.height() * s);
  // With the transform cleared, the frame set is the plain box around c; the starting transform is
  // then put back, so the pinch resizes without changing the rotation.
  setTransform(QTransform());
  setFrame(QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height()));
  setTransform(pinchStartTransform);
}

void QuorStickerView::rotateTranslate(RotationGestureRecognizer* recognizer) {
  const double r = recognizer->rotation();
  // Setting the recognizer's rotation back to 0 makes each call apply only the turn since the
  // previous one: two calls of 0.1 turn the sticker 0.2 in all.
  setTransform(rotationTransform(r) * transform());
  recognizer->setRotation(0);
}

// --- Handle taps ---

void QuorStickerView::singleTap(TapGestureRecognizer*) {
  // Close is always reported, and delete only when deleting is allowed. The keyboard's Delete
  // calls this with no recognizer, and the parameter is unused.
  report(&QuorStickerViewDelegate::stickerViewDidClose);
  if (!preventsDeleting) report(&QuorStickerViewDelegate::stickerViewDeleteButtonTap);
}

void QuorStickerView::customTap(TapGestureRecognizer*) {
  if (preventsCustomButton) return;
  report(&QuorStickerViewDelegate::stickerViewDidCustomButtonTap);
}

// --- Dragging ---

void QuorStickerView::translateUsingTouchLocation(const QPointF& touchPoint) {
  QPointF c = center() + (touchPoint - touchStart_);
  const auto parent = superview();
  // The clamp keeps the bounds' half size between the centre and every parent edge: in a 300-wide
  // parent, a 100-wide sticker with bounds at the origin keeps its centre x within 50 to 250.
  if (preventsPositionOutsideSuperview && parent) {
    const double hx = bounds().center().x(), hy = bounds().center().y();
    const double w = parent->bounds().width(), h = parent->bounds().height();
    if (c.x() > w - hx) c.setX(w - hx);
    if (c.x() < hx) c.setX(hx);
    if (c.y() > h - hy) c.setY(h - hy);
    if (c.y() < hy) c.setY(hy);
  }
  setCenter(c);
}

void QuorStickerView::touchesBegan(const TouchSet& touches, const TouchEvent&) {
  if (!allowDragging) return;
  enableTransluceny(true);
  // Only the first touch counts; its point is kept in the parent's coordinates for the drag steps.
  touchStart_ = touches.front()->location(superview().get());
  report(&QuorStickerViewDelegate::stickerViewDidBeginEditing);
}

void QuorStickerView::touchesMoved(const TouchSet& touches, const TouchEvent&) {
  if (!allowDragging) return;
  enableTransluceny(true);
  const QPointF inSticker = touches.front()->location(this);
  const QRectF handleFrame = resizingControl_->frame();
  // A move that lands inside the resize handle's frame does not drag; the handle's pan acts on it.
  if (inSticker.x() >= handleFrame.left() && inSticker.x() < handleFrame.right() &&
      inSticker.y() >= handleFrame.top() && inSticker.y() < handleFrame.bottom())
    return;
  const QPointF q = touches.front()->location(superview().get());
  translateUsingTouchLocation(q);
  // touchStart_ advances on each move, so every move applies only the step since the last one.
  touchStart_ = q;
}

void QuorStickerView::touchesEnded(const TouchSet&, const TouchEvent&) {
  // Unlike the begin and the move, the end and the cancel do not check allowDragging.
  enableTransluceny(false);
  report(&QuorStickerViewDelegate::stickerViewDidEndEditing);
}

void QuorStickerView::touchesCancelled(const TouchSet&, const TouchEvent&) {
  enableTransluceny(false);
  report(&QuorStickerViewDelegate::stickerViewDidCancelEditing);
}
