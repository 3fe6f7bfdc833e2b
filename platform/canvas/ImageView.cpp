/*
 * Draws an image inside a view's bounds, placed by the content mode and tinted when it is a
 * template. Both constructors turn user interaction off. The setters only store their value and
 * request a redraw. draw picks the shown image, places it with imageRect and caches the tinted
 * pixels between repaints.
 */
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

void ImageView::setHighlightedImage(const platform::Image& image) {
  highlightedImage_ = image;
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

const platform::Image& ImageView::shownImage() const {
  // A highlighted view with no highlighted image still shows the normal image.
  return highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
}

// The proposed size is ignored, and the normal image's size is used even while highlighted.
QSizeF ImageView::sizeThatFits(const QSizeF&) const { return image_.isNull() ? QSizeF(0, 0) : image_.size(); }

QRectF ImageView::imageRect(const QSizeF& imageSize, const QRectF& b, ContentMode mode) {
  const qreal w = imageSize.width(), h = imageSize.height();
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // An image with no area fills the bounds.
      if (w <= 0 || h <= 0) return b;
      const qreal sx = b.width() / w, sy = b.height() / h;
      // For a 200×100 image in 100×100 bounds, sx = 0.5 and sy = 1. Fit uses 0.5, giving 100×50 at
      // y = 25. Fill uses 1, giving 200×100 at x = −50.
      const qreal s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      const QSizeF size(w * s, h * s);
      return QRectF(b.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    default:
      break;
  }
  // The remaining modes keep the natural size. They start centred, then snap to the named edges;
  // TopLeft, for example, sets both x and y.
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
  const platform::Image& shown = shownImage();
  if (shown.isNull()) return;
  const QRectF target = imageRect(shown.size(), bounds(), contentMode());
  if (target.isEmpty()) return;
  // The save and restore keep the smoothing hint from leaking into later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (shown.isTemplate()) {
    const QColor tint = tintColor();
    // The tint is redone only when the shown image or the tint colour changes.
    if (tinted_.isNull() || tintedKey_ != shown.cacheKey() || tintedColor_ != tint.rgba()) {
      tinted_ = shown.tinted(tint);
      tintedKey_ = shown.cacheKey();
      tintedColor_ = tint.rgba();
    }
    painter.drawImage(target, tinted_);
  } else {
    painter.drawImage(target, shown.qimage());
  }
  painter.restore();
}

}  // namespace platform::canvas
