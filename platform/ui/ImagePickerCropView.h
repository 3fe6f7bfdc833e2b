#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace platform {

// The crop step of the image picker: the photo fitted into the view with a square frame on it.
// Dragging moves the frame, the wheel makes it smaller or larger; the frame always stays a square
// inside the photo. Everything outside the frame is dimmed.
class ImagePickerCropView : public QWidget {
  Q_OBJECT

 public:
  explicit ImagePickerCropView(QWidget* parent = nullptr);

  // Shows `image` with the largest centred square selected.
  void setImage(const QImage& image);
  const QImage& image() const { return image_; }

  // The square in image pixels.
  QRect cropRect() const { return crop_; }
  // Takes the largest square that fits in `rect` (centred in it), moved inside the image.
  void setCropRect(const QRect& rect);
  // The photo cut to the square.
  QImage croppedImage() const { return image_.copy(crop_); }

  QSize sizeHint() const override { return QSize(360, 360); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Where the image is drawn, and how many view points one image pixel takes.
  QRectF imageRect() const;
  double scale() const;

  QImage image_;
  QRect crop_;
  bool dragging_ = false;
  QPointF dragStart_;
  QRect cropAtDragStart_;
};

}  // namespace platform
