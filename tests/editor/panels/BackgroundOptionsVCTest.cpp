/*
 * Checks an editor's background panel: which list each option shows, and how a gradient, texture,
 * swatch or pictures-folder photo becomes the canvas background. It also checks what a failed or
 * oversized download leaves. Gradient and texture files come from a LoopbackHttpServer at
 * kGradientPath and kTexturePath, and AssetBase points the asset base at it. Each served PNG's
 * colour channel holds its file number, so one pixel read shows which file arrived.
 * BackgroundFixture opens the panel, and tapAndWaitForCanvas waits for the canvas image to change.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <cmath>

#include "editor/panels/BackgroundImagesCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ImagePicker.h"
#include "tests/editor/panels/PanelTestSupport.h"
#include "tests/support/Wait.h"

using namespace paneltest;

namespace {

// File numbers start at 1 while rows start at 0, so row 2 of the gradient list fetches
// Gradients/3.png and row 9 of the texture list fetches General/10.png.
const QString kGradientPath = QStringLiteral("/TemplatesForAllAssets/Backgrounds/Gradients/%1.png");
const QString kTexturePath = QStringLiteral("/TemplatesForAllAssets/Backgrounds/General/%1.png");

// An empty editor showing its background panel.
struct BackgroundFixture {
  // The panel already exists as a child controller before showBackgroundOptions. The QPointer
  // becomes null if that panel is destroyed.
  BackgroundFixture() : harness(emptyEditor()), editor(*harness->editor) {
    for (auto* child : editor.childViewControllers())
      if (auto* background = dynamic_cast<BackgroundOptionsVC*>(child)) panel = background;
    editor.showBackgroundOptions();
    testenv::drainEvents();
  }
  QImage canvasImage() const { return editor.backgroundImageView->image().qimage(); }
  // Taps row `row` of `list` and waits for the canvas image to change from what it was.
  bool tapAndWaitForCanvas(platform::CollectionView* list, int row) const {
    // A null image also counts as a change when an image was shown before. The failed-download
    // test relies on this by setting an 8 by 8 image before each tap.
    const qint64 before = editor.backgroundImageView->image().cacheKey();
    list->tapItem(platform::IndexPath::forItem(row));
    return waitUntil([&] { return editor.backgroundImageView->image().cacheKey() != before; });
  }

  std::unique_ptr<EditorHarness> harness;
  EditorVC& editor;
  QPointer<BackgroundOptionsVC> panel;
};

}  // namespace

TEST(BackgroundOptions, OpensOnTheColourStripAndEachOptionShowsItsList) {
  BackgroundFixture f;
  BackgroundOptionsVC& panel = *f.panel;
  EXPECT_FALSE(panel.bgColorCV->isHidden());
  EXPECT_FALSE(panel.colorPickerImage->isHidden());
  EXPECT_TRUE(panel.gradientCV->isHidden());
  EXPECT_TRUE(panel.bgImagesCV->isHidden());

  chooseOption(panel, "Gradient");
  EXPECT_FALSE(panel.gradientCV->isHidden());
  EXPECT_TRUE(panel.bgColorCV->isHidden());
  EXPECT_TRUE(panel.bgImagesCV->isHidden());
  // Fourteen gradients and ten textures, and the last texture cell is laid out 60 by 60.
  EXPECT_EQ(panel.gradientCV->numberOfItems(0), 14);

  chooseOption(panel, "Texture");
  EXPECT_FALSE(panel.bgImagesCV->isHidden());
  EXPECT_TRUE(panel.gradientCV->isHidden());
  EXPECT_EQ(panel.bgImagesCV->numberOfItems(0), 10);
  EXPECT_EQ(panel.bgImagesCV->layoutFrame(platform::IndexPath::forItem(9)).size(), QSizeF(60, 60));
}

TEST(BackgroundOptions, GradientThreeAndTextureTenBecomeTheCanvasImage) {
  testenv::LoopbackHttpServer server;
  // Gradient n is served with red n and texture n with green n.
  for (int n = 1; n <= 14; ++n)
    server.route(kGradientPath.arg(n), {200, pngBytes(QColor(n, 0, 0)), "image/png"});
  for (int n = 1; n <= 10; ++n)
    server.route(kTexturePath.arg(n), {200, pngBytes(QColor(0, n, 0)), "image/png"});
  AssetBase base(server);
  BackgroundFixture f;

  chooseOption(*f.panel, "Gradient");
  ASSERT_TRUE(f.tapAndWaitForCanvas(f.panel->gradientCV, 2));
  EXPECT_EQ(f.canvasImage().pixelColor(0, 0), QColor(3, 0, 0));

  chooseOption(*f.panel, "Texture");
  ASSERT_TRUE(f.tapAndWaitForCanvas(f.panel->bgImagesCV, 9));
  EXPECT_EQ(f.canvasImage().pixelColor(0, 0), QColor(0, 10, 0));

  // Each is an undoable change of the canvas image.
  f.editor.undoBtnPressed();
  // The undo removes only texture ten, leaving gradient three, whose red is 3.
  EXPECT_EQ(f.canvasImage().pixelColor(0, 0), QColor(3, 0, 0));
}

TEST(BackgroundOptions, AFailedOrUnusableDownloadClearsTheCanvasImage) {
  struct Case {
    const char* what;
    testenv::LoopbackHttpServer::Response response;
  };
  const std::vector<Case> cases = {
      {"a missing file", {404, "<html>Not Found</html>", "text/html"}},
      {"a 20,000 pixel square PNG", {200, hugePngHeader(), "image/png"}},
  };
  testenv::LoopbackHttpServer server;
  // Case n is served as texture n + 8 and tapped at row n + 7, which is the same file.
  for (std::size_t n = 0; n < cases.size(); ++n) server.route(kTexturePath.arg(n + 8), cases[n].response);
  AssetBase base(server);
  BackgroundFixture f;
  chooseOption(*f.panel, "Texture");

  for (std::size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(cases[n].what);
    f.editor.setBackgroundImage(platform::Image(QImage(8, 8, QImage::Format_ARGB32)));
    testenv::drainEvents();
    ASSERT_TRUE(f.tapAndWaitForCanvas(f.panel->bgImagesCV, static_cast<int>(n) + 7));
    EXPECT_TRUE(f.editor.backgroundImageView->image().isNull());
  }
}

// The canvas is exported at three pixels per point: a larger picture is decoded no larger than
// that, a drawing drawn at that size, whatever size they declare.
TEST(BackgroundOptions, LargePicturesBecomeTheCanvasImageAtTheExportSize) {
  QImage big(3000, 3000, QImage::Format_RGB32);
  big.fill(QColor(0, 0, 200));
  QByteArray bigPng;
  QBuffer buffer(&bigPng);
  buffer.open(QIODevice::WriteOnly);
  big.save(&buffer, "PNG");
  testenv::LoopbackHttpServer server;
  server.route(kTexturePath.arg(1), {200, bigPng, "image/png"});
  server.route(kTexturePath.arg(2), {200, hugeSvg(), "image/svg+xml"});
  AssetBase base(server);
  BackgroundFixture f;
  chooseOption(*f.panel, "Texture");
  // Export side in pixels is the canvas width times 3, rounded up; a width of 300.2 gives
  // ceil(900.6) = 901.
  const int exportSide = int(std::ceil(f.editor.mainView->bounds().width() * 3));
  ASSERT_GT(exportSide, 0);
  EXPECT_EQ(f.editor.canvasImagePixels(), QSize(exportSide, exportSide));

  struct Case {
    const char* what;
    int row;
    QSizeF points;
    QColor colour;
  };
  for (const Case& c : {Case{"a 3,000 pixel PNG", 0, QSizeF(3000, 3000), QColor(0, 0, 200)},
                        Case{"a 20,000 point SVG", 1, QSizeF(20000, 20000), QColor(Qt::red)}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(f.tapAndWaitForCanvas(f.panel->bgImagesCV, c.row));
    const platform::Image image = f.editor.backgroundImageView->image();
    EXPECT_EQ(image.qimage().size(), QSize(exportSide, exportSide));
    // The pixels are scaled to the export side, yet the image still reports its declared size,
    // 3000 or 20000 points.
    EXPECT_EQ(image.size(), c.points) << "laid out as the full picture";
    EXPECT_EQ(image.qimage().pixelColor(exportSide / 2, exportSide / 2), c.colour);
  }
}

TEST(BackgroundOptions, WithoutAnAssetBaseURLTexturesAndGradientsDoNothing) {
  resetAssetBaseURL();
  BackgroundFixture f;
  QImage photo(4, 4, QImage::Format_ARGB32);
  photo.fill(Qt::blue);
  f.editor.setBackgroundImage(platform::Image(photo));
  testenv::drainEvents();
  // With no asset base URL, both calls must leave the photo in place; the cache key then still
  // matches the QImage the photo was built from.
  f.panel->applyTexture(0);
  f.panel->applyGradient(0);
  testenv::drainEvents();
  EXPECT_EQ(f.editor.backgroundImageView->image().cacheKey(), photo.cacheKey());
}

TEST(BackgroundOptions, SwatchReplacesTheCanvasImageWithItsColour) {
  BackgroundFixture f;
  f.editor.setBackgroundImage(platform::Image(QImage(4, 4, QImage::Format_ARGB32)));
  testenv::drainEvents();
  // Tapping swatch 12 clears the image and sets the layer colour to palette entry 12.
  f.panel->bgColorCV->tapItem(platform::IndexPath::forItem(12));
  EXPECT_TRUE(f.editor.backgroundImageView->image().isNull());
  EXPECT_EQ(f.editor.backgroundImageView->layer().backgroundColor(), colorPalette().at(12));
}

TEST(BackgroundOptions, APhotoFromThePicturesFolderBecomesTheCanvasImage) {
  // Removes the isPhotoEditigOn user default so a value left from an earlier run does not carry
  // into this test.
  platform::UserDefaults::standard().removeObject("isPhotoEditigOn");
  const QString path = QDir(platform::ImagePicker::picturesFolder()).filePath("beach.png");
  QImage photo(30, 20, QImage::Format_ARGB32);
  photo.fill(QColor(0, 120, 200));
  ASSERT_TRUE(photo.save(path));
  BackgroundFixture f;

  chooseOption(*f.panel, "BG Image");
  // The BG Image option hides all four lists and then presents a picker.
  for (QWidget* list :
       {static_cast<QWidget*>(f.panel->bgColorCV), static_cast<QWidget*>(f.panel->colorPickerImage),
        static_cast<QWidget*>(f.panel->gradientCV), static_cast<QWidget*>(f.panel->bgImagesCV)})
    EXPECT_TRUE(list->isHidden());
  ASSERT_TRUE(waitUntil([] { return platform::ImagePicker::presentedPicker() != nullptr; }));
  platform::ImagePicker* picker = platform::ImagePicker::presentedPicker();
  EXPECT_FALSE(picker->allowsEditing());
  picker->pickFile(path);

  ASSERT_TRUE(waitUntil([&] { return !f.editor.backgroundImageView->image().isNull(); }));
  EXPECT_EQ(f.canvasImage().size(), QSize(30, 20));
  EXPECT_EQ(f.canvasImage().pixelColor(0, 0), QColor(0, 120, 200));
  EXPECT_TRUE(waitUntil([] { return platform::ImagePicker::presentedPicker() == nullptr; }));
}
