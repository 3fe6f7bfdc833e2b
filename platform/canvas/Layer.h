#pragma once

#include <QColor>
#include <QTransform>
#include <array>

namespace platform::canvas {

class View;

// A 4 x 4 transform in the layer convention (row vectors: a point is multiplied on the left), in
// double precision. The view's affine transform is its 2-D part: a = m11, b = m12, c = m21,
// d = m22, tx = m41, ty = m42.
struct Transform3D {
  std::array<std::array<double, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Transform3D identity() { return {}; }
  static Transform3D fromAffine(const QTransform& affine);
  // The 2-D part; what the canvas draws.
  QTransform affine() const;
  bool isIdentity() const { return *this == Transform3D{}; }
  bool operator==(const Transform3D&) const = default;
};

// The drawing state of a view: opacity (the same value as the view's alpha), background colour,
// border, corner radius, clipping (the same value as the view's clipsToBounds) and the 3-D
// transform (the same value as the view's affine transform). Every change repaints.
class Layer {
 public:
  explicit Layer(View& view) : view_(view) {}
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  float opacity() const { return opacity_; }
  void setOpacity(float opacity);

  // Invalid colour: none (clear).
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& color);

  qreal borderWidth() const { return borderWidth_; }
  void setBorderWidth(qreal width);
  // Opaque black unless set.
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);

  qreal cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(qreal radius);

  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks);

  Transform3D transform() const { return transform_; }
  void setTransform(const Transform3D& transform);
  QTransform affineTransform() const { return transform_.affine(); }
  void setAffineTransform(const QTransform& transform) { setTransform(Transform3D::fromAffine(transform)); }

  View& view() const { return view_; }

 private:
  View& view_;
  float opacity_ = 1.0f;
  QColor backgroundColor_;
  qreal borderWidth_ = 0;
  QColor borderColor_ = Qt::black;
  qreal cornerRadius_ = 0;
  bool masksToBounds_ = false;
  Transform3D transform_;
};

}  // namespace platform::canvas
