/*
 * Renders a widget and its children into a transparent image at its screen's pixel ratio. A 100×50
 * view on a 2.0 screen gives 200×100 pixels that still report 100×50 points.
 */
#include "common/ViewSnapshot.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

platform::Image asImage(QWidget* view) {
  if (!view || view->size().isEmpty()) return platform::Image();
  QScreen* screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
  const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
  QImage image((QSizeF(view->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  // A new QImage holds uninitialized memory, so any pixel the view does not paint would be garbage
  // without this fill.
  image.fill(Qt::transparent);
  view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return platform::Image(std::move(image), scale);
}
