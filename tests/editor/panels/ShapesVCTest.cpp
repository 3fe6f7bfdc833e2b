/*
 * Tests the shape picker, both alone in a window and inside the editor. It covers the 15 cells,
 * the URL each tap hands to the delegate, cell size and border, empty cells when a file is missing
 * or no asset URL is set, and the refusal of files that are no usable image. PickerFixture creates
 * a ShapesVC with a ShapeRecorder delegate, shows it, and waits until it has appeared and laid out
 * its cells, so tests can tap and read cells at once. Tests that need assets keep a loopback
 * server and an AssetBase alive for their whole run.
 */
#include <gtest/gtest.h>

#include "editor/panels/ShapesCVCell.h"
#include "editor/panels/ShapesVC.h"
#include "platform/core/Console.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Window.h"
#include "tests/editor/panels/PanelTestSupport.h"

using namespace paneltest;

namespace {

// Records the URLs the picker hands to its editor.
class ShapeRecorder : public QObject, public AddShapeDelegate {
 public:
  // URLs are appended in tap order, so the expected list also fixes the order.
  void addShape(const QString& urlString) override { urls << urlString; }
  QStringList urls;
};

// A shape picker shown on its own in a window `width` points wide.
struct PickerFixture {
  explicit PickerFixture(int width = 390) {
    // The picker is held through a QPointer, which reads null if the window's teardown deletes it.
    picker = new ShapesVC;
    picker->delegate = &recorder;
    window.setRootViewController(picker);
    window.resize(width, 800);
    window.makeKeyAndVisible();
    // The cells are laid out only after the picker has appeared, so cellAt and layoutFrame see
    // final geometry.
    waitUntil([this] { return picker->isAppeared(); });
    picker->shapesCV->layoutIfNeeded();
  }

  // The recorder is declared before the window, so it is destroyed after it and the picker's
  // delegate pointer stays valid while the picker lives.
  ShapeRecorder recorder;
  platform::Window window;
  QPointer<ShapesVC> picker;
};

// %1 is the shape number, one more than the row: row 0 asks for 1.png.
const QString kShapePath = QStringLiteral("/TemplatesForAllAssets/Shapes/Basic/%1.png");

}  // namespace

TEST(ShapesPicker, TappingAShapeAsksForItsNumberedFile) {
  testenv::LoopbackHttpServer server;
  // Declared after the server, AssetBase is destroyed first, so the URL is reset while the server
  // still exists.
  AssetBase base(server);
  PickerFixture f;
  EXPECT_EQ(f.picker->shapesCV->numberOfItems(0), 15);

  // Rows 0 and 14 are the first and last of the 15 shapes.
  f.picker->shapesCV->tapItem(platform::IndexPath::forItem(0));
  f.picker->shapesCV->tapItem(platform::IndexPath::forItem(14));

  const QString root = server.baseUrl().toString();
  // The expected URLs join the base URL string directly to the path, with no leading slash.
  EXPECT_EQ(f.recorder.urls, QStringList({root + "TemplatesForAllAssets/Shapes/Basic/1.png",
                                          root + "TemplatesForAllAssets/Shapes/Basic/15.png"}));
}

TEST(ShapesPicker, CellsAreAThirdOfTheWidthLessTenWithAGreyBorderAndTheirThumbnail) {
  testenv::LoopbackHttpServer server;
  // Only shape 1 is served, so every other cell's request gets no image.
  server.route(kShapePath.arg(1), {200, pngBytes(Qt::blue), "image/png"});
  AssetBase base(server);
  PickerFixture f(390);

  auto* cell = cellAt<ShapesCVCell>(f.picker->shapesCV, 0);
  ASSERT_NE(cell, nullptr);
  // At a width of 390, a third is 130, and 130 - 10 gives the 120 x 120 cell.
  EXPECT_EQ(f.picker->shapesCV->layoutFrame(platform::IndexPath::forItem(0)).size(), QSizeF(120, 120));
  EXPECT_EQ(cell->layer().borderWidth(), 1);
  EXPECT_EQ(cell->layer().cornerRadius(), 8);
  EXPECT_EQ(cell->layer().borderColor(), ShapesCVCell::borderColor());
  EXPECT_TRUE(waitUntil([&] { return !cell->shapeImageView->image().isNull(); }));
  // A shape the server does not have leaves its cell empty.
  auto* missing = cellAt<ShapesCVCell>(f.picker->shapesCV, 1);
  ASSERT_NE(missing, nullptr);
  // The test waits until the loader is done with the cell, so a null image means the load ended
  // without an image rather than that it is still pending.
  EXPECT_TRUE(waitUntil([&] { return !platform::ImageLoader::shared().isLoading(missing->shapeImageView); }));
  EXPECT_TRUE(missing->shapeImageView->image().isNull());
}

TEST(ShapesPicker, WithoutAnAssetBaseURLCellsStayEmptyAndTapsDoNothing) {
  // With no asset base URL, the picker has no URL to load from or to pass on.
  resetAssetBaseURL();
  PickerFixture f;
  f.picker->shapesCV->tapItem(platform::IndexPath::forItem(3));
  EXPECT_TRUE(f.recorder.urls.isEmpty());
  EXPECT_TRUE(cellAt<ShapesCVCell>(f.picker->shapesCV, 3)->shapeImageView->image().isNull());
}

TEST(ShapesPicker, AShapeThatIsNoUsableImageIsRefusedAndThePickerStaysOpen) {
  struct Case {
    const char* what;
    QByteArray body;
  };
  // All three bodies are served as image/png, yet none decodes to a usable image: an HTML page,
  // and a PNG and an SVG that each claim 20,000 units square.
  const std::vector<Case> cases = {
      {"an error page", "<html><body>Not Found</body></html>"},
      {"a 20,000 pixel square PNG", hugePngHeader()},
      {"a 20,000 point square SVG", hugeSvg()},
  };
  testenv::LoopbackHttpServer server;
  // The cases go to shapes 1 to 3, matching rows 0 to 2.
  for (std::size_t n = 0; n < cases.size(); ++n)
    server.route(kShapePath.arg(n + 1), {200, cases[n].body, "image/png"});
  // Shape 15 is a real image, used to show that a good tap still works after the refusals.
  server.route(kShapePath.arg(15), {200, pngBytes(Qt::green), "image/png"});
  AssetBase base(server);
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.showShapes();
  ASSERT_TRUE(
      waitUntil([&] { return dynamic_cast<ShapesVC*>(editor.presentedViewController()) != nullptr; }));
  auto* picker = static_cast<ShapesVC*>(editor.presentedViewController());

  for (std::size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(cases[n].what);
    // A fresh capture per case means each wait sees only the output of that case's tap.
    platform::Console::Capture console;
    picker->shapesCV->tapItem(platform::IndexPath::forItem(static_cast<int>(n)));
    ASSERT_TRUE(waitUntil([&] { return console.contains("Error: could not create image from data"); }));
    testenv::drainEvents();
    // After a refusal the picker stays presented and no sticker is added.
    EXPECT_EQ(editor.presentedViewController(), picker);
    EXPECT_TRUE(harness->stickers().empty());
  }

  // Row 14 loads 15.png, which closes the picker and adds exactly one sticker, selected.
  picker->shapesCV->tapItem(platform::IndexPath::forItem(14));
  ASSERT_TRUE(waitUntil([&] { return editor.presentedViewController() == nullptr; }));
  ASSERT_EQ(harness->stickers().size(), 1u);
  EXPECT_EQ(editor.selectedStickerView, harness->stickers().front());
}
