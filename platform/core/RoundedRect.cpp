/*
 * insideBorderPath shrinks both the rectangle and the radius by half the pen width, keeping the
 * radius at zero or more.
 */
#include "platform/core/RoundedRect.h"

#include <algorithm>

namespace platform {

QPainterPath roundedRectPath(const QRectF& rect, qreal radius) {
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(rect, radius, radius);
  else
    path.addRect(rect);
  return path;
}

QPainterPath insideBorderPath(const QRectF& rect, qreal radius, qreal width) {
  const qreal half = width / 2;
  // For example, radius 10 and width 4 inset each side by 2 and give radius 8.
  return roundedRectPath(rect.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half));
}

}  // namespace platform
