#include "platform/ui/LayerStyle.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/RoundedRect.h"

namespace platform {

void LayerStyle::notify() {
  if (changed_) changed_();
}

void LayerStyle::setCornerRadius(double radius) {
  if (cornerRadius_ == radius) return;
  cornerRadius_ = radius;
  notify();
}

void LayerStyle::setBorderWidth(double width) {
  if (borderWidth_ == width) return;
  borderWidth_ = width;
  notify();
}

void LayerStyle::setBorderColor(const QColor& color) {
  borderColor_ = color;
  notify();
}

void LayerStyle::setBackgroundColor(std::optional<QColor> color) {
  backgroundColor_ = color;
  notify();
}

void LayerStyle::setShadowColor(std::optional<QColor> color) {
  shadowColor_ = color;
  notify();
}

void LayerStyle::setShadowOpacity(float opacity) {
  if (shadowOpacity_ == opacity) return;
  shadowOpacity_ = opacity;
  notify();
}

void LayerStyle::setShadowOffset(const QSizeF& offset) {
  if (shadowOffset_ == offset) return;
  shadowOffset_ = offset;
  notify();
}

void LayerStyle::setShadowRadius(double radius) {
  if (shadowRadius_ == radius) return;
  shadowRadius_ = radius;
  notify();
}

void LayerStyle::setMasksToBounds(bool masks) {
  if (masksToBounds_ == masks) return;
  masksToBounds_ = masks;
  notify();
}

void LayerStyle::setMask(std::optional<Mask> mask) {
  mask_ = mask;
  notify();
}

QPainterPath LayerStyle::visibleRegion(const QRectF& bounds) const {
  QPainterPath region;
  if (masksToBounds_) {
    region = outline(bounds);
  } else {
    region.addRect(bounds);
  }
  if (mask_) {
    LayerStyle maskStyle;
    maskStyle.cornerRadius_ = mask_->cornerRadius;
    region = region.intersected(maskStyle.outline(mask_->frame));
  }
  return region;
}

void LayerStyle::setOpacity(float opacity) {
  if (opacity_ == opacity) return;
  opacity_ = opacity;
  notify();
}

bool LayerStyle::showsShadow() const {
  return !masksToBounds_ && shadowOpacity_ > 0 && shadowColor_ && shadowColor_->alpha() > 0;
}

QPainterPath LayerStyle::outline(const QRectF& bounds) const {
  return roundedRectPath(bounds, effectiveRadius(bounds));
}

namespace {

// Rounded fills and rings drawn from corner pieces: each corner of a rounded rectangle, rendered
// once per look and pixel ratio, is copied where the rectangle's corner falls, and the straight
// parts between the corners are plain rectangles. That gives the pixels the path gives wherever
// the rectangle lies on whole device pixels, at a fraction of the cost of filling or stroking a
// path in every cell of every frame.
struct CornerKey {
  bool ring;  // a border rather than a fill
  double radius;
  double width;
  QRgb color;
  qreal dpr;
  bool operator==(const CornerKey& o) const {
    return ring == o.ring && radius == o.radius && width == o.width && color == o.color && dpr == o.dpr;
  }
};
size_t qHash(const CornerKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.ring, k.radius, k.width, k.color, k.dpr);
}

QCache<CornerKey, QImage>& cornerPieces() {
  static QCache<CornerKey, QImage> cache(4 * 1024 * 1024);
  return cache;
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// Draws a rounded rectangle of `radius` (with `draw`, which paints one at the rectangle it is given)
// from corner pieces when the painter maps `bounds` onto whole device pixels; false when it does
// not, and then the caller draws it whole.
bool drawFromCorners(QPainter& painter, const QRectF& bounds, double radius, double ringWidth,
                     const QColor& color, const std::function<void(QPainter&, const QRectF&)>& draw) {
  const QTransform transform = painter.deviceTransform();
  const qreal dpr = transform.m11();
  if (transform.type() > QTransform::TxScale || dpr <= 0 || transform.m22() != dpr) return false;
  const double left = bounds.left() * dpr + transform.dx();
  const double top = bounds.top() * dpr + transform.dy();
  const double w = bounds.width() * dpr;
  const double h = bounds.height() * dpr;
  const int corner = int(std::ceil(radius * dpr));
  const bool ring = ringWidth > 0;
  if (!whole(left) || !whole(top) || !whole(w) || !whole(h) || corner <= 0 || 2 * corner > std::lround(w) ||
      2 * corner > std::lround(h) || (ring && !whole(ringWidth * dpr)))
    return false;

  const CornerKey key{ring, radius, ringWidth, color.rgba(), dpr};
  QImage* pieces = cornerPieces().object(key);
  const int side = 2 * corner + 1;  // device pixels: four corners and a straight pixel between
  if (!pieces) {
    pieces = new QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    pieces->setDevicePixelRatio(dpr);
    pieces->fill(Qt::transparent);
    QPainter p(pieces);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(0, 0, side / dpr, side / dpr));
    p.end();
    if (!cornerPieces().insert(key, pieces, int(pieces->sizeInBytes()))) return false;
  }
  const double c = corner / dpr;
  const QRectF& r = bounds;
  // The corners, copied pixel for pixel.
  const QRectF piece(0, 0, corner, corner);
  const int far = side - corner;
  painter.drawImage(r.topLeft(), *pieces, piece);
  painter.drawImage(QPointF(r.right() - c, r.top()), *pieces, piece.translated(far, 0));
  painter.drawImage(QPointF(r.left(), r.bottom() - c), *pieces, piece.translated(0, far));
  painter.drawImage(QPointF(r.right() - c, r.bottom() - c), *pieces, piece.translated(far, far));
  // The straight parts.
  if (ring) {
    painter.fillRect(QRectF(r.left() + c, r.top(), r.width() - 2 * c, ringWidth), color);
    painter.fillRect(QRectF(r.left() + c, r.bottom() - ringWidth, r.width() - 2 * c, ringWidth), color);
    painter.fillRect(QRectF(r.left(), r.top() + c, ringWidth, r.height() - 2 * c), color);
    painter.fillRect(QRectF(r.right() - ringWidth, r.top() + c, ringWidth, r.height() - 2 * c), color);
  } else {
    painter.fillRect(QRectF(r.left() + c, r.top(), r.width() - 2 * c, r.height()), color);
    painter.fillRect(QRectF(r.left(), r.top() + c, c, r.height() - 2 * c), color);
    painter.fillRect(QRectF(r.right() - c, r.top() + c, c, r.height() - 2 * c), color);
  }
  return true;
}

}  // namespace

double LayerStyle::effectiveRadius(const QRectF& bounds) const {
  return std::min({std::max(cornerRadius_, 0.0), bounds.width() / 2, bounds.height() / 2});
}

void LayerStyle::paintBackground(QPainter& painter, const QRectF& bounds) const {
  if (!backgroundColor_ || backgroundColor_->alpha() == 0) return;
  const double radius = effectiveRadius(bounds);
  if (radius <= 0) {
    painter.fillRect(bounds, *backgroundColor_);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = *backgroundColor_;
  auto fill = [radius, color](QPainter& p, const QRectF& rect) {
    p.fillPath(roundedRectPath(rect, radius), color);
  };
  if (!drawFromCorners(painter, bounds, radius, 0, color, fill)) fill(painter, bounds);
  painter.restore();
}

void LayerStyle::paintBorder(QPainter& painter, const QRectF& bounds) const {
  if (borderWidth_ <= 0 || borderColor_.alpha() == 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The border lies inside the bounds: stroke the outline inset by half the width.
  const double radius = effectiveRadius(bounds);
  const double width = borderWidth_;
  const QColor color = borderColor_;
  auto stroke = [radius, width, color](QPainter& p, const QRectF& rect) {
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(insideBorderPath(rect, radius, width));
  };
  if (radius <= 0 || !drawFromCorners(painter, bounds, radius, width, color, stroke)) stroke(painter, bounds);
  painter.restore();
}

namespace {

// One horizontal box pass of half-width r over every row, on premultiplied 32-bit pixels.
void boxBlurRows(QImage& image, int r) {
  const int w = image.width(), h = image.height();
  std::vector<quint32> line(w);
  const int window = 2 * r + 1;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
    std::copy(row, row + w, line.begin());
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int x, int sign) {
      if (x < 0 || x >= w) return;
      const quint32 p = line[x];
      for (int c = 0; c < 4; ++c) sum[c] += sign * int((p >> (8 * c)) & 0xff);
    };
    for (int x = -r; x <= r; ++x) add(x, 1);
    for (int x = 0; x < w; ++x) {
      quint32 out = 0;
      for (int c = 0; c < 4; ++c) out |= quint32(sum[c] / window) << (8 * c);
      row[x] = out;
      add(x - r, -1);
      add(x + r + 1, 1);
    }
  }
}

}  // namespace

void blurImage(QImage& image, double radius) {
  if (radius <= 0 || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Three box passes of this half-width approximate a Gaussian of sigma radius / 2.
  const double sigma = radius / 2 * image.devicePixelRatio();
  const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  for (int pass = 0; pass < 3; ++pass) boxBlurRows(image, r);
  QTransform turn;
  turn.rotate(90);
  QImage turned = image.transformed(turn);
  for (int pass = 0; pass < 3; ++pass) boxBlurRows(turned, r);
  const qreal dpr = image.devicePixelRatio();
  image = turned.transformed(turn.inverted());
  image.setDevicePixelRatio(dpr);
}

}  // namespace platform
