#include <gtest/gtest.h>

#include "export/ExportRenderer.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/ImageDiff.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;

namespace {

// Where `a` and `b` differ, in points of pictures drawn at `scale` pixels per point.
QRectF differenceInPoints(const QImage& a, const QImage& b, qreal scale) {
  const QRect pixels = testenv::differingPixels(a, b);
  return QRectF(pixels.x() / scale, pixels.y() / scale, pixels.width() / scale, pixels.height() / scale);
}

}  // namespace

// A template text changed to a wide script face shrinks to its sticker, as the label's
// adjusts-font-size-to-fit flag says, instead of wrapping below it: every pixel it draws lies inside
// the sticker on screen, in the PNG and in the PDF (drawn by poppler).
TEST(EditorTextFit, ATemplateTextInAWideScriptFaceStaysInsideItsSticker) {
  auto logo = openLogo(QSize(390, 844));
  EditorHarness& harness = *logo;
  EditorVC& editor = *harness.editor;
  ASSERT_TRUE(editor.isTemplateLoaded);
  std::shared_ptr<QuorStickerView> sticker;
  for (const auto& candidate : harness.stickers())
    if (EditorHarness::label(candidate)) {
      sticker = candidate;
      break;
    }
  ASSERT_TRUE(sticker);
  harness.tapCanvas(sticker->center());
  ASSERT_EQ(editor.selectedStickerView, sticker);
  editor.updateText(QStringLiteral("TAVRIN CAFE"));
  editor.setFont(QStringLiteral("KaushanScript-Regular"));
  const auto label = EditorHarness::label(sticker);
  ASSERT_EQ(label->font().family(), QStringLiteral("Kaushan Script"));
  editor.deselectAll();
  testenv::drainEvents();

  // One pixel of antialiasing may reach past an edge.
  auto expectInsideSticker = [&](const QRectF& drawn, qreal pixelsPerPoint, const char* where) {
    ASSERT_FALSE(drawn.isEmpty()) << where << ": the text is drawn";
    const qreal px = 1 / pixelsPerPoint;
    EXPECT_TRUE(sticker->frame().adjusted(-px, -px, px, px).contains(drawn))
        << where << ": drawn over " << drawn.x() << ", " << drawn.y() << ", " << drawn.width() << " x "
        << drawn.height() << ", sticker " << sticker->frame().x() << ", " << sticker->frame().y() << ", "
        << sticker->frame().width() << " x " << sticker->frame().height();
  };
  // Each picture is taken with the text and without it; where they differ the text was drawn.
  auto withAndWithout = [&](const std::function<QImage()>& picture) {
    const QImage with = picture();
    label->setHidden(true);
    const QImage without = picture();
    label->setHidden(false);
    return std::make_pair(with, without);
  };

  {
    auto* host = editor.canvasHost.data();
    const auto [with, without] = withAndWithout([&] { return testenv::shownImage(host); });
    const qreal pixelsPerPoint = host->contentScale() * with.devicePixelRatio();
    expectInsideSticker(differenceInPoints(with, without, pixelsPerPoint), pixelsPerPoint, "on screen");
    testenv::saveScreen(host, "editor-script-text");
  }
  {
    const auto [with, without] = withAndWithout([&] {
      return QImage::fromData(*ExportRenderer::imageData(*editor.mainView, FormatType::PNG, true, 3));
    });
    expectInsideSticker(differenceInPoints(with, without, 3), 3, "in the PNG");
  }
  {
    const QString path = QDir(testenv::home()).filePath("script-text.pdf");
    const auto [with, without] = withAndWithout([&] {
      if (ExportRenderer::writePDF(*editor.mainView, path)) return QImage();
      return export_test::pdfPageImage(path, 216);
    });
    ASSERT_FALSE(with.isNull()) << "pdftoppm is installed by scripts/setup.sh";
    expectInsideSticker(differenceInPoints(with, without, 3), 3, "in the PDF");
  }
}
