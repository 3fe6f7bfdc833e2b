#include "platform/canvas/Touch.h"

#include "platform/canvas/View.h"

namespace platform::canvas {

QPointF Touch::location(const View* view) const {
  return view ? view->convertPointFromView(locationInWindow, nullptr) : locationInWindow;
}

QPointF Touch::previousLocation(const View* view) const {
  return view ? view->convertPointFromView(previousLocationInWindow, nullptr) : previousLocationInWindow;
}

}  // namespace platform::canvas
