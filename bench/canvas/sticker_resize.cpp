// One change event of the resize handle on a 400 x 400 text sticker holding a 200-character line:
// the resize step, the label's refit to its new frame and a repaint of the canvas at scale 2.
// Prints the median time of an event, the text measurements it made, and whether the refit
// reached the size the one-measurement-per-size scan gives (same-size: yes). Goal: median within
// 4 ms; the scan may take up to 400 measurements an event.
#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/Render.h"
#include "platform/canvas/TextMeasure.h"

using platform::canvas::GestureRecognizer;
using platform::canvas::PanGestureRecognizer;
using State = GestureRecognizer::State;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  auto canvas = std::make_shared<platform::canvas::View>(QRectF(0, 0, 500, 500));
  canvas->setBackgroundColor(Qt::white);
  auto sticker = QuorStickerView::create(QRectF(50, 50, 400, 400));
  auto label = std::make_shared<CustomLabel>();
  QString line;
  while (line.size() < 200) line += "Sublimation tumbler wrap ";
  line.truncate(200);
  label->setText(line);
  QFont font("Helvetica");
  font.setPointSizeF(20);
  label->setFont(font);
  label->setTextAlignment(platform::canvas::TextAlignment::Center);
  label->setNumberOfLines(0);
  sticker->setContentView(label);
  canvas->addSubview(sticker);
  sticker->showEditingHandles();
  sticker->preventsResizing = true;  // a pure resize: every event changes the size

  auto pan = std::dynamic_pointer_cast<PanGestureRecognizer>(
      sticker->resizingControl()->gestureRecognizers().front());
  QImage frame(1000, 1000, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(2);

  pan->driveSynthetic(State::Began,
                      sticker->convertPointToView(sticker->resizingControl()->frame().center(), nullptr));
  constexpr int kEvents = 300;
  std::vector<double> times;
  std::vector<quint64> measurements;
  struct Fitted {
    QSizeF bounds;
    qreal size;
  };
  std::vector<Fitted> fitted;
  for (int i = 0; i < kEvents; ++i) {
    // Grow and shrink by a point and a bit so that the size keeps changing around 400.
    const double step = (i / 20) % 2 == 0 ? 1.3 : -1.3;
    const QPointF finger = sticker->convertPointToView(sticker->prevPoint() + QPointF(step, 0), nullptr);
    const quint64 before = platform::canvas::textMeasurementCount();
    const auto start = std::chrono::steady_clock::now();
    pan->driveSynthetic(State::Changed, finger);
    {
      QPainter painter(&frame);
      platform::canvas::render(*canvas, painter);
    }
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    measurements.push_back(platform::canvas::textMeasurementCount() - before);
    fitted.push_back({label->bounds().size(), label->font().pointSizeF()});
  }
  pan->driveSynthetic(State::Ended, QPointF());

  // The comparison scan runs after the timed events, so that its own measurements neither take
  // time between them nor warm or evict what an event uses.
  int sameAsScan = 0;
  quint64 scanMeasurements = 0;
  for (const Fitted& event : fitted) {
    const quint64 scanBefore = platform::canvas::textMeasurementCount();
    const qreal scanned = CustomLabel::fittingFontSizeByScan(label->text(), label->font(),
                                                             label->paragraphAttributes(), event.bounds);
    scanMeasurements += platform::canvas::textMeasurementCount() - scanBefore;
    if (scanned == event.size) ++sameAsScan;
  }

  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::vector<quint64> m = measurements;
  std::sort(m.begin(), m.end());
  std::printf(
      "sticker_resize: %d resize events on a 400 x 400 text sticker, 200-character line, repaint at scale "
      "2\n",
      kEvents);
  std::printf("  median event: %.3f ms (p90 %.3f ms, goal 4 ms)\n", sorted[sorted.size() / 2],
              sorted[sorted.size() * 9 / 10]);
  std::printf(
      "  text measurements per event: median %llu, max %llu (the scan: %.1f on average, up to 400 allowed)\n",
      (unsigned long long)m[m.size() / 2], (unsigned long long)m.back(), double(scanMeasurements) / kEvents);
  std::printf("  same size as the scan: %d of %d events%s\n", sameAsScan, kEvents,
              sameAsScan == kEvents ? " (yes)" : "");
  std::printf("  final font size %.2f pt in %.1f x %.1f\n", label->font().pointSizeF(),
              label->bounds().width(), label->bounds().height());
  return 0;
}
