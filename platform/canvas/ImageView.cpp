#include "platform/canvas/ImageView.h"

#include <QPainter>

namespace platform::canvas {

ImageView::ImageView(const QRectF& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(const platform::Image& image)
    : View(QRectF(QPointF(0, 0), image.size())), image_(image) {
  setUserInteractionEnabled(false);
}

void ImageView::setImage(const platform::Image& image) {
  image_ = image;
  setNeedsDisplay();
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const { return image_.isNull() ? QSizeF(0, 0) : image_.size(); }

QRectF ImageView::imageRect(const QSizeF& imageSize, const QRectF& b, ContentMode mode) {
  const qreal w = imageSize.width(), h = imageSize.height();
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      if (w <= 0 || h <= 0) return b;
      const qreal sx = b.width() / w, sy = b.height() / h;
      const qreal s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      const QSizeF size(w * s, h * s);
      return QRectF(b.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    default:
      break;
  }
  qreal x = b.center().x() - w / 2, y = b.center().y() - h / 2;
  if (mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft)
    x = b.left();
  if (mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight)
    x = b.right() - w;
  if (mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight) y = b.top();
  if (mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight)
    y = b.bottom() - h;
  return QRectF(x, y, w, h);
}

void ImageView::draw(QPainter& painter, const QRectF&) const {
  if (image_.isNull()) return;
  const QRectF target = imageRect(image_.size(), bounds(), contentMode());
  if (target.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (image_.isTemplate()) {
    const QColor tint = tintColor();
    if (tinted_.isNull() || tintedKey_ != image_.cacheKey() || tintedColor_ != tint.rgba()) {
      tinted_ = image_.tinted(tint);
      tintedKey_ = image_.cacheKey();
      tintedColor_ = tint.rgba();
    }
    painter.drawImage(target, tinted_);
  } else {
    painter.drawImage(target, image_.qimage());
  }
  painter.restore();
}

}  // namespace platform::canvas
