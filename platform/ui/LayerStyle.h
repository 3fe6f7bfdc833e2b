#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

class QPainter;

namespace platform {

// The drawing attributes of a view's backing layer: what a view paints behind and around its own
// content. Setters notify the owner so it repaints. By default nothing shows: no background, no
// border (black once given a width), square corners, a black shadow at opacity 0 (3 points of blur,
// offset 3 points up), fully opaque, no clipping.
class LayerStyle {
 public:
  LayerStyle() = default;
  explicit LayerStyle(std::function<void()> changed) : changed_(std::move(changed)) {}

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);
  std::optional<QColor> backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<QColor> color);

  std::optional<QColor> shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<QColor> color);
  float shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(float opacity);
  QSizeF shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(const QSizeF& offset);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius);

  // A mask layer: only what lies inside its rounded frame (in the view's coordinates) shows.
  struct Mask {
    QRectF frame;
    double cornerRadius = 0;
  };
  std::optional<Mask> mask() const { return mask_; }
  void setMask(std::optional<Mask> mask);

  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks);
  float opacity() const { return opacity_; }
  void setOpacity(float opacity);

  // True when a shadow would be visible: a colour, some opacity, and no clipping to the bounds.
  bool showsShadow() const;
  // The rounded outline of `bounds` with this layer's corner radius (clamped to half the side).
  QPainterPath outline(const QRectF& bounds) const;
  // The region that shows of `bounds`: all of it, or less with clipping to bounds or a mask.
  QPainterPath visibleRegion(const QRectF& bounds) const;
  bool clipsContent() const { return masksToBounds_ || mask_.has_value(); }
  // Paints the background fill of `bounds`.
  void paintBackground(QPainter& painter, const QRectF& bounds) const;
  // Paints the border inside `bounds` (it does not grow the view) and above the content, so a
  // thick border covers the content's edge.
  void paintBorder(QPainter& painter, const QRectF& bounds) const;

 private:
  void notify();
  // The corner radius `bounds` allows: half its shorter side at most.
  double effectiveRadius(const QRectF& bounds) const;

  std::function<void()> changed_;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  QColor borderColor_ = Qt::black;
  std::optional<QColor> backgroundColor_;
  std::optional<QColor> shadowColor_ = QColor(Qt::black);
  float shadowOpacity_ = 0;
  QSizeF shadowOffset_{0, -3};
  double shadowRadius_ = 3;
  bool masksToBounds_ = false;
  float opacity_ = 1;
  std::optional<Mask> mask_;
};

// Blurs an ARGB32 premultiplied image in place with three box passes (close to a Gaussian whose
// spread is `radius`).
void blurImage(QImage& image, double radius);

}  // namespace platform
