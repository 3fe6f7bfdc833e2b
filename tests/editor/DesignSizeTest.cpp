#include <gtest/gtest.h>

#include <QRegularExpression>

#include "export/ExportRenderer.h"
#include "export/ExportVC.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;
using platform::UserInterfaceIdiom;

namespace {

// What the export screen pushed by the editor's Export button saves as a PNG, and the page size
// pdfinfo reads from the PDF of the same canvas.
struct Exported {
  QByteArray png;
  QString pdfPageSize;
};

Exported exportThroughTheExportScreen(EditorHarness& harness) {
  Exported result;
  harness.editor->openExport();
  ExportVC* exportVC = nullptr;
  waitUntil([&] {
    exportVC = dynamic_cast<ExportVC*>(harness.navigation->topViewController());
    return exportVC && exportVC->isAppeared();
  });
  if (!exportVC || !exportVC->exportView) return result;
  result.png = exportVC->renderData(true, FormatType::PNG, *exportVC->exportView).value_or(QByteArray());
  const QString path = QDir(testenv::home()).filePath("design-size.pdf");
  if (!ExportRenderer::writePDF(*exportVC->exportView, path)) {
    const QString info = export_test::poppler(QStandardPaths::findExecutable("pdfinfo"), {path});
    const auto match = QRegularExpression("Page size:\\s+([^\\n]*pts)").match(info);
    result.pdfPageSize = match.captured(1);
  }
  harness.navigation->popViewController(false);
  waitUntil([&] { return harness.editor->isAppeared(); });
  return result;
}

}  // namespace

// A design's size in points is the idiom's canvas side, whatever window it is opened in: the same
// logo exports the same pixels and the same PDF page from a small, a phone-sized and a desktop
// window, on both idioms.
TEST(EditorDesignSize, TheSameLogoExportsTheSamePixelsFromEveryWindow) {
  struct Idiom {
    UserInterfaceIdiom idiom;
    double side;
    const char* pageSize;
  };
  for (const Idiom& i : {Idiom{UserInterfaceIdiom::Phone, 390, "390 x 390 pts"},
                         Idiom{UserInterfaceIdiom::Pad, 820, "820 x 820 pts"}}) {
    ForcedIdiom idiom(i.idiom);
    std::optional<QByteArray> first;
    for (const QSize size : {QSize(360, 640), QSize(390, 844), QSize(1440, 900)}) {
      const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                               (i.idiom == UserInterfaceIdiom::Pad ? " pad" : " phone");
      auto harness = openLogo(size);
      ASSERT_TRUE(harness->editor->isTemplateLoaded) << name;
      EXPECT_EQ(harness->editor->mainView->bounds(), QRectF(0, 0, i.side, i.side)) << name;
      const Exported exported = exportThroughTheExportScreen(*harness);
      ASSERT_FALSE(exported.png.isEmpty()) << name;
      EXPECT_EQ(QImage::fromData(exported.png).size(), QSize(i.side * 3, i.side * 3)) << name;
      EXPECT_EQ(exported.pdfPageSize, i.pageSize) << name;
      if (!first)
        first = exported.png;
      else
        EXPECT_TRUE(exported.png == *first) << name << ": differs from the export in the first window";
    }
  }
}

// Resizing the window, across the layouts the editor has (panel below, beside, none), only shows
// the canvas larger or smaller: what it exports stays the same to the pixel.
TEST(EditorDesignSize, ResizingTheWindowChangesNoExportedPixel) {
  ForcedIdiom idiom(UserInterfaceIdiom::Pad);
  auto harness = openLogo(QSize(820, 1180));
  ASSERT_TRUE(harness->editor->isTemplateLoaded);
  const QByteArray before = exportThroughTheExportScreen(*harness).png;
  ASSERT_FALSE(before.isEmpty());
  const auto text = harness->stickers().back();
  for (const QSize size : {QSize(1440, 900), QSize(360, 640), QSize(2000, 700)}) {
    harness->window.resize(size);
    testenv::drainEvents();
    harness->tapCanvas(text->center());
    ASSERT_EQ(harness->editor->selectedStickerView, text) << size.width() << "x" << size.height();
    EXPECT_TRUE(exportThroughTheExportScreen(*harness).png == before) << size.width() << "x" << size.height();
  }
}
