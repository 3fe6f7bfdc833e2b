/*
 * Implements the layer's setters and the conversion between its 4 x 4 transform and a 2-D affine
 * one. Each setter compares the new value with the stored one and returns early when they are
 * equal, so only a real change is stored and makes the owning view repaint through
 * notifyChanged().
 */
#include "platform/canvas/Layer.h"

#include "platform/canvas/View.h"

namespace platform::canvas {

// Copies the 2 x 2 linear part and the translation row and leaves every other entry at identity,
// so for an affine t, fromAffine(t).affine() gives back t.
Transform3D Transform3D::fromAffine(const QTransform& t) {
  Transform3D r;
  r.m[0][0] = t.m11();
  r.m[0][1] = t.m12();
  r.m[1][0] = t.m21();
  r.m[1][1] = t.m22();
  r.m[3][0] = t.dx();
  r.m[3][1] = t.dy();
  return r;
}

QTransform Transform3D::affine() const {
  return QTransform(m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]);
}

void Layer::setOpacity(float opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  view_.notifyChanged();
}

void Layer::setBackgroundColor(const QColor& color) {
  if (color == backgroundColor_) return;
  backgroundColor_ = color;
  view_.notifyChanged();
}

void Layer::setBorderWidth(qreal width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  view_.notifyChanged();
}

void Layer::setBorderColor(const QColor& color) {
  if (color == borderColor_) return;
  borderColor_ = color;
  view_.notifyChanged();
}

void Layer::setCornerRadius(qreal radius) {
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  view_.notifyChanged();
}

void Layer::setMasksToBounds(bool masks) {
  if (masks == masksToBounds_) return;
  masksToBounds_ = masks;
  view_.notifyChanged();
}

void Layer::setTransform(const Transform3D& transform) {
  if (transform == transform_) return;
  transform_ = transform;
  view_.notifyChanged();
}

}  // namespace platform::canvas
