#include "platform/canvas/Render.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

#include "platform/canvas/View.h"
#include "platform/core/RoundedRect.h"

namespace platform::canvas {

namespace {

// The rectangle, in the view's coordinates, that the view and its visible subtree cover.
QRectF extent(const View& view) {
  QRectF r = view.bounds();
  for (const auto& sub : view.subviews())
    if (!sub->isHidden()) r |= sub->transformToSuperview().mapRect(extent(*sub));
  return r;
}

void renderTree(const View& view, QPainter& painter, bool applyAlpha = true);

// Offscreen buffers of translucent groups, kept between frames: allocating a fresh image for
// every repaint of a dragged sticker costs more than drawing it.
class GroupBuffers {
 public:
  QImage take(const QSize& size, qreal dpr) {
    for (auto it = free_.begin(); it != free_.end(); ++it) {
      if (it->size() == size) {
        QImage image = std::move(*it);
        free_.erase(it);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        return image;
      }
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
  }
  void give(QImage image) {
    free_.insert(free_.begin(), std::move(image));
    if (free_.size() > kKept) free_.pop_back();
  }

 private:
  static constexpr std::size_t kKept = 4;
  std::vector<QImage> free_;
};

GroupBuffers& groupBuffers() {
  thread_local GroupBuffers buffers;
  return buffers;
}

// A translucent view is composited as a whole, as a layer is, so that its overlapping parts do
// not show through each other. Only on raster devices: a PDF or printer page keeps vector
// drawing with the alpha applied to each part instead.
bool renderAsGroup(const View& view, QPainter& painter) {
  if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) return false;
  if (view.subviews().empty() && view.layer().borderWidth() <= 0) return false;
  QPaintDevice* device = painter.device();
  const qreal dpr = device->devicePixelRatioF();
  // Images and pixmaps measure themselves in pixels, widgets in points.
  const bool inPixels = device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
  const QRectF deviceArea(0, 0, device->width() / (inPixels ? dpr : 1),
                          device->height() / (inPixels ? dpr : 1));
  const QRectF area = painter.worldTransform().mapRect(extent(view)).intersected(deviceArea).toAlignedRect();
  if (area.isEmpty()) return true;
  QImage group = groupBuffers().take((area.size() * dpr).toSize(), dpr);
  {
    QPainter inner(&group);
    inner.setRenderHints(painter.renderHints());
    inner.setTransform(painter.worldTransform() * QTransform::fromTranslate(-area.left(), -area.top()));
    renderTree(view, inner, false);
  }
  painter.save();
  painter.resetTransform();
  painter.setOpacity(painter.opacity() * view.alpha());
  painter.drawImage(area.topLeft(), group);
  painter.restore();
  groupBuffers().give(std::move(group));
  return true;
}

void renderTree(const View& view, QPainter& painter, bool applyAlpha) {
  if (view.isHidden() || view.alpha() <= 0) return;
  if (applyAlpha && view.alpha() < 1 && renderAsGroup(view, painter)) return;
  const Layer& layer = view.layer();
  const QRectF b = view.bounds();
  painter.save();
  if (applyAlpha) painter.setOpacity(painter.opacity() * view.alpha());

  const QColor background = layer.backgroundColor();
  if (background.isValid() && background.alpha() > 0) {
    if (layer.cornerRadius() > 0)
      painter.fillPath(roundedRectPath(b, layer.cornerRadius()), background);
    else
      painter.fillRect(b, background);
  }

  painter.save();
  if (layer.masksToBounds()) painter.setClipPath(roundedRectPath(b, layer.cornerRadius()), Qt::IntersectClip);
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
    painter.drawPath(insideBorderPath(b, layer.cornerRadius(), w));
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
