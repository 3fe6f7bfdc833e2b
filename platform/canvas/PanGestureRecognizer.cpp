/*
 * Tracks a pan as the movement of the touches' centroid from a start point kept in window
 * coordinates. The start is set on touch-down and moved by setTranslation. The pan begins after
 * kHysteresis points and reports each later move as a change. It finishes when the last finger
 * lifts or any touch is cancelled.
 */
#include "platform/canvas/PanGestureRecognizer.h"

#include <QLineF>

#include "platform/canvas/View.h"

namespace platform::canvas {

PanGestureRecognizer::PanGestureRecognizer(std::function<void(PanGestureRecognizer&)> action)
    : GestureRecognizer(typedAction(std::move(action))) {}

QPointF PanGestureRecognizer::translationInView(const View* view) const {
  const QPointF now = locationInView(nullptr);
  if (!view) return now - startInWindow_;
  // Both ends go through the same conversion and are then subtracted, so any offset between window
  // and view cancels and only the view's scale and rotation shape the result.
  return view->convertPointFromView(now, nullptr) - view->convertPointFromView(startInWindow_, nullptr);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View* view) {
  const QPointF now = locationInView(nullptr);
  if (!view) {
    // The start is moved so that now minus start equals `translation`; later movement adds to that
    // value.
    startInWindow_ = now - translation;
    return;
  }
  const QPointF startInView = view->convertPointFromView(now, nullptr) - translation;
  startInWindow_ = view->convertPointToView(startInView, nullptr);
}

void PanGestureRecognizer::touchesBegan(const TouchSet&) {
  // This runs only while the pan is possible, so a finger added before the pan begins moves the
  // start to the new centroid instead of counting as movement.
  if (state() == State::Possible) startInWindow_ = centroid(touches(), nullptr);
}

void PanGestureRecognizer::touchesMoved(const TouchSet&) {
  if (state() == State::Possible) {
    // Example: a start at (0, 0) and a centroid at (6, 8) lie 10 points apart, which meets
    // kHysteresis and begins the pan.
    if (QLineF(startInWindow_, centroid(touches(), nullptr)).length() >= kHysteresis) setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& ended) {
  // The gesture ends with its last finger.
  if (ended.size() < touches().size()) return;
  finishContinuous(false);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet&) { finishContinuous(true); }

void PanGestureRecognizer::reset() {
  GestureRecognizer::reset();
  startInWindow_ = {};
}

}  // namespace platform::canvas
