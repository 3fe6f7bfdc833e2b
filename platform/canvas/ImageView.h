#pragma once

#include <QImage>

#include "platform/canvas/View.h"
#include "platform/ui/Image.h"

namespace platform::canvas {

// Shows an image in its bounds by the view's content mode (scale to fill unless set). A template
// image is drawn as a silhouette in the view's tint colour.
class ImageView : public View {
 public:
  explicit ImageView(const QRectF& frame = QRectF());
  // A view the size of the image (in points), at the origin.
  explicit ImageView(const platform::Image& image);

  const platform::Image& image() const { return image_; }
  void setImage(const platform::Image& image);
  // Shown instead of the image while the view is highlighted (when it has one).
  const platform::Image& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(const platform::Image& image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // The image drawn now.
  const platform::Image& shownImage() const;

  QSizeF sizeThatFits(const QSizeF& size) const override;
  void draw(QPainter& painter, const QRectF& rect) const override;

  // Where an image of `imageSize` goes in `bounds` for `mode` (may overflow the bounds).
  static QRectF imageRect(const QSizeF& imageSize, const QRectF& bounds, ContentMode mode);

 private:
  platform::Image image_;
  platform::Image highlightedImage_;
  bool highlighted_ = false;
  // The tinted pixels of a template image, kept for repaints with the same tint.
  mutable QImage tinted_;
  mutable qint64 tintedKey_ = 0;
  mutable QRgb tintedColor_ = 0;
};

}  // namespace platform::canvas
