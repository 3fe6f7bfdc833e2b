/*
 * Converts a touch's stored window location into a view's coordinates, or returns it unchanged for
 * null.
 */
#include "platform/canvas/Touch.h"

#include "platform/canvas/View.h"

namespace platform::canvas {

QPointF Touch::location(const View* view) const {
  return view ? view->convertPointFromView(locationInWindow, nullptr) : locationInWindow;
}

}  // namespace platform::canvas
