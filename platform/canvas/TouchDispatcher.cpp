/*
 * Routes batches of finger changes through a view tree. Each new finger is hit-tested once and
 * keeps the enabled recognizers of its hit view and ancestors. Recognizers get the batch first.
 * The hit views get it next, unless a recognizer claimed those fingers. Last, lifted fingers are
 * dropped and idle recognizers reset. Per-finger state lives in touches_, keyed by id, and each
 * recognizer also lists its own fingers. A recognition fails or blocks rivals that do not
 * recognize simultaneously. Wheel input drives pinch and rotation recognizers directly, without
 * fingers.
 */
#include "platform/canvas/TouchDispatcher.h"

#include <algorithm>

#include "platform/canvas/PinchGestureRecognizer.h"
#include "platform/canvas/RotationGestureRecognizer.h"
#include "platform/canvas/View.h"

namespace platform::canvas {

using State = GestureRecognizer::State;

namespace {
bool running(State s) { return s == State::Began || s == State::Changed; }
// A recognizer takes touches while possible or mid-gesture; failed, ended or cancelled ones are
// skipped.
bool accepting(State s) { return s == State::Possible || running(s); }
}  // namespace

void TouchDispatcher::setRoot(std::shared_ptr<View> root) {
  // Fingers are cancelled and wheel gestures ended against the old root before switching, so no
  // view of the old tree is left with a half-finished touch or gesture.
  cancelAll();
  endSyntheticGestures();
  root_ = std::move(root);
}

void TouchDispatcher::touchBegan(int id, const QPointF& location, int tapCount) {
  dispatch({{id, TouchPhase::Began, location, tapCount}});
}
void TouchDispatcher::touchMoved(int id, const QPointF& location) {
  dispatch({{id, TouchPhase::Moved, location}});
}
void TouchDispatcher::touchEnded(int id, const QPointF& location) {
  dispatch({{id, TouchPhase::Ended, location}});
}
// Unknown ids are ignored; the cancelled finger keeps its last location.
void TouchDispatcher::touchCancelled(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  dispatch({{id, TouchPhase::Cancelled, it->second.touch->locationInWindow}});
}

void TouchDispatcher::cancelAll() {
  // All tracked fingers go in one batch, so recognizers and views see every cancellation together;
  // with no finger tracked nothing is dispatched.
  std::vector<Point> points;
  for (const auto& [id, tracked] : touches_)
    points.push_back({id, TouchPhase::Cancelled, tracked.touch->locationInWindow});
  if (!points.empty()) dispatch(points);
}

TouchEvent TouchDispatcher::currentEvent() const {
  TouchEvent event;
  for (const auto& [id, tracked] : touches_) event.allTouches.push_back(tracked.touch);
  return event;
}

void TouchDispatcher::dispatch(const std::vector<Point>& points, qint64 timestamp) {
  auto root = root_.lock();
  // With no live root the batch is dropped and the tracked fingers stay as they were.
  if (!root) return;

  // 1. The touches of this batch, by phase; new fingers are hit-tested.
  TouchSet phases[5];
  // A Stationary point updates its finger's location, but no recognizer or view is fed that phase.
  for (const Point& p : points) {
    auto it = touches_.find(p.id);
    if (p.phase == TouchPhase::Began) {
      // A repeated Began for a finger already down is ignored.
      if (it != touches_.end()) continue;
      auto touch = std::make_shared<Touch>();
      touch->identifier = p.id;
      touch->phase = TouchPhase::Began;
      touch->locationInWindow = touch->previousLocationInWindow = p.location;
      touch->tapCount = p.tapCount;
      touch->timestamp = timestamp;
      Tracked tracked{touch, {}, false};
      // A finger that hits nothing is still tracked, with no view or recognizers, so its later
      // phases are accepted and dropped.
      if (auto hit = root->hitTest(p.location)) {
        touch->view = hit;
        // Walking from the hit view up to the root orders recognizers deepest first. The list is
        // fixed when the finger lands; recognizers attached or enabled later are not added.
        for (auto v = hit; v; v = v->superview())
          for (const auto& r : v->gestureRecognizers())
            if (r->isEnabled()) tracked.recognizers.push_back(r);
      }
      touches_.emplace(p.id, std::move(tracked));
      phases[int(TouchPhase::Began)].push_back(touch);
    } else {
      // Moves, ends and cancels of untracked fingers are ignored.
      if (it == touches_.end()) continue;
      auto& touch = it->second.touch;
      touch->previousLocationInWindow = touch->locationInWindow;
      touch->locationInWindow = p.location;
      touch->phase = p.phase;
      touch->timestamp = timestamp;
      phases[int(p.phase)].push_back(touch);
    }
  }

  // 2. Recognizers first, deepest view first.
  std::vector<std::shared_ptr<GestureRecognizer>> involved;
  auto recognizersOf =
      [&](const std::shared_ptr<Touch>& t) -> const std::vector<std::shared_ptr<GestureRecognizer>>& {
    return touches_.at(t->identifier).recognizers;
  };
  // involved: each recognizer of this batch's fingers, once.
  for (const auto& set : phases)
    for (const auto& t : set)
      for (const auto& r : recognizersOf(t))
        if (std::find(involved.begin(), involved.end(), r) == involved.end()) involved.push_back(r);
  // active: the recognizers of every finger still down, which compete with a newly recognized
  // gesture.
  std::vector<std::shared_ptr<GestureRecognizer>> active;
  for (const auto& [id, tracked] : touches_)
    for (const auto& r : tracked.recognizers)
      if (std::find(active.begin(), active.end(), r) == active.end()) active.push_back(r);

  for (const auto& r : involved) {
    auto subset = [&](TouchPhase phase) {
      TouchSet out;
      for (const auto& t : phases[int(phase)]) {
        const auto& list = recognizersOf(t);
        if (std::find(list.begin(), list.end(), r) != list.end()) out.push_back(t);
      }
      return out;
    };
    // A recognizer disabled since the finger landed gets no callbacks; step 4 still cancels and
    // resets it once its fingers are gone.
    if (!r->isEnabled()) continue;
    const TouchSet began = subset(TouchPhase::Began), moved = subset(TouchPhase::Moved),
                   ended = subset(TouchPhase::Ended), cancelled = subset(TouchPhase::Cancelled);
    // before lets afterRecognizerUpdate see the transition these callbacks made.
    const State before = r->state_;
    if (!began.empty()) {
      // New fingers are added even when the recognizer no longer accepts, so it stays unreset
      // until they lift.
      r->touches_.insert(r->touches_.end(), began.begin(), began.end());
      if (accepting(r->state_)) r->touchesBegan(began);
    }
    // Each callback re-checks the state, so one that fails or ends the recognizer stops the later
    // phases of the same batch.
    if (!moved.empty() && accepting(r->state_)) r->touchesMoved(moved);
    if (!ended.empty() && accepting(r->state_)) r->touchesEnded(ended);
    if (!cancelled.empty() && accepting(r->state_)) r->touchesCancelled(cancelled);
    afterRecognizerUpdate(r, before, active);
  }

  // 3. Then the hit views, unless a recognizer took the touches.
  auto deliver = [&](TouchPhase phase) {
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
    for (const auto& t : phases[int(phase)]) {
      auto& tracked = touches_.at(t->identifier);
      auto view = t->view.lock();
      // Fingers whose view is gone, or that a recognizer cancelled for views, are skipped.
      if (!view || tracked.cancelledForView) continue;
      // Grouped by view in first-seen order, so each view gets one call per phase.
      auto it = std::find_if(byView.begin(), byView.end(), [&](const auto& e) { return e.first == view; });
      if (it == byView.end())
        byView.push_back({view, {t}});
      else
        it->second.push_back(t);
    }
    // All views share one snapshot of every tracked finger, including those ending in this batch,
    // since those are erased only in step 4.
    const TouchEvent event = currentEvent();
    for (const auto& [view, set] : byView) {
      switch (phase) {
        case TouchPhase::Began:
          view->touchesBegan(set, event);
          break;
        case TouchPhase::Moved:
          view->touchesMoved(set, event);
          break;
        case TouchPhase::Ended:
          view->touchesEnded(set, event);
          break;
        case TouchPhase::Cancelled:
          view->touchesCancelled(set, event);
          break;
        default:
          break;
      }
    }
  };
  // Marked after the recognizers ran, so a recognizer that recognizes on touchesBegan cancels
  // fingers no view has yet been told about, without a touchesCancelled call.
  for (const auto& t : phases[int(TouchPhase::Began)]) touches_.at(t->identifier).delivered = true;
  // Views get began, moved, ended, cancelled in that order, whatever order the points came in.
  deliver(TouchPhase::Began);
  deliver(TouchPhase::Moved);
  deliver(TouchPhase::Ended);
  deliver(TouchPhase::Cancelled);

  // 4. Lifted fingers leave; a recognizer without fingers is ready again.
  for (TouchPhase phase : {TouchPhase::Ended, TouchPhase::Cancelled}) {
    for (const auto& t : phases[int(phase)]) {
      // The finger is removed from every recognizer it was given, then forgotten.
      for (const auto& r : recognizersOf(t)) {
        auto& list = r->touches_;
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
      }
      touches_.erase(t->identifier);
    }
  }
  for (const auto& r : involved) {
    // A recognizer still holding fingers, or driven by a wheel gesture, keeps its state.
    if (!r->touches_.empty() || r->syntheticLocation_) continue;
    if (running(r->state_)) {
      // Its view went away or it was disabled mid-gesture.
      r->state_ = State::Cancelled;
      r->runActions();
    }
    // Any cancel action runs before reset.
    r->reset();
  }
}

// On a fresh recognition (Possible to Began, or straight to Ended) the recognizer fails itself if
// a non-simultaneous rival is running. Otherwise it fails the non-simultaneous rivals still
// possible and may cancel its fingers for views. Actions then fire.
void TouchDispatcher::afterRecognizerUpdate(const std::shared_ptr<GestureRecognizer>& r, State before,
                                            const std::vector<std::shared_ptr<GestureRecognizer>>& active) {
  const State now = r->state_;
  const bool recognizedNow = before == State::Possible && (now == State::Began || now == State::Ended);
  if (recognizedNow) {
    for (const auto& other : active) {
      // Two recognizers count as simultaneous if either one allows it.
      if (other == r || other->recognizesSimultaneouslyWith(*r) || r->recognizesSimultaneouslyWith(*other))
        continue;
      if (running(other->state_)) {
        // The first gesture to run wins; returning here means the newcomer's actions never run.
        r->state_ = State::Failed;
        return;
      }
    }
    for (const auto& other : active) {
      if (other == r || other->recognizesSimultaneouslyWith(*r) || r->recognizesSimultaneouslyWith(*other))
        continue;
      if (other->state_ == State::Possible) other->state_ = State::Failed;
    }
    if (r->cancelsTouchesInView()) cancelViewTouches(*r);
  }
  const bool fire =
      (now == State::Began || now == State::Changed || now == State::Ended || now == State::Cancelled) &&
      (now != before || now == State::Changed);
  if (fire) r->runActions();
}

// Each finger the recognizer holds is cancelled for views once. cancelledForView is set even for
// fingers whose view is gone or that no view has seen, so views never get them again; only
// delivered fingers get a touchesCancelled call.
void TouchDispatcher::cancelViewTouches(const GestureRecognizer& r) {
  std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
  for (const auto& t : r.touches_) {
    auto it = touches_.find(t->identifier);
    if (it == touches_.end() || it->second.cancelledForView) continue;
    it->second.cancelledForView = true;
    auto view = t->view.lock();
    if (!view || !it->second.delivered) continue;
    auto e = std::find_if(byView.begin(), byView.end(), [&](const auto& p) { return p.first == view; });
    if (e == byView.end())
      byView.push_back({view, {t}});
    else
      e->second.push_back(t);
  }
  const TouchEvent event = currentEvent();
  for (const auto& [view, set] : byView) view->touchesCancelled(set, event);
}

template <class Recognizer>
std::shared_ptr<Recognizer> TouchDispatcher::recognizerAt(const QPointF& location) const {
  auto root = root_.lock();
  if (!root) return nullptr;
  // The nearest enabled recognizer of that type wins, from the hit view up, in each view's
  // recognizer order.
  for (auto v = root->hitTest(location); v; v = v->superview())
    for (const auto& r : v->gestureRecognizers())
      if (auto typed = std::dynamic_pointer_cast<Recognizer>(r); typed && typed->isEnabled()) return typed;
  return nullptr;
}

bool TouchDispatcher::syntheticPinch(const QPointF& location, qreal factor) {
  // A held recognizer whose view went away or that was disabled is dropped, and a new one is
  // looked up.
  if (syntheticPinch_ && (!syntheticPinch_->view() || !syntheticPinch_->isEnabled())) syntheticPinch_.reset();
  if (!syntheticPinch_) {
    syntheticPinch_ = recognizerAt<PinchGestureRecognizer>(location);
    if (!syntheticPinch_) return false;
    // The first wheel step sets the scale to the factor and later steps multiply: 1.1 then 1.2
    // give 1.1 then 1.32.
    syntheticPinch_->setScale(factor);
    syntheticPinch_->driveSynthetic(State::Began, location);
    return true;
  }
  syntheticPinch_->setScale(syntheticPinch_->scale() * factor);
  syntheticPinch_->driveSynthetic(State::Changed, location);
  return true;
}

bool TouchDispatcher::syntheticRotation(const QPointF& location, qreal radians) {
  if (syntheticRotation_ && (!syntheticRotation_->view() || !syntheticRotation_->isEnabled()))
    syntheticRotation_.reset();
  if (!syntheticRotation_) {
    syntheticRotation_ = recognizerAt<RotationGestureRecognizer>(location);
    if (!syntheticRotation_) return false;
    // The first step sets the rotation and later steps add: 0.1 then 0.2 radians give 0.1 then
    // 0.3.
    syntheticRotation_->setRotation(radians);
    syntheticRotation_->driveSynthetic(State::Began, location);
    return true;
  }
  syntheticRotation_->setRotation(syntheticRotation_->rotation() + radians);
  syntheticRotation_->driveSynthetic(State::Changed, location);
  return true;
}

void TouchDispatcher::endSyntheticGestures() {
  // Each held recognizer is released, and ended at its last synthetic location only while it has
  // one.
  if (auto r = std::exchange(syntheticPinch_, nullptr); r && r->syntheticLocation_)
    r->driveSynthetic(State::Ended, *r->syntheticLocation_);
  if (auto r = std::exchange(syntheticRotation_, nullptr); r && r->syntheticLocation_)
    r->driveSynthetic(State::Ended, *r->syntheticLocation_);
}

}  // namespace platform::canvas
