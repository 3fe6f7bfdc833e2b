#pragma once

#include <QPixmap>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// Shows an image in its bounds by a content mode. Template images are drawn in the tint colour.
class ImageView : public View {
  Q_OBJECT
 public:
  enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

  explicit ImageView(QWidget* parent = nullptr);
  explicit ImageView(const Image& image, QWidget* parent = nullptr);

  const Image& image() const { return image_; }
  void setImage(const Image& image);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);

  // The rectangle the image occupies inside `bounds` for this content mode (may overflow bounds
  // for aspect fill and centre).
  static QRectF imageRect(const QSizeF& imageSize, const QRectF& bounds, ContentMode mode);

  QSize sizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;
  void tintColorDidChange() override;

 private:
  Image image_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  // The image scaled to the last painted size and device ratio, so scrolling repaints are cheap.
  QPixmap cache_;
  qint64 cacheKey_ = 0;
  QSize cacheSize_;
  QColor cacheTint_;
};

}  // namespace platform
