/*
 * Draws an Image inside the view's bounds by one of four content modes, through a pixmap cached at
 * the size and device pixel ratio last painted. imageRect decides where the image lies.
 * paintContent renders it at that many device pixels, tints template images with the tint colour,
 * and keeps the result until the image's cache key, the pixel size or the tint changes. The
 * setters and tintColorDidChange drop the cache, and a change of size or ratio is caught by the
 * size check.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>

namespace platform {

ImageView::ImageView(QWidget* parent) : View(parent) {}

ImageView::ImageView(const Image& image, QWidget* parent) : View(parent), image_(image) {
  // The view starts at the image's own size; a null image leaves the size as it is.
  if (!image_.isNull()) resize(image_.size().toSize());
}

void ImageView::setImage(const Image& image) {
  if (image == image_) return;
  image_ = image;
  cache_ = QPixmap();
  update();
}

void ImageView::setContentMode(ContentMode mode) {
  if (contentMode_ == mode) return;
  contentMode_ = mode;
  cache_ = QPixmap();
  update();
}

QRectF ImageView::imageRect(const QSizeF& imageSize, const QRectF& bounds, ContentMode mode) {
  // An empty image or empty bounds leave nothing to fit, so the whole bounds are returned.
  if (imageSize.isEmpty() || bounds.isEmpty()) return bounds;
  switch (mode) {
    case ContentMode::ScaleToFill:
      return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // Fit scales the image to lie inside the bounds, and fill scales it to cover them. A 200×100
      // image in 100×100 bounds becomes 100×50 for fit and 200×100 for fill, centred either way.
      const QSizeF scaled = imageSize.scaled(bounds.size(), mode == ContentMode::ScaleAspectFit
                                                                ? Qt::KeepAspectRatio
                                                                : Qt::KeepAspectRatioByExpanding);
      QRectF r(QPointF(), scaled);
      r.moveCenter(bounds.center());
      return r;
    }
    case ContentMode::Center: {
      QRectF r(QPointF(), imageSize);
      r.moveCenter(bounds.center());
      return r;
    }
  }
  return bounds;
}

QSize ImageView::sizeHint() const { return image_.isNull() ? QSize(0, 0) : image_.size().toSize(); }

void ImageView::tintColorDidChange() {
  if (image_.isTemplate()) cache_ = QPixmap();
}

void ImageView::paintContent(QPainter& painter) {
  if (image_.isNull()) return;
  const QRectF target = imageRect(image_.size(), rect(), contentMode_);
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The cache is made in device pixels, so a 50×50 target on a 2x screen is rendered at 100×100.
  const QSize pixels = (target.size() * dpr).toSize();
  if (pixels.isEmpty()) return;
  const QColor tint = image_.isTemplate() ? tintColor() : QColor();
  if (cache_.isNull() || cacheKey_ != image_.cacheKey() || cacheSize_ != pixels || cacheTint_ != tint) {
    // Drawn at the pixels it covers: a drawing anew, a bitmap scaled.
    QImage shown = image_.rendered(pixels);
    if (image_.isTemplate()) shown = Image::tinted(shown, tint);
    cache_ = QPixmap::fromImage(shown);
    // With the ratio set, the pixmap is drawn at the target's size in layout points.
    cache_.setDevicePixelRatio(dpr);
    cacheKey_ = image_.cacheKey();
    cacheSize_ = pixels;
    cacheTint_ = tint;
  }
  painter.drawPixmap(target.topLeft(), cache_);
}

}  // namespace platform
