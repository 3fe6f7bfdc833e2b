/*
 * Opens each of the editor's panels in turn on one editor, saves a screenshot of the window at
 * each step and checks that the open panel lies fully inside the window and draws its content.
 * Shapes, textures and gradients come from a loopback HTTP server that serves generated PNGs.
 * AssetBase points the asset URL at that server for the test's lifetime, so thumbnails and the
 * tapped shape load locally. The steps share one editor and must run in order: the shape panel is
 * checked only after a picker tap has closed the picker, and the background panel only after
 * deselecting.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "editor/panels/ShapesCVCell.h"
#include "editor/panels/ShapesVC.h"
#include "tests/editor/panels/PanelTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace paneltest;

namespace {

// A filled regular polygon of `corners` corners (a circle for 0) in `color`, as a shape file.
QByteArray shapePng(int corners, const QColor& color) {
  // A transparent 200 x 200 canvas, so everything outside the shape stays at zero alpha.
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
      // Starting at -pi/2 puts the first corner at the top. For 5 corners the angle steps by 72
      // degrees: -90, -18, 54, 126, 198.
      const double angle = -M_PI / 2 + 2 * M_PI * i / corners;
      // A radius of 90 around (100, 100) keeps every corner inside 10..190, the same box the
      // circle uses.
      const QPointF corner(100 + 90 * std::cos(angle), 100 + 90 * std::sin(angle));
      i == 0 ? path.moveTo(corner) : path.lineTo(corner);
    }
    painter.drawPath(path);
  }
  // Painting is ended before the image is encoded, so every drawn pixel is in the saved PNG.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Serves 15 shapes, 10 textures and 14 gradients under the asset paths.
void serveEditorAssets(testenv::LoopbackHttpServer& server) {
  // Shape 1 is a circle; the others get n % 6 + 3 corners (n=2 gives 5, n=5 gives 8, n=6 gives 3).
  // Hues step by 24 degrees, so the 15 shapes each get a different hue.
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

// Pending events are drained first, so layout and arrived images are painted before the window is
// grabbed.
QImage grab(EditorHarness& harness) {
  testenv::drainEvents();
  return harness.window.grab().toImage();
}

// The open panel lies inside the window and the window shows what it draws.
void expectShown(EditorHarness& harness, QWidget* panel) {
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  // The panel's origin is mapped into window coordinates so the containment check compares
  // rectangles in the same space.
  const QRect inWindow(panel->mapTo(&harness.window, QPoint(0, 0)), panel->size());
  EXPECT_TRUE(harness.window.rect().contains(inWindow)) << "panel at " << inWindow.x() << "," << inWindow.y();
  EXPECT_TRUE(testenv::showsItsContent(panel));
}

}  // namespace

TEST(PanelScreens, EditorWithEachPanelOpen) {
  testenv::LoopbackHttpServer server;
  serveEditorAssets(server);
  AssetBase base(server);
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;

  // The new text gives the text panel something to act on, and choosing Font puts the font list on
  // screen for the shot.
  editor.addText();
  chooseOption(*editor.textOptionsVC, "Font");
  testenv::saveScreen(grab(*harness), "editor-panel-text");
  expectShown(*harness, editor.textOptionsVC->view());

  editor.showShapes();
  // Presentation may finish after showShapes returns, so the test waits until the presented
  // controller is the picker.
  ASSERT_TRUE(
      waitUntil([&] { return dynamic_cast<ShapesVC*>(editor.presentedViewController()) != nullptr; }));
  auto* picker = static_cast<ShapesVC*>(editor.presentedViewController());
  // The test waits for a thumbnail in every visible cell and for the picker to have appeared, so
  // the screenshot shows loaded shapes.
  ASSERT_TRUE(waitUntil([&] {
    for (platform::CollectionViewCell* cell : picker->shapesCV->visibleCells())
      if (static_cast<ShapesCVCell*>(cell)->shapeImageView->image().isNull()) return false;
    return picker->isAppeared();
  })) << "every visible shape arrives";
  testenv::saveScreen(grab(*harness), "editor-shape-picker");
  expectShown(*harness, picker->view());

  // Row 4 is file 5.png, an 8-corner polygon (5 % 6 + 3). Tapping it closes the picker, and the
  // shape panel is then shot as it first opens.
  picker->shapesCV->tapItem(platform::IndexPath::forItem(4));
  ASSERT_TRUE(waitUntil([&] { return editor.presentedViewController() == nullptr; }));
  testenv::saveScreen(grab(*harness), "editor-panel-shape-nudges");
  expectShown(*harness, editor.shapeOptionsVC->view());
  chooseOption(*editor.shapeOptionsVC, "Color");
  testenv::saveScreen(grab(*harness), "editor-panel-shape");
  expectShown(*harness, editor.shapeOptionsVC->view());

  // Nothing is selected when the background options are opened.
  editor.deselectAll();
  editor.showBackgroundOptions();
  testenv::saveScreen(grab(*harness), "editor-panel-background");
  expectShown(*harness, editor.backgroundOptionsContainer);
}
