#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "editor/QuorStickerView.h"
#include "platform/canvas/TouchDispatcher.h"
#include "platform/canvas/View.h"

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
