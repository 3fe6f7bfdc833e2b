#pragma once

#include <QPainterPath>
#include <QRectF>

namespace platform {

// The outline of `rect` with circular corners of `radius`: a plain rectangle when the radius is
// zero or less, and corners of half the shorter side when the radius is larger than that.
QPainterPath roundedRectPath(const QRectF& rect, qreal radius);

// The line a pen of `width` follows so that the border it strokes lies wholly inside `rect`, its
// outer edge on the rounded outline of `radius`: the outline inset by half the width.
QPainterPath insideBorderPath(const QRectF& rect, qreal radius, qreal width);

}  // namespace platform
