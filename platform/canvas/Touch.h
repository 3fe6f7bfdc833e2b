#pragma once

#include <QPointF>
#include <memory>
#include <vector>

namespace platform::canvas {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the canvas. Locations are kept in window coordinates (the root view's own
// coordinates) and converted on request.
class Touch {
 public:
  int identifier = 0;
  TouchPhase phase = TouchPhase::Began;
  QPointF locationInWindow;
  QPointF previousLocationInWindow;
  // 1 for a single tap, 2 for the second tap of a double tap, ...
  int tapCount = 1;
  qint64 timestamp = 0;  // milliseconds
  // The view the touch began on (the hit-tested view); it receives the touch callbacks.
  std::weak_ptr<View> view;
  // The root of the tree the touch belongs to.
  std::weak_ptr<View> window;

  // The location in `view`'s coordinates (window coordinates for null).
  QPointF location(const View* view) const;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// The event a set of touches belongs to: every touch currently on the canvas.
struct TouchEvent {
  TouchSet allTouches;
};

}  // namespace platform::canvas
