#pragma once

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/Touch.h"

namespace platform::canvas {

class View;

// Turns the touches on a view (and its subviews) into a gesture. Discrete gestures (tap) go from
// Possible straight to Ended ("recognized"); continuous ones (pan, pinch, rotation) go through
// Began, Changed, and Ended or Cancelled. The action runs on each of those states. Touches reach
// recognizers before the view; when one recognizes, the view's touches are cancelled
// (cancelsTouchesInView) and the other recognizers of the same touches fail unless the two may
// recognize together.
class GestureRecognizer {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action = {});
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  State state() const { return state_; }
  // Turning a running gesture off cancels it.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // The view the recognizer is attached to; null when detached.
  View* view() const { return view_; }

  // The centroid of the recognizer's touches in `view`'s coordinates (window coordinates for null).
  QPointF locationInView(const View* view) const;
  QPointF locationOfTouch(int index, const View* view) const;

  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  // Whether this recognizer may recognize while `other` does. Unset: never, so of a pinch and a
  // rotation on one view the first to begin has the fingers.
  std::function<bool(const GestureRecognizer& other)> shouldRecognizeSimultaneously;
  bool recognizesSimultaneouslyWith(const GestureRecognizer& other) const;

  // Drives the gesture without touches, for input that has none (the mouse wheel): the gesture
  // is at `windowLocation` (root view coordinates), enters `state` and the action runs.
  void driveSynthetic(State state, const QPointF& windowLocation);

 protected:
  virtual void touchesBegan(const TouchSet& touches);
  virtual void touchesMoved(const TouchSet& touches);
  virtual void touchesEnded(const TouchSet& touches);
  virtual void touchesCancelled(const TouchSet& touches);
  // Back to Possible, ready for the next gesture.
  virtual void reset();

  // Changes the state; the dispatcher runs the action afterwards.
  void setState(State state) { state_ = state; }
  // A continuous gesture's fingers lifted (or were cancelled): a running gesture ends (or is
  // cancelled); one that never began fails.
  void finishContinuous(bool cancelled);
  const TouchSet& touches() const { return touches_; }
  static QPointF centroid(const TouchSet& touches, const View* view);

 private:
  friend class View;
  friend class TouchDispatcher;
  void runActions();

  Action primaryAction_;
  std::vector<Action> actions_;
  State state_ = State::Possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  View* view_ = nullptr;
  TouchSet touches_;
  std::optional<QPointF> syntheticLocation_;
  std::weak_ptr<View> syntheticWindow_;
};

// Gesture actions typed by the recognizer's class.
template <class Recognizer>
GestureRecognizer::Action typedAction(std::function<void(Recognizer&)> action) {
  if (!action) return {};
  return [action = std::move(action)](GestureRecognizer& r) { action(static_cast<Recognizer&>(r)); };
}

}  // namespace platform::canvas
