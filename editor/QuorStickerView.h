#pragma once

#include <QColor>
#include <memory>

#include "editor/QuorStickerViewDelegate.h"
#include "editor/VellGripViewBorderView.h"
#include "platform/canvas/ImageView.h"
#include "platform/canvas/PanGestureRecognizer.h"
#include "platform/canvas/PinchGestureRecognizer.h"
#include "platform/canvas/RotationGestureRecognizer.h"
#include "platform/canvas/TapGestureRecognizer.h"
#include "platform/canvas/View.h"
#include "platform/ui/WeakRef.h"

// Wraps one canvas element (its content view): a thin border and three corner handles while
// selected; one finger drags it, the bottom-right handle resizes and rotates it, a pinch scales it,
// a two-finger rotation turns it, and the top-left handle asks for its deletion. It never removes
// itself: every touch and handle tap goes to its delegate.
class QuorStickerView : public platform::canvas::View {
  struct Token {
    explicit Token() = default;
  };

 public:
  // A sticker with `frame`, set up with its defaults (handles shown, border hidden).
  static std::shared_ptr<QuorStickerView> create(const QRectF& frame);
  QuorStickerView(const QRectF& frame, Token);

  std::shared_ptr<platform::canvas::View> contentView() const { return contentView_; }
  // Replaces the content, fitted into the bounds inset by 10, below the border and handles.
  void setContentView(const std::shared_ptr<platform::canvas::View>& view);

  // Dragging keeps the unrotated bounds inside the superview.
  bool preventsPositionOutsideSuperview = true;
  // Hides the resize handle when handles are shown, and stops the resize handle rotating.
  bool preventsResizing = false;
  // Hides the delete handle when handles are shown; its tap then only reports stickerViewDidClose.
  bool preventsDeleting = false;
  // Hides the custom handle when handles are shown and ignores its taps.
  bool preventsCustomButton = true;
  // Alpha 0.65 while touched or resized.
  bool translucencySticker = true;
  // One-finger dragging and the begin-editing report of a touch.
  bool allowDragging = true;
  // Smallest size the resize handle accepts.
  double minWidth = 0;
  double minHeight = 0;
  platform::WeakRef<QuorStickerViewDelegate> stickerViewDelegate;

  // The enabled flags of the pinch and rotation recognizers.
  bool allowPinchToZoom() const { return pinchRecognizer_->isEnabled(); }
  void setAllowPinchToZoom(bool allow) { pinchRecognizer_->setEnabled(allow); }
  bool allowRotationGesture() const { return rotationRecognizer_->isEnabled(); }
  void setAllowRotationGesture(bool allow) { rotationRecognizer_->setEnabled(allow); }
  // The border view's colour and width.
  QColor borderColor() const { return borderView_->borderColor(); }
  void setBorderColor(const QColor& color) { borderView_->setBorderColor(color); }
  double borderWidth() const { return borderView_->borderWidth(); }
  void setBorderWidth(double width) { borderView_->setBorderWidth(width); }

  void hideEditingHandles();
  void showEditingHandles();
  bool isEditingHandlesHidden() const { return borderView_->isHidden(); }
  void hideDelHandle();
  void showDelHandle();
  void hideCustomHandle();
  void showCustomHandle();
  // 1: the delete handle's image, 2: the resize handle's, 3: the custom handle's; others: nothing.
  void setButton(unsigned type, const platform::Image& image);
  // Only with translucencySticker: alpha 0.65 for true, 1.0 for false.
  void enableTransluceny(bool enable);
  // Moves the centre by the finger's movement since touchStart (superview coordinates).
  void translateUsingTouchLocation(const QPointF& touchPoint);

  // Applies the frame, then lays out the content, border and handles again.
  void setFrame(const QRectF& frame) override;

  // Gesture targets.
  void singleTap(platform::canvas::TapGestureRecognizer* recognizer);
  void resizeTranslate(platform::canvas::PanGestureRecognizer* recognizer);
  void customTap(platform::canvas::TapGestureRecognizer* recognizer);
  void pinchTranslate(platform::canvas::PinchGestureRecognizer* recognizer);
  void rotateTranslate(platform::canvas::RotationGestureRecognizer* recognizer);

  void touchesBegan(const platform::canvas::TouchSet& touches,
                    const platform::canvas::TouchEvent& event) override;
  void touchesMoved(const platform::canvas::TouchSet& touches,
                    const platform::canvas::TouchEvent& event) override;
  void touchesEnded(const platform::canvas::TouchSet& touches,
                    const platform::canvas::TouchEvent& event) override;
  void touchesCancelled(const platform::canvas::TouchSet& touches,
                        const platform::canvas::TouchEvent& event) override;

  // The parts, for the editor and tests.
  const std::shared_ptr<VellGripViewBorderView>& borderView() const { return borderView_; }
  const std::shared_ptr<platform::canvas::ImageView>& resizingControl() const { return resizingControl_; }
  const std::shared_ptr<platform::canvas::ImageView>& deleteControl() const { return deleteControl_; }
  const std::shared_ptr<platform::canvas::ImageView>& customControl() const { return customControl_; }
  const std::shared_ptr<platform::canvas::PinchGestureRecognizer>& pinchRecognizer() const {
    return pinchRecognizer_;
  }
  const std::shared_ptr<platform::canvas::RotationGestureRecognizer>& rotationRecognizer() const {
    return rotationRecognizer_;
  }
  double deltaAngle() const { return deltaAngle_; }
  QPointF prevPoint() const { return prevPoint_; }

  static constexpr double kHandleSize = 25;
  static constexpr double kBorderInset = 5;
  static constexpr double kContentInset = 10;
  static constexpr double kTranslucentAlpha = 0.65;
  static constexpr double kOpaqueAlpha = 1.0;
  static constexpr double kMinimumSizeFloor = 10;
  static constexpr double kResizeJumpLimit = 50;
  static const char* const kDeleteImageName;
  static const char* const kResizeImageName;

 private:
  void setupDefaultAttributes();
  void placeHandles();
  void fitContentSubviews();
  // Calls `report` on the delegate when there is one.
  template <class Report>
  void report(Report report);

  std::shared_ptr<platform::canvas::View> contentView_;
  std::shared_ptr<VellGripViewBorderView> borderView_;
  std::shared_ptr<platform::canvas::ImageView> resizingControl_;
  std::shared_ptr<platform::canvas::ImageView> deleteControl_;
  std::shared_ptr<platform::canvas::ImageView> customControl_;
  std::shared_ptr<platform::canvas::PinchGestureRecognizer> pinchRecognizer_;
  std::shared_ptr<platform::canvas::RotationGestureRecognizer> rotationRecognizer_;
  double deltaAngle_ = 0;
  QPointF prevPoint_;
  QPointF touchStart_;
};
