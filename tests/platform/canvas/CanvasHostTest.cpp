/*
 * Drives CanvasHost, the widget that shows a tree of View objects and feeds it input. By default
 * the root is sized to the widget and the drawing follows changes to its subviews. With
 * setRootFollowsSize(false) the root keeps its frame and is drawn scaled to fit, and contentScale
 * and mapFromRoot give the factor and the mapping. Mouse clicks reach tap recognizers and a double
 * click reaches a two-tap one, while touch points reach a pinch recognizer.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/canvas/CanvasHost.h"
#include "platform/canvas/PinchGestureRecognizer.h"
#include "platform/canvas/TapGestureRecognizer.h"

using namespace platform::canvas;

TEST(CanvasHost, ShowsTheTreeAndFollowsItsChanges) {
  CanvasHost host;
  host.resize(200, 100);
  auto root = std::make_shared<View>();
  root->setBackgroundColor(Qt::white);
  host.setRootView(root);
  // setRootView sizes the root to the widget's current 200 x 100 at once.
  EXPECT_EQ(root->frame(), QRectF(0, 0, 200, 100));
  auto box = std::make_shared<View>(QRectF(10, 10, 30, 30));
  box->setBackgroundColor(QColor(255, 0, 0));
  root->addSubview(box);
  // The move after adding must show in the next grab. Centred at 150,50, the 30 x 30 box covers
  // 135..165 by 35..65, so 25,25 shows the root's white.
  box->setCenter(QPointF(150, 50));
  const QImage shown = host.grab().toImage();
  // grab returns an image at device resolution, so points are scaled by its pixel ratio.
  EXPECT_EQ(shown.pixelColor(150 * shown.devicePixelRatio(), 50 * shown.devicePixelRatio()),
            QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(25 * shown.devicePixelRatio(), 25 * shown.devicePixelRatio()),
            QColor(Qt::white));

  host.resize(300, 120);
  // Flushes queued events and sends the resize by hand, so the root follows the new size even
  // though the widget is not shown yet.
  QApplication::sendPostedEvents();
  QResizeEvent resize(QSize(300, 120), QSize(200, 100));
  QApplication::sendEvent(&host, &resize);
  EXPECT_EQ(root->bounds().size(), QSizeF(300, 120));
}

TEST(CanvasHost, DoubleClickIsADoubleTapAndTwoFingersPinch) {
  CanvasHost host;
  host.resize(300, 300);
  auto root = std::make_shared<View>();
  host.setRootView(root);
  int single = 0, twice = 0;
  std::vector<double> scales;
  root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++single; }, 1));
  root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](auto&) { ++twice; }, 2));
  root->addGestureRecognizer(std::make_shared<PinchGestureRecognizer>(
      [&](PinchGestureRecognizer& r) { scales.push_back(r.scale()); }));

  QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseDClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseRelease(&host, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  // The single click gives one tap; the double click fires the two-tap recognizer without adding a
  // single tap.
  EXPECT_EQ(single, 1);
  EXPECT_EQ(twice, 1);

  // Touch points reach a widget through its window.
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // Ours to delete: QTest registers the device but never frees it.
  const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
  QPointingDevice* screen = device.get();
  // The fingers start 100 apart and step to 150 and then 200 apart, so scale reads 1.5 and then
  // 2.0 against the start.
  QTest::touchEvent(&host, screen).press(0, QPoint(100, 150)).press(1, QPoint(200, 150));
  QTest::touchEvent(&host, screen).move(0, QPoint(75, 150)).move(1, QPoint(225, 150));
  QTest::touchEvent(&host, screen).move(0, QPoint(50, 150)).move(1, QPoint(250, 150));
  QTest::touchEvent(&host, screen).release(0, QPoint(50, 150)).release(1, QPoint(250, 150));
  ASSERT_FALSE(scales.empty());
  EXPECT_DOUBLE_EQ(scales.front(), 1.5);
  EXPECT_DOUBLE_EQ(scales.back(), 2.0);
  EXPECT_EQ(single, 1);  // two fingers are no tap
}

// A root of a fixed size is shown scaled to fit the widget, at any widget size; a click lands on
// the point of the root drawn under it.
TEST(CanvasHost, AFixedRootIsScaledToFitAndInputMapsThroughTheScale) {
  CanvasHost host;
  auto root = std::make_shared<View>(QRectF(0, 0, 400, 400));
  root->setBackgroundColor(Qt::white);
  host.setRootFollowsSize(false);
  host.setRootView(root);
  auto box = std::make_shared<View>(QRectF(300, 300, 100, 100));
  box->setBackgroundColor(QColor(255, 0, 0));
  root->addSubview(box);
  std::vector<QPointF> taps;
  root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
      [&](TapGestureRecognizer& tap) { taps.push_back(tap.locationInView(root.get())); }));

  // The scale is 0.5 at 200 and 1.5 at 600. In both, root 350,350 lies in the box (300..400) and
  // shows red, and 250,250 shows white.
  for (const int side : {200, 600}) {
    host.resize(side, side);
    EXPECT_EQ(root->frame(), QRectF(0, 0, 400, 400)) << side;
    const qreal scale = side / 400.0;
    EXPECT_EQ(host.contentScale(), scale);
    EXPECT_EQ(host.mapFromRoot(QPointF(350, 350)), QPointF(350, 350) * scale);
    const QImage shown = host.grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    EXPECT_EQ(shown.pixelColor(QPointF(350 * scale * ratio, 350 * scale * ratio).toPoint()),
              QColor(255, 0, 0))
        << side;
    EXPECT_EQ(shown.pixelColor(QPointF(250 * scale * ratio, 250 * scale * ratio).toPoint()),
              QColor(Qt::white))
        << side;

    taps.clear();
    // The click divided by the scale lands at root 100,200 at both sizes: (50,100)/0.5 and
    // (150,300)/1.5.
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, QPoint(side / 4, side / 2));
    ASSERT_EQ(taps.size(), 1u) << side;
    EXPECT_NEAR(taps[0].x(), 100, 1) << side;
    EXPECT_NEAR(taps[0].y(), 200, 1) << side;
  }
}
