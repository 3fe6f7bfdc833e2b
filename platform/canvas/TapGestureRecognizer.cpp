/*
 * Recognizes a one-finger tap. It records where the finger went down and fails when a second
 * finger joins, the finger strays beyond kAllowableMovement, or the touch is cancelled. On lift it
 * ends only when the finger is still near the start and its tap count matches the required count.
 */
#include "platform/canvas/TapGestureRecognizer.h"

#include <QLineF>

namespace platform::canvas {

TapGestureRecognizer::TapGestureRecognizer(std::function<void(TapGestureRecognizer&)> action,
                                           int numberOfTapsRequired)
    : GestureRecognizer(typedAction(std::move(action))), numberOfTapsRequired_(numberOfTapsRequired) {}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches) {
  if (state() != State::Possible) return;
  // One finger only.
  if (this->touches().size() > 1) {
    setState(State::Failed);
    return;
  }
  start_ = touches.front()->locationInWindow;
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches) {
  if (state() != State::Possible) return;
  for (const auto& t : touches)
    if (QLineF(start_, t->locationInWindow).length() > kAllowableMovement) setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches) {
  if (state() != State::Possible) return;
  const auto& t = touches.front();
  // The lift position is checked again because the finger may move after the last move event. With
  // a required count of 2, any lift whose tap count is 1 fails.
  if (QLineF(start_, t->locationInWindow).length() > kAllowableMovement ||
      t->tapCount != numberOfTapsRequired_)
    setState(State::Failed);
  else
    setState(State::Ended);
}

void TapGestureRecognizer::touchesCancelled(const TouchSet&) {
  if (state() == State::Possible) setState(State::Failed);
}

void TapGestureRecognizer::reset() {
  GestureRecognizer::reset();
  start_ = {};
}

}  // namespace platform::canvas
