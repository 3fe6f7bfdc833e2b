#pragma once

#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/QuorStickerView.h"
#include "platform/canvas/TouchDispatcher.h"
#include "platform/canvas/View.h"
#include "platform/ui/Image.h"

// A black five-pointed star on a clear ground, drawn as a template: it shows in the tint colour.
inline platform::Image starShape() {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 ? 20 : 48, angle = -M_PI / 2 + i * M_PI / 5;
    const QPointF point(50 + radius * std::cos(angle), 50 + radius * std::sin(angle));
    i ? star.lineTo(point) : star.moveTo(point);
  }
  painter.fillPath(star, Qt::black);
  return platform::Image(image, 1, platform::Image::RenderingMode::AlwaysTemplate);
}

// A delegate that writes down what a sticker reports.
class StickerReports : public QObject, public QuorStickerViewDelegate {
 public:
  std::vector<std::string> reports;
  void stickerViewDidBeginEditing(QuorStickerView*) override { reports.push_back("begin"); }
  void stickerViewDidEndEditing(QuorStickerView*) override { reports.push_back("end"); }
  void stickerViewDidCancelEditing(QuorStickerView*) override { reports.push_back("cancel"); }
  void stickerViewDidClose(QuorStickerView*) override { reports.push_back("close"); }
  void stickerViewDeleteButtonTap(QuorStickerView*) override { reports.push_back("delete"); }
  void stickerViewDidCustomButtonTap(QuorStickerView*) override { reports.push_back("custom"); }
};

// A canvas of `side` points holding one sticker with `frame`, fed by a touch window.
struct StickerCanvas {
  std::shared_ptr<platform::canvas::View> canvas;
  std::shared_ptr<QuorStickerView> sticker;
  platform::canvas::TouchDispatcher window;
  StickerReports delegate;

  StickerCanvas(double side, const QRectF& frame)
      : canvas(std::make_shared<platform::canvas::View>(QRectF(0, 0, side, side))),
        sticker(QuorStickerView::create(frame)),
        window(canvas) {
    canvas->addSubview(sticker);
    sticker->stickerViewDelegate = &delegate;
  }
  // The resize handle's centre in canvas coordinates.
  QPointF resizeHandle() const {
    return sticker->convertPointToView(sticker->resizingControl()->frame().center(), canvas.get());
  }
};
