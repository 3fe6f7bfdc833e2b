#include "platform/ui/LayerStyle.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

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
  QPainterPath path;
  const double r = std::min({std::max(cornerRadius_, 0.0), bounds.width() / 2, bounds.height() / 2});
  if (r > 0)
    path.addRoundedRect(bounds, r, r);
  else
    path.addRect(bounds);
  return path;
}

void LayerStyle::paintBackground(QPainter& painter, const QRectF& bounds) const {
  if (!backgroundColor_ || backgroundColor_->alpha() == 0) return;
  if (cornerRadius_ > 0) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(bounds), *backgroundColor_);
    painter.restore();
  } else {
    painter.fillRect(bounds, *backgroundColor_);
  }
}

void LayerStyle::paintBorder(QPainter& painter, const QRectF& bounds) const {
  if (borderWidth_ <= 0 || borderColor_.alpha() == 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The border lies inside the bounds: stroke the outline inset by half the width.
  const double half = borderWidth_ / 2;
  const QRectF inner = bounds.adjusted(half, half, -half, -half);
  LayerStyle insetStyle;
  insetStyle.cornerRadius_ = std::max(0.0, cornerRadius_ - half);
  painter.setPen(QPen(borderColor_, borderWidth_));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(insetStyle.outline(inner));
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
