/*
 * Drives a sticker view through its creation, layout, resize handle, pinch, rotation, dragging and
 * handle taps, and checks its geometry, transform, alpha and delegate reports. Gestures are fed
 * either straight to a recognizer with synthetic states or as raw touches through the canvas's
 * touch window, so both paths into the sticker are covered. Most cases build a fresh
 * `StickerCanvas` so that no state carries over between them. Geometry is compared exactly where
 * the arithmetic is plain and within a tolerance where trigonometry is involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/CustomImageView.h"
#include "tests/editor/StickerTestSupport.h"

using platform::canvas::GestureRecognizer;
using platform::canvas::PanGestureRecognizer;
using State = GestureRecognizer::State;

namespace {

// For a rotation with a uniform scale s, m11 is s·cos θ and m12 is s·sin θ, so atan2 recovers θ
// here and hypot recovers s on the next line.
double rotationOf(const QTransform& t) { return std::atan2(t.m12(), t.m11()); }
double scaleOf(const QTransform& t) { return std::hypot(t.m11(), t.m12()); }

// Takes the first recognizer on the resizing control; the cast yields null if that recognizer is
// not a pan.
std::shared_ptr<PanGestureRecognizer> resizePan(const QuorStickerView& sticker) {
  return std::dynamic_pointer_cast<PanGestureRecognizer>(
      sticker.resizingControl()->gestureRecognizers().front());
}

}  // namespace

TEST(StickerView, MinimumSizeIsHalfTheCreationSizeWithATenPointFloor) {
  struct Case {
    QSizeF size;
    double minWidth, minHeight;
  };
  // In the first case 210×55 halves to 105×27.5. In the second, half the width (8) is raised to
  // 10, and the expected height 25 equals 10 × 40/16 rather than half of 40.
  for (const Case& c : {Case{{210, 55}, 105, 27.5}, Case{{16, 40}, 10, 25}}) {
    auto sticker = QuorStickerView::create(QRectF(QPointF(5, 5), c.size));
    EXPECT_DOUBLE_EQ(sticker->minWidth, c.minWidth);
    EXPECT_DOUBLE_EQ(sticker->minHeight, c.minHeight);
  }
}

TEST(StickerView, SetUpLaysOutHandlesBorderAndContent) {
  auto sticker = QuorStickerView::create(QRectF(10, 20, 210, 55));
  EXPECT_FALSE(sticker->resizingControl()->isHidden());
  EXPECT_TRUE(sticker->isEditingHandlesHidden());
  EXPECT_TRUE(sticker->preventsPositionOutsideSuperview);
  EXPECT_TRUE(sticker->preventsCustomButton);
  // atan2(27.5, 105) is the angle from the sticker's centre to its bottom-right corner for a
  // 210×55 frame.
  EXPECT_DOUBLE_EQ(sticker->deltaAngle(), std::atan2(27.5, 105));
  EXPECT_FALSE(sticker->resizingControl()->image().isNull());
  EXPECT_FALSE(sticker->deleteControl()->image().isNull());

  auto content = std::make_shared<CustomImageView>(sticker->frame());
  sticker->setContentView(content);
  // The content sits 10 points in from every side: 210×55 leaves 190×35.
  EXPECT_EQ(content->frame(), QRectF(10, 10, 190, 35));
  EXPECT_EQ(sticker->subviews().back(), sticker->customControl());

  // For a 100×80 frame the content is inset by 10, the border by 5, and the 25-point resize and
  // custom controls sit in the bottom-right and top-right corners.
  sticker->setFrame(QRectF(0, 0, 100, 80));
  EXPECT_EQ(content->frame(), QRectF(10, 10, 80, 60));
  EXPECT_EQ(sticker->borderView()->frame(), QRectF(5, 5, 90, 70));
  EXPECT_EQ(sticker->resizingControl()->frame(), QRectF(75, 55, 25, 25));
  EXPECT_EQ(sticker->customControl()->frame(), QRectF(75, 0, 25, 25));
  EXPECT_EQ(sticker->minWidth, 105);  // set once, at creation

  sticker->showEditingHandles();
  EXPECT_FALSE(sticker->borderView()->isHidden());
  // The custom control stays hidden because `preventsCustomButton` is true from creation.
  EXPECT_TRUE(sticker->customControl()->isHidden());
  EXPECT_FALSE(sticker->deleteControl()->isHidden());
}

// A single step of 50.5 points is dropped: the bounds and transform stay as they were, yet
// `prevPoint` still moves to the finger, so the next step is measured from there.
TEST(StickerView, ResizeStepOverFiftyPointsIsIgnored) {
  StickerCanvas c(400, QRectF(50, 50, 200, 100));
  auto pan = resizePan(*c.sticker);
  const QPointF start = c.resizeHandle();
  pan->driveSynthetic(State::Began, start);
  pan->driveSynthetic(State::Changed, start + QPointF(50.5, 0));
  EXPECT_EQ(c.sticker->bounds(), QRectF(0, 0, 200, 100));
  EXPECT_TRUE(c.sticker->transform().isIdentity());
  EXPECT_EQ(c.sticker->prevPoint(), c.sticker->convertPointFromView(start + QPointF(50.5, 0), nullptr));
}

TEST(StickerView, ResizeStepOfFiftyPointsIsApplied) {
  StickerCanvas c(400, QRectF(50, 50, 200, 100));
  c.sticker->preventsResizing = true;  // keeps the sticker unrotated, so the step is plain
  auto pan = resizePan(*c.sticker);
  const QPointF start = c.resizeHandle();
  pan->driveSynthetic(State::Began, start);
  pan->driveSynthetic(State::Changed, start + QPointF(50, 0));
  // A 50-point step widens 200 to 250, and the height grows in proportion, 100 to 125.
  EXPECT_EQ(c.sticker->bounds(), QRectF(0, 0, 250, 125));
  EXPECT_EQ(c.sticker->resizingControl()->frame(), QRectF(225, 100, 25, 25));
  // (150, 100) is the original centre, 50 + 200/2 and 50 + 100/2.
  EXPECT_EQ(c.sticker->center(), QPointF(150, 100));  // grows about its centre
}

TEST(StickerView, ResizeBelowTheMinimumSnapsToMinimumPlusOne) {
  StickerCanvas c(400, QRectF(50, 50, 200, 100));
  c.sticker->preventsResizing = true;
  auto pan = resizePan(*c.sticker);
  // The minimum here is 100×50, half of 200×100.
  pan->driveSynthetic(State::Began, c.resizeHandle());
  // Each step moves the finger 40 points left of its last place in the sticker.
  auto step = [&](double dx) {
    const QPointF finger = c.sticker->convertPointToView(c.sticker->prevPoint() + QPointF(dx, 0), nullptr);
    pan->driveSynthetic(State::Changed, finger);
    return c.sticker->bounds().size();
  };
  std::vector<QSizeF> sizes;
  // The first three steps give 160, 120 and 80 wide, the third already under the 100-point
  // minimum. The fourth gives 101×51, the minimum plus one.
  for (int i = 0; i < 4; ++i) sizes.push_back(step(-40));
  EXPECT_EQ(sizes, (std::vector<QSizeF>{{160, 80}, {120, 60}, {80, 40}, {101, 51}}));
  // Resizing goes on from the snapped size.
  EXPECT_EQ(step(10), QSizeF(111, 51 + double(float(51 * (10.0 / 101)))));
}

TEST(StickerView, ResizeHandleRotationReplacesAnEarlierTransform) {
  // A pure rotation and a rotation with a doubling scale, so the check below shows both are
  // discarded.
  for (const QTransform& earlier : {QTransform().rotate(60), QTransform().rotate(-20).scale(2, 2)}) {
    StickerCanvas c(400, QRectF(100, 150, 200, 100));
    c.sticker->setTransform(earlier);
    auto pan = resizePan(*c.sticker);
    pan->driveSynthetic(State::Began, c.resizeHandle());
    // A small step of the finger: the sticker turns so that its handle points at the finger.
    const QPointF finger = c.sticker->convertPointToView(c.sticker->prevPoint() + QPointF(3, 4), nullptr);
    pan->driveSynthetic(State::Changed, finger);
    const QPointF fromCentre = finger - c.sticker->center();
    // The handle lies `deltaAngle` past the sticker's own x axis, so the rotation that aims it at
    // the finger is the finger's angle from the centre minus that offset.
    const double expected = std::atan2(fromCentre.y(), fromCentre.x()) - c.sticker->deltaAngle();
    EXPECT_NEAR(rotationOf(c.sticker->transform()), expected, 1e-6);
    // The scale drops back to 1, so the earlier transform is replaced rather than composed.
    EXPECT_NEAR(scaleOf(c.sticker->transform()), 1.0, 1e-6);
    EXPECT_EQ(c.sticker->transform().dx(), 0);
  }
}

TEST(StickerView, PinchScalesTheBoundsFromItsStartAndKeepsTheRotation) {
  StickerCanvas c(400, QRectF(100, 150, 200, 100));
  const QTransform turned = QTransform().rotate(30);
  c.sticker->setTransform(turned);
  auto pinch = c.sticker->pinchRecognizer();
  pinch->setScale(1.5);
  pinch->driveSynthetic(State::Began, QPointF(200, 200));
  // A pinch scale of 1.5 applied to the starting 200×100 bounds.
  EXPECT_EQ(c.sticker->bounds().size(), QSizeF(300, 150));
  pinch->setScale(2.0);  // cumulative: the size follows the whole pinch
  pinch->driveSynthetic(State::Changed, QPointF(200, 200));
  // 2.0 times the starting 200×100, not 1.5 × 2 applied on top of the earlier step.
  EXPECT_EQ(c.sticker->bounds().size(), QSizeF(400, 200));
  // The centre stays at 100 + 200/2, 150 + 100/2. The resize control moves to 400 − 25, 200 − 25
  // in the grown bounds.
  EXPECT_EQ(c.sticker->center(), QPointF(200, 200));
  EXPECT_EQ(c.sticker->transform(), turned);
  EXPECT_EQ(c.sticker->resizingControl()->frame(), QRectF(375, 175, 25, 25));
}

TEST(StickerView, RotationGestureAccumulatesAndKeepsTheScale) {
  StickerCanvas c(400, QRectF(100, 150, 200, 100));
  c.sticker->setTransform(QTransform::fromScale(2, 2));
  auto rotation = c.sticker->rotationRecognizer();
  rotation->setRotation(0.25);
  rotation->driveSynthetic(State::Began, QPointF(200, 200));
  // The recognizer's rotation is reset to 0 after each applied step, so every report is an
  // increment. 0.25 at Began plus 0.25 at Changed makes 0.5.
  EXPECT_EQ(rotation->rotation(), 0);
  rotation->setRotation(0.25);
  rotation->driveSynthetic(State::Changed, QPointF(200, 200));
  EXPECT_NEAR(rotationOf(c.sticker->transform()), 0.5, 1e-9);
  EXPECT_NEAR(scaleOf(c.sticker->transform()), 2.0, 1e-9);
}

TEST(StickerView, DraggingStaysInsideTheCanvasOnlyWhenAsked) {
  struct Case {
    bool prevents;
    QPointF move;
    QPointF center;
  };
  // A 100-point sticker in a 300-point canvas, centred at (150, 150).
  const Case cases[] = {
      {true, {1000, 0}, {250, 150}},
      {true, {-1000, 30}, {50, 180}},
      {true, {0, 1000}, {150, 250}},
      {false, {1000, -1000}, {1150, -850}},
  };
  // With prevention on, the centre is held between 50 and 250, so the sticker's edge meets the
  // canvas edge. Without it, the centre simply moves by the full offset: 150 + 1000, 150 − 1000.
  for (const Case& k : cases) {
    StickerCanvas c(300, QRectF(100, 100, 100, 100));
    // The handles are hidden so the touch at (140, 140) falls on the sticker's body and not on a
    // control.
    c.sticker->hideEditingHandles();
    c.sticker->preventsPositionOutsideSuperview = k.prevents;
    c.window.touchBegan(1, QPointF(140, 140));
    c.window.touchMoved(1, QPointF(140, 140) + k.move / 2);
    c.window.touchMoved(1, QPointF(140, 140) + k.move);
    c.window.touchEnded(1, QPointF(140, 140) + k.move);
    EXPECT_EQ(c.sticker->center(), k.center);
    // Each drag reports "begin" once and "end" once, whether the centre was held or not.
    EXPECT_EQ(c.delegate.reports, (std::vector<std::string>{"begin", "end"}));
  }
}

TEST(StickerView, FingerInsideTheResizeHandleDoesNotDrag) {
  StickerCanvas c(300, QRectF(100, 100, 100, 100));
  c.sticker->hideEditingHandles();  // the handle's area still holds the finger
  // (185, 185) lies in the resize control's corner area, which spans 175 … 200 in canvas
  // coordinates.
  c.window.touchBegan(1, QPointF(185, 185));
  c.window.touchMoved(1, QPointF(190, 190));
  EXPECT_EQ(c.sticker->center(), QPointF(150, 150));
  EXPECT_FLOAT_EQ(float(c.sticker->alpha()), float(QuorStickerView::kTranslucentAlpha));
  // Over the body again it follows the finger, counting from where the finger went down.
  c.window.touchMoved(1, QPointF(150, 150));
  // The offset counts from where the finger went down: 150 + (150 − 185) = 115 on each axis.
  EXPECT_EQ(c.sticker->center(), QPointF(115, 115));
  c.window.touchMoved(1, QPointF(130, 150));
  // 150 + (130 − 185) = 95; y stays at 115.
  EXPECT_EQ(c.sticker->center(), QPointF(95, 115));
  c.window.touchEnded(1, QPointF(130, 150));
  EXPECT_DOUBLE_EQ(c.sticker->alpha(), QuorStickerView::kOpaqueAlpha);
}

TEST(StickerView, DraggingOffStillReportsTheEndOfATouch) {
  StickerCanvas c(300, QRectF(100, 100, 100, 100));
  // With dragging off the centre does not move, and no "begin" is reported, yet the end of the
  // touch is.
  c.sticker->allowDragging = false;
  c.window.touchBegan(1, QPointF(140, 140));
  c.window.touchMoved(1, QPointF(160, 160));
  c.window.touchEnded(1, QPointF(160, 160));
  EXPECT_EQ(c.sticker->center(), QPointF(150, 150));
  EXPECT_EQ(c.delegate.reports, (std::vector<std::string>{"end"}));
}

TEST(StickerView, DeleteHandleReportsCloseAndDeleteUnlessDeletingIsPrevented) {
  for (bool prevents : {false, true}) {
    StickerCanvas c(300, QRectF(100, 100, 100, 100));
    c.sticker->preventsDeleting = prevents;
    c.sticker->showEditingHandles();
    c.sticker->showDelHandle();  // shown handles leave it hidden when deleting is prevented
    // (110, 110) lies in the sticker's top-left 25-point corner.
    c.window.touchBegan(1, QPointF(110, 110));
    c.window.touchEnded(1, QPointF(110, 110));
    std::vector<std::string> taps;
    for (const auto& r : c.delegate.reports)
      if (r == "close" || r == "delete") taps.push_back(r);
    const std::vector<std::string> expected =
        prevents ? std::vector<std::string>{"close"} : std::vector<std::string>{"close", "delete"};
    EXPECT_EQ(taps, expected);
    // The sticker stays in the canvas after the tap.
    EXPECT_EQ(c.sticker->superview(), c.canvas);  // removal is the delegate's decision
  }
}

TEST(StickerView, CustomHandleTapsReportOnlyWhenAllowed) {
  StickerCanvas c(300, QRectF(100, 100, 100, 100));
  c.sticker->showCustomHandle();
  // (190, 110) lies in the top-right corner, where the custom control sits. The first tap comes
  // while `preventsCustomButton` is still true.
  c.window.touchBegan(1, QPointF(190, 110));
  c.window.touchEnded(1, QPointF(190, 110));
  c.sticker->preventsCustomButton = false;
  c.window.touchBegan(1, QPointF(190, 110));
  c.window.touchEnded(1, QPointF(190, 110));
  // Only the second tap, made after the custom button was allowed, reports.
  EXPECT_EQ(std::count(c.delegate.reports.begin(), c.delegate.reports.end(), "custom"), 1);
}

TEST(StickerView, SetButtonImageChangesOnlyTheNamedHandle) {
  QImage pixels(4, 4, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  const platform::Image red(pixels);
  // Types 1, 2 and 3 name the delete, resize and custom controls. 0 and 4 name none of them, so
  // all three images must stay as they were.
  for (unsigned type : {0u, 1u, 2u, 3u, 4u}) {
    auto sticker = QuorStickerView::create(QRectF(0, 0, 100, 100));
    const auto del = sticker->deleteControl()->image(), resize = sticker->resizingControl()->image(),
               custom = sticker->customControl()->image();
    sticker->setButton(type, red);
    EXPECT_EQ(sticker->deleteControl()->image() == red, type == 1) << type;
    EXPECT_EQ(sticker->resizingControl()->image() == red, type == 2) << type;
    EXPECT_EQ(sticker->customControl()->image() == red, type == 3) << type;
    if (type == 0 || type == 4) {
      EXPECT_TRUE(sticker->deleteControl()->image() == del);
      EXPECT_TRUE(sticker->resizingControl()->image() == resize);
      EXPECT_TRUE(sticker->customControl()->image() == custom);
    }
  }
}

TEST(StickerView, TranslucencyFollowsTheFingerAndCancelledResizeKeepsIt) {
  StickerCanvas c(400, QRectF(50, 50, 200, 100));
  auto pan = resizePan(*c.sticker);
  pan->driveSynthetic(State::Began, c.resizeHandle());
  // A resize pan makes the sticker translucent as soon as it begins.
  EXPECT_FLOAT_EQ(float(c.sticker->alpha()), float(QuorStickerView::kTranslucentAlpha));
  // A cancelled pan reports "cancel" and leaves the sticker translucent.
  pan->driveSynthetic(State::Cancelled, c.resizeHandle());
  EXPECT_FLOAT_EQ(float(c.sticker->alpha()), float(QuorStickerView::kTranslucentAlpha));
  EXPECT_EQ(c.delegate.reports.back(), "cancel");

  c.sticker->translucencySticker = false;
  // With `translucencySticker` off, this call leaves the alpha at the translucent value.
  c.sticker->enableTransluceny(false);
  EXPECT_FLOAT_EQ(float(c.sticker->alpha()), float(QuorStickerView::kTranslucentAlpha));
}
