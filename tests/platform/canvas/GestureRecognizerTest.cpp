/*
 * Tests the gesture recognizers against a TouchDispatcher that delivers touches to a 400 x 400
 * root holding a 200 x 200 RecordingView. The dispatcher is driven either one finger per call,
 * with an optional tap count, or with a whole set of touch phases per call. The box's record shows
 * which touch callbacks the view itself received. The cases cover tap counts and movement, a
 * recognized gesture taking the touch from the view and its ancestors, and pan hysteresis and
 * states. They also cover pinch and rotation values, enabling and disabling, and locations mapped
 * through a view transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/PanGestureRecognizer.h"
#include "platform/canvas/PinchGestureRecognizer.h"
#include "platform/canvas/RotationGestureRecognizer.h"
#include "platform/canvas/TapGestureRecognizer.h"
#include "platform/canvas/TouchDispatcher.h"
#include "platform/canvas/View.h"

using namespace platform::canvas;
using State = GestureRecognizer::State;

namespace {

// A view that writes down the touch callbacks it gets.
class RecordingView : public View {
 public:
  using View::View;
  std::vector<std::string> calls;
  void touchesBegan(const TouchSet&, const TouchEvent&) override { calls.push_back("began"); }
  void touchesMoved(const TouchSet&, const TouchEvent&) override { calls.push_back("moved"); }
  void touchesEnded(const TouchSet&, const TouchEvent&) override { calls.push_back("ended"); }
  void touchesCancelled(const TouchSet&, const TouchEvent&) override { calls.push_back("cancelled"); }
};

// The root is the dispatcher's window. The box spans 100..300 both ways, so 150,150 hits the box
// and 20,20 only the root.
struct Canvas {
  std::shared_ptr<View> root = std::make_shared<View>(QRectF(0, 0, 400, 400));
  std::shared_ptr<RecordingView> box = std::make_shared<RecordingView>(QRectF(100, 100, 200, 200));
  TouchDispatcher window{root};
  Canvas() { root->addSubview(box); }
};

}  // namespace

TEST(CanvasGestures, TapNeedsItsTapCountAndAStillFinger) {
  Canvas c;
  int single = 0, twice = 0;
  c.box->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++single; }, 1));
  c.box->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++twice; }, 2));

  // The third argument is the tap count. The first touch fires only the one-tap recognizer, and
  // the second, a point away with count 2, fires only the two-tap one.
  c.window.touchBegan(1, QPointF(150, 150), 1);
  c.window.touchEnded(1, QPointF(150, 150));
  c.window.touchBegan(1, QPointF(151, 150), 2);
  c.window.touchEnded(1, QPointF(151, 150));
  EXPECT_EQ(single, 1);
  EXPECT_EQ(twice, 1);

  // A finger that travels is no tap.
  c.window.touchBegan(1, QPointF(150, 150), 1);
  // A 20 point move breaks the tap even though the finger ends where it began.
  c.window.touchMoved(1, QPointF(170, 150));
  c.window.touchEnded(1, QPointF(150, 150));
  EXPECT_EQ(single, 1);
}

TEST(CanvasGestures, RecognizedTapCancelsTheViewTouchAndBeatsTheAncestorsTap) {
  Canvas c;
  int boxTaps = 0, rootTaps = 0;
  c.box->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++boxTaps; }));
  c.root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++rootTaps; }));

  c.window.touchBegan(1, QPointF(150, 150));
  c.window.touchEnded(1, QPointF(150, 150));
  EXPECT_EQ(boxTaps, 1);
  EXPECT_EQ(rootTaps, 0);
  // Once the box's tap is recognized, the view's own touch is cancelled rather than ended, and the
  // root's tap does not fire for the same touch.
  EXPECT_EQ(c.box->calls, (std::vector<std::string>{"began", "cancelled"}));

  c.window.touchBegan(1, QPointF(20, 20));
  c.window.touchEnded(1, QPointF(20, 20));
  EXPECT_EQ(rootTaps, 1);
}

TEST(CanvasGestures, PanBeginsAfterTheHysteresisAndReportsEveryState) {
  Canvas c;
  std::vector<State> states;
  std::vector<QPointF> translations;
  auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& r) {
    states.push_back(r.state());
    translations.push_back(r.translationInView(c.root.get()));
  });
  c.box->addGestureRecognizer(pan);

  c.window.touchBegan(1, QPointF(150, 150));
  c.window.touchMoved(1, QPointF(155, 150));  // within the hysteresis: the view still drags
  // Ten points from the start crosses the hysteresis, so the pan begins and the view's touch is
  // cancelled; the box records no further moves.
  c.window.touchMoved(1, QPointF(165, 150));
  c.window.touchMoved(1, QPointF(185, 160));
  c.window.touchEnded(1, QPointF(190, 160));

  EXPECT_EQ(states, (std::vector<State>{State::Began, State::Changed, State::Ended}));
  // Translation runs from where the touch began, 150,150 to 190,160, not from where the pan began.
  EXPECT_EQ(translations.back(), QPointF(40, 10));
  EXPECT_EQ(c.box->calls, (std::vector<std::string>{"began", "moved", "cancelled"}));
  // After Ended the recognizer is back at Possible, ready for the next touch.
  EXPECT_EQ(pan->state(), State::Possible);
}

TEST(CanvasGestures, PinchScaleIsCumulativeAndRotationCanBeReset) {
  Canvas c;
  std::vector<double> scales;
  auto pinch = std::make_shared<PinchGestureRecognizer>(
      [&](PinchGestureRecognizer& r) { scales.push_back(r.scale()); });
  c.box->addGestureRecognizer(pinch);

  // The fingers start 100 apart and reach 150 and then 200. The ending step reports the last scale
  // again.
  c.window.dispatch({{1, TouchPhase::Began, {150, 200}}, {2, TouchPhase::Began, {250, 200}}});
  c.window.dispatch({{1, TouchPhase::Moved, {125, 200}}, {2, TouchPhase::Moved, {275, 200}}});
  c.window.dispatch({{1, TouchPhase::Moved, {100, 200}}, {2, TouchPhase::Moved, {300, 200}}});
  c.window.dispatch({{1, TouchPhase::Ended, {100, 200}}, {2, TouchPhase::Ended, {300, 200}}});
  ASSERT_EQ(scales.size(), 3u);
  EXPECT_DOUBLE_EQ(scales[0], 1.5);
  EXPECT_DOUBLE_EQ(scales[1], 2.0);
  EXPECT_DOUBLE_EQ(scales[2], 2.0);

  // A handler that resets the rotation gets each step's turn on its own.
  std::vector<double> steps;
  auto turn = std::make_shared<RotationGestureRecognizer>([&](RotationGestureRecognizer& r) {
    steps.push_back(r.rotation());
    // Resetting to zero makes the next report the turn since this call: 0.2, then 0.5 - 0.2 = 0.3.
    r.setRotation(0);
  });
  c.box->removeGestureRecognizer(pinch.get());
  c.box->addGestureRecognizer(turn);
  c.window.dispatch({{1, TouchPhase::Began, {150, 200}}, {2, TouchPhase::Began, {250, 200}}});
  c.window.dispatch({{2, TouchPhase::Moved, {200 + 50 * std::cos(0.2), 200 + 50 * std::sin(0.2)}},
                     {1, TouchPhase::Moved, {200 - 50 * std::cos(0.2), 200 - 50 * std::sin(0.2)}}});
  c.window.dispatch({{2, TouchPhase::Moved, {200 + 50 * std::cos(0.5), 200 + 50 * std::sin(0.5)}},
                     {1, TouchPhase::Moved, {200 - 50 * std::cos(0.5), 200 - 50 * std::sin(0.5)}}});
  ASSERT_GE(steps.size(), 2u);
  EXPECT_NEAR(steps[0], 0.2, 1e-9);
  EXPECT_NEAR(steps[1], 0.3, 1e-9);
}

TEST(CanvasGestures, DisabledRecognizerIsSkippedAndDisablingCancelsARunningGesture) {
  Canvas c;
  std::vector<State> states;
  auto pan =
      std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& r) { states.push_back(r.state()); });
  c.box->addGestureRecognizer(pan);
  // While disabled, the recognizer sees no touches and the view's touch runs through to ended.
  pan->setEnabled(false);
  c.window.touchBegan(1, QPointF(150, 150));
  c.window.touchMoved(1, QPointF(190, 150));
  c.window.touchEnded(1, QPointF(190, 150));
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(c.box->calls.back(), "ended");

  pan->setEnabled(true);
  c.window.touchBegan(1, QPointF(150, 150));
  c.window.touchMoved(1, QPointF(190, 150));
  // Disabling mid-gesture reports Cancelled at once, and the later touchEnded reaches nothing.
  pan->setEnabled(false);
  EXPECT_EQ(states, (std::vector<State>{State::Began, State::Cancelled}));
  c.window.touchEnded(1, QPointF(190, 150));
  EXPECT_EQ(states.size(), 2u);
}

TEST(CanvasGestures, LocationOfTheFirstTouchInAnyView) {
  Canvas c;
  // The quarter turn is about the box's centre, screen 200,200, which stays at local 100,100.
  c.box->setTransform(QTransform().rotate(90));
  QPointF inBox, inRoot;
  auto pan = std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& r) {
    inBox = r.locationOfTouch(0, c.box.get());
    inRoot = r.locationInView(c.root.get());
  });
  c.box->addGestureRecognizer(pan);
  c.window.touchBegan(1, QPointF(200, 200));
  c.window.touchMoved(1, QPointF(200, 250));
  EXPECT_EQ(inRoot, QPointF(200, 250));
  // 50 points down on screen is 50 points along the rotated box's x axis.
  EXPECT_NEAR(inBox.x(), 150, 1e-9);
  EXPECT_NEAR(inBox.y(), 100, 1e-9);
}
