#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "editor/panels/ShapesVC.h"
#include "tests/editor/panels/PanelTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace paneltest;

namespace {

// A filled regular polygon of `corners` corners (a circle for 0) in `color`, as a shape file.
QByteArray shapePng(int corners, const QColor& color) {
  QImage image(200, 200, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  if (corners == 0) {
    painter.drawEllipse(QRectF(10, 10, 180, 180));
  } else {
    QPainterPath path;
    for (int i = 0; i < corners; ++i) {
      const double angle = -M_PI / 2 + 2 * M_PI * i / corners;
      const QPointF corner(100 + 90 * std::cos(angle), 100 + 90 * std::sin(angle));
      i == 0 ? path.moveTo(corner) : path.lineTo(corner);
    }
    painter.drawPath(path);
  }
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Serves 15 shapes, 10 textures and 14 gradients under the asset paths.
void serveEditorAssets(testenv::LoopbackHttpServer& server) {
  for (int n = 1; n <= 15; ++n)
    server.route(
        QStringLiteral("/TemplatesForAllAssets/Shapes/Basic/%1.png").arg(n),
        {200, shapePng(n == 1 ? 0 : n % 6 + 3, QColor::fromHsv(n * 24 % 360, 180, 200)), "image/png"});
  for (int n = 1; n <= 10; ++n)
    server.route(QStringLiteral("/TemplatesForAllAssets/Backgrounds/General/%1.png").arg(n),
                 {200, pngBytes(QColor::fromHsv(30 + n * 3, 60 + n * 8, 230), QSize(60, 60)), "image/png"});
  for (int n = 1; n <= 14; ++n)
    server.route(QStringLiteral("/TemplatesForAllAssets/Backgrounds/Gradients/%1.png").arg(n),
                 {200, pngBytes(QColor::fromHsv(n * 25 % 360, 150, 240), QSize(60, 60)), "image/png"});
}

QImage grab(EditorHarness& harness) {
  endTurn();
  QTest::qWait(400);
  return harness.window.grab().toImage();
}

}  // namespace

TEST(PanelScreens, EditorWithEachPanelOpen) {
  testenv::LoopbackHttpServer server;
  serveEditorAssets(server);
  AssetBase base(server);
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;

  editor.addText();
  chooseOption(*editor.textOptionsVC, "Font");
  EXPECT_FALSE(testenv::saveScreen(grab(*harness), "editor-panel-text").isEmpty());

  editor.showShapes();
  ASSERT_TRUE(
      waitUntil([&] { return dynamic_cast<ShapesVC*>(editor.presentedViewController()) != nullptr; }));
  QTest::qWait(800);
  EXPECT_FALSE(testenv::saveScreen(grab(*harness), "editor-shape-picker").isEmpty());

  auto* picker = static_cast<ShapesVC*>(editor.presentedViewController());
  picker->shapesCV->tapItem(platform::IndexPath::forItem(4));
  ASSERT_TRUE(waitUntil([&] { return editor.presentedViewController() == nullptr; }));
  EXPECT_FALSE(testenv::saveScreen(grab(*harness), "editor-panel-shape-nudges").isEmpty());
  chooseOption(*editor.shapeOptionsVC, "Color");
  EXPECT_FALSE(testenv::saveScreen(grab(*harness), "editor-panel-shape").isEmpty());

  editor.deselectAll();
  editor.showBackgroundOptions();
  EXPECT_FALSE(testenv::saveScreen(grab(*harness), "editor-panel-background").isEmpty());
}
