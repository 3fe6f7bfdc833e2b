#include "platform/canvas/Render.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/canvas/View.h"

namespace platform::canvas {

namespace {

QPainterPath outline(const QRectF& rect, qreal radius) {
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(rect, radius, radius);
  else
    path.addRect(rect);
  return path;
}

void renderTree(const View& view, QPainter& painter) {
  if (view.isHidden() || view.alpha() <= 0) return;
  const Layer& layer = view.layer();
  const QRectF b = view.bounds();
  painter.save();
  painter.setOpacity(painter.opacity() * view.alpha());

  const QColor background = layer.backgroundColor();
  if (background.isValid() && background.alpha() > 0) {
    if (layer.cornerRadius() > 0)
      painter.fillPath(outline(b, layer.cornerRadius()), background);
    else
      painter.fillRect(b, background);
  }

  painter.save();
  if (layer.masksToBounds()) painter.setClipPath(outline(b, layer.cornerRadius()), Qt::IntersectClip);
  view.draw(painter, b);
  for (const auto& sub : view.subviews()) {
    if (sub->isHidden()) continue;
    painter.save();
    painter.setTransform(sub->transformToSuperview(), true);
    renderTree(*sub, painter);
    painter.restore();
  }
  painter.restore();

  // The border lies inside the bounds, above the content and the subviews.
  const qreal w = layer.borderWidth();
  if (w > 0 && layer.borderColor().isValid() && layer.borderColor().alpha() > 0) {
    painter.setPen(QPen(layer.borderColor(), w));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        outline(b.adjusted(w / 2, w / 2, -w / 2, -w / 2), std::max<qreal>(0, layer.cornerRadius() - w / 2)));
  }
  painter.restore();
}

}  // namespace

void render(const View& view, QPainter& painter) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  renderTree(view, painter);
  painter.restore();
}

QImage snapshot(const View& view, qreal scale) {
  const QRectF b = view.bounds();
  const QSize pixels(std::max(1, int(std::ceil(b.width() * scale))),
                     std::max(1, int(std::ceil(b.height() * scale))));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(scale);
  QPainter painter(&image);
  painter.translate(-b.topLeft());
  render(view, painter);
  painter.end();
  return image;
}

}  // namespace platform::canvas
