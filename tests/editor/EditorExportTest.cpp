#include <gtest/gtest.h>

#include "export/ExportVC.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/StickerTestSupport.h"
#include "tests/support/ImageDiff.h"

using namespace editortest;

namespace {

const QColor kGround(250, 248, 240);

}  // namespace

// What the export writes is what the canvas shows: the PNG of a design with a rotated text and a
// tinted shape, brought to the size of the canvas on screen, matches the window's pixels but for
// the antialiasing of edges.
TEST(EditorExport, ExportedPngIsTheCanvasAsShown) {
  auto harness =
      std::make_unique<EditorHarness>(390, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
  EditorVC& editor = *harness->editor;
  editor.setBackgroundColor(kGround);
  editor.addText();
  editor.edits.rotate(-25, editor.selectedStickerView);
  editor.insertImageSticker(starShape());
  editor.setShapeColor(QColor(0, 150, 136));
  editor.edits.rotate(30, editor.selectedStickerView);
  editor.deselectAll();
  testenv::drainEvents();

  platform::canvas::CanvasHost* host = editor.canvasHost;
  const qreal pixels = host->contentScale() * host->devicePixelRatioF();
  const QRect canvasPixels(QPoint(0, 0), (editor.mainView->bounds().size() * pixels).toSize());
  const QImage shown = testenv::shownImage(host).copy(canvasPixels);

  editor.openExport();
  auto* exportVC = qobject_cast<ExportVC*>(harness->navigation->topViewController());
  ASSERT_TRUE(exportVC);
  const auto png = exportVC->renderData(true, FormatType::PNG, *exportVC->exportView);
  ASSERT_TRUE(png && png->startsWith("\x89PNG"));
  const QImage exported =
      QImage::fromData(*png).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  testenv::saveScreen(shown, "export-vs-canvas-shown");
  testenv::saveScreen(exported, "export-vs-canvas-exported");
  // The pixels the stickers cover, against those that differ by more than antialiasing does.
  QImage ground(shown.size(), QImage::Format_ARGB32);
  ground.fill(kGround);
  const qint64 ink = testenv::pixelsApart(shown, ground, 48);
  const qint64 apart = testenv::pixelsApart(shown, exported, 48);
  ASSERT_GT(ink, shown.width() * shown.height() / 50) << "the stickers are on the canvas";
  EXPECT_LT(apart * 20, ink) << apart << " of the " << ink << " pixels of the stickers differ";
}
