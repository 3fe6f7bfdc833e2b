/*
 * Keeps a square crop, in image pixels, over a photo and lets the user move it by dragging and
 * resize it with the wheel. setImage starts with the largest centred square, and every later
 * change from a drag or the wheel goes through setCropRect, which makes the square fit and keeps
 * it inside the image. Painting maps the crop from image pixels to view points with imageRect and
 * scale, dims the photo around it, and draws a thirds grid and a white frame.
 */
#include "platform/ui/ImagePickerCropView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

#include "platform/ui/Palette.h"

namespace platform {

namespace {
constexpr int kMinimumSide = 16;  // pixels; a smaller crop is of no use as a photo
constexpr int kMargin = 16;       // points around the photo
}  // namespace

ImagePickerCropView::ImagePickerCropView(QWidget* parent) : QWidget(parent) {
  setObjectName("ImagePickerCropView");
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);
}

void ImagePickerCropView::setImage(const QImage& image) {
  image_ = image;
  const int side = qMin(image.width(), image.height());
  crop_ = QRect((image.width() - side) / 2, (image.height() - side) / 2, side, side);
  update();
}

void ImagePickerCropView::setCropRect(const QRect& rect) {
  if (image_.isNull()) return;
  const int largest = qMin(image_.width(), image_.height());
  // The side is the smaller side of the rect, held between kMinimumSide and the image's shorter
  // side. An image shorter than kMinimumSide lowers the floor to its own side, so the bounds never
  // cross. Example: a 40×25 rect on a 100×60 image gives a side of 25.
  const int side = qBound(qMin(kMinimumSide, largest), qMin(rect.width(), rect.height()), largest);
  // The square is centred on the given rect and then pushed back inside the image. For rect (90,
  // 10, 30, 30) on a 100-wide image, x is first 90 and is then clamped to 70.
  const int x = qBound(0, rect.x() + (rect.width() - side) / 2, image_.width() - side);
  const int y = qBound(0, rect.y() + (rect.height() - side) / 2, image_.height() - side);
  crop_ = QRect(x, y, side, side);
  update();
}

QRectF ImagePickerCropView::imageRect() const {
  if (image_.isNull()) return {};
  // The photo keeps its aspect and is fitted, centred, into the view less kMargin on each side.
  // Both axes share one scale, so scale() can read it from the width alone.
  const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  QSizeF size = image_.size();
  size.scale(area.size(), Qt::KeepAspectRatio);
  return QRectF(area.center() - QPointF(size.width(), size.height()) / 2, size);
}

double ImagePickerCropView::scale() const {
  return image_.isNull() ? 1.0 : imageRect().width() / image_.width();
}

void ImagePickerCropView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF shown = imageRect();
  painter.drawImage(shown, image_);
  const double s = scale();
  // The crop is mapped from image pixels to view points: scaled, then offset from the photo's
  // drawn corner.
  const QRectF frame(shown.topLeft() + QPointF(crop_.x(), crop_.y()) * s, QSizeF(crop_.size()) * s);
  // Two rectangles in one path fill with the path's default odd-even rule, so only the photo
  // outside the frame is dimmed.
  QPainterPath outside;
  outside.addRect(shown);
  outside.addRect(frame);
  painter.fillPath(outside, Palette::cropOutside());
  painter.setPen(QPen(Palette::cropGrid(), 1));
  for (int i = 1; i < 3; ++i) {
    painter.drawLine(QPointF(frame.left() + frame.width() * i / 3, frame.top()),
                     QPointF(frame.left() + frame.width() * i / 3, frame.bottom()));
    painter.drawLine(QPointF(frame.left(), frame.top() + frame.height() * i / 3),
                     QPointF(frame.right(), frame.top() + frame.height() * i / 3));
  }
  painter.setPen(QPen(Qt::white, 2));
  painter.drawRect(frame);
}

void ImagePickerCropView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragStart_ = event->position();
  // The crop at the press is kept, so each move offsets from it rather than from the previous
  // move, and rounding does not pile up.
  cropAtDragStart_ = crop_;
  setCursor(Qt::ClosedHandCursor);
}

void ImagePickerCropView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The pointer's offset in view points becomes image pixels by dividing by scale. setCropRect
  // then stops the square at the image's edges.
  const QPointF delta = (event->position() - dragStart_) / scale();
  setCropRect(cropAtDragStart_.translated(qRound(delta.x()), qRound(delta.y())));
}

void ImagePickerCropView::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

void ImagePickerCropView::wheelEvent(QWheelEvent* event) {
  // Wheel up zooms in: the frame gets smaller around its centre.
  const double steps = event->angleDelta().y() / 120.0;
  // Each 120-unit wheel step multiplies the side by 0.9. One step up makes a 200-pixel side 180;
  // one step down makes it about 222. setCropRect then bounds the result.
  const int side = qRound(crop_.width() * std::pow(0.9, steps));
  QRect next(0, 0, side, side);
  next.moveCenter(crop_.center());
  setCropRect(next);
  event->accept();
}

}  // namespace platform
