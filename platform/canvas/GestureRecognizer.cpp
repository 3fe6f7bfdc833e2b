/*
 * Holds the state machine and location logic that gesture subclasses share. Subclasses override
 * the touch hooks and move the state through setState and finishContinuous. runActions reports
 * each state to the primary action and then to the added actions. driveSynthetic lets input
 * without touches, such as the wheel, run the same states at a given location.
 */
#include "platform/canvas/GestureRecognizer.h"

#include "platform/canvas/View.h"

namespace platform::canvas {

GestureRecognizer::GestureRecognizer(Action action) : primaryAction_(std::move(action)) {}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::setEnabled(bool enabled) {
  // Setting the current value again does nothing.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled && (state_ == State::Began || state_ == State::Changed)) {
    state_ = State::Cancelled;
    // Actions see Cancelled before the recognizer is reset to Possible.
    runActions();
  }
  if (!enabled) {
    touches_.clear();
    syntheticLocation_.reset();
    reset();
  }
}

QPointF GestureRecognizer::centroid(const TouchSet& touches, const View* view) {
  if (touches.empty()) return {};
  QPointF sum;
  for (const auto& t : touches) sum += t->locationInWindow;
  const QPointF mid = sum / qreal(touches.size());
  // A null view means window (root) coordinates, so no conversion is made.
  return view ? view->convertPointFromView(mid, nullptr) : mid;
}

QPointF GestureRecognizer::locationInView(const View* view) const {
  if (syntheticLocation_)
    return view ? view->convertPointFromView(*syntheticLocation_, nullptr) : *syntheticLocation_;
  return centroid(touches_, view);
}

QPointF GestureRecognizer::locationOfTouch(int index, const View* view) const {
  // A synthetic gesture, or an index outside the touches, falls back to the overall location.
  if (syntheticLocation_ || index < 0 || index >= static_cast<int>(touches_.size()))
    return locationInView(view);
  return touches_[std::size_t(index)]->location(view);
}

bool GestureRecognizer::recognizesSimultaneouslyWith(const GestureRecognizer& other) const {
  // This recognizer's own predicate decides first; otherwise the other's predicate can allow it.
  // With neither set, the answer is false.
  if (shouldRecognizeSimultaneously) return shouldRecognizeSimultaneously(other);
  if (other.shouldRecognizeSimultaneously) return other.shouldRecognizeSimultaneously(*this);
  return false;
}

void GestureRecognizer::driveSynthetic(State state, const QPointF& windowLocation) {
  if (!enabled_) return;
  syntheticLocation_ = windowLocation;
  state_ = state;
  runActions();
  // Terminal states clear the synthetic location and reset, so the next drive starts from
  // Possible.
  if (state == State::Ended || state == State::Cancelled || state == State::Failed) {
    syntheticLocation_.reset();
    reset();
  }
}

void GestureRecognizer::touchesBegan(const TouchSet&) {}
void GestureRecognizer::touchesMoved(const TouchSet&) {}
void GestureRecognizer::touchesEnded(const TouchSet&) {}
void GestureRecognizer::touchesCancelled(const TouchSet&) {}

void GestureRecognizer::reset() { state_ = State::Possible; }

void GestureRecognizer::finishContinuous(bool cancelled) {
  if (state_ == State::Began || state_ == State::Changed)
    state_ = cancelled ? State::Cancelled : State::Ended;
  else if (state_ == State::Possible)
    state_ = State::Failed;
}

void GestureRecognizer::runActions() {
  if (primaryAction_) primaryAction_(*this);
  // Iterates over a copy, so an action that changes actions_ does not disturb the loop.
  const auto actions = actions_;
  for (const auto& a : actions) a(*this);
}

}  // namespace platform::canvas
