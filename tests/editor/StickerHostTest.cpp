#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "editor/QuorStickerView.h"
#include "platform/canvas/CanvasHost.h"

using platform::canvas::CanvasHost;
using platform::canvas::View;

namespace {

double rotationOf(const QTransform& t) { return std::atan2(t.m12(), t.m11()); }

void wheel(QWidget* widget, const QPointF& at, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

void drag(QWidget* widget, QPoint from, QPoint to, int steps) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  for (int i = 1; i <= steps; ++i) QTest::mouseMove(widget, from + (to - from) * i / steps);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace

TEST(StickerHost, MouseAndWheelInputDragResizePinchAndTurnASticker) {
  CanvasHost host;
  host.resize(300, 300);
  auto canvas = std::make_shared<View>();
  host.setRootView(canvas);
  ASSERT_EQ(canvas->bounds(), QRectF(0, 0, 300, 300));
  auto sticker = QuorStickerView::create(QRectF(100, 100, 100, 100));
  canvas->addSubview(sticker);
  sticker->showEditingHandles();

  // A left-button drag on the body is one finger dragging the sticker.
  drag(&host, QPoint(140, 150), QPoint(170, 170), 3);
  EXPECT_EQ(sticker->center(), QPointF(180, 170));
  EXPECT_DOUBLE_EQ(sticker->alpha(), 1.0);

  // Dragging the resize handle outwards along the diagonal grows the sticker without turning it.
  const QPoint handle =
      sticker->convertPointToView(sticker->resizingControl()->frame().center(), nullptr).toPoint();
  drag(&host, handle, handle + QPoint(48, 48), 8);
  EXPECT_EQ(sticker->center(), QPointF(180, 170));
  EXPECT_GT(sticker->bounds().width(), 130);
  EXPECT_NEAR(sticker->bounds().width(), sticker->bounds().height(), 1e-3);
  EXPECT_NEAR(rotationOf(sticker->transform()), 0, 0.02);
  const QSizeF resized = sticker->bounds().size();

  // Ctrl+wheel pinches: two notches scale by 1.1 twice from where the pinch began.
  wheel(&host, QPointF(180, 170), 120, Qt::ControlModifier);
  wheel(&host, QPointF(180, 170), 120, Qt::ControlModifier);
  host.endWheelGestures();
  EXPECT_NEAR(sticker->bounds().width(), resized.width() * 1.21, 1e-9);
  EXPECT_NEAR(sticker->bounds().height(), resized.height() * 1.21, 1e-9);

  // Shift+wheel turns by five degrees a notch, keeping the size.
  const double before = rotationOf(sticker->transform());
  wheel(&host, QPointF(180, 170), 120, Qt::ShiftModifier);
  wheel(&host, QPointF(180, 170), 240, Qt::ShiftModifier);
  host.endWheelGestures();
  EXPECT_NEAR(rotationOf(sticker->transform()) - before, 15 * M_PI / 180, 1e-9);
  EXPECT_NEAR(sticker->bounds().width(), resized.width() * 1.21, 1e-9);

  // A wheel without modifiers, or off every sticker, is left to the widget's parents.
  wheel(&host, QPointF(10, 10), 120, Qt::ControlModifier);
  host.endWheelGestures();
  EXPECT_NEAR(sticker->bounds().width(), resized.width() * 1.21, 1e-9);
}
