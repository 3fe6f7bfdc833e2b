#include <gtest/gtest.h>

#include <cmath>

#include "editor/panels/EditTextVC.h"
#include "editor/panels/ShapeOptionsVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "export/ExportVC.h"
#include "platform/canvas/Render.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Slider.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;

namespace {

// An editor on a canvas of `width` points with no document (the canvas stays empty and square).
std::unique_ptr<EditorHarness> emptyEditor(int width) {
  return std::make_unique<EditorHarness>(width, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
}

platform::Image anImage() {
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(Qt::darkBlue);
  return platform::Image(image);
}

}  // namespace

TEST(EditorCanvas, AddTextPlacesASelectedStickerInTheMiddleAndShowsTheTextPanel) {
  auto harness = emptyEditor(375);
  EditorVC& editor = *harness->editor;
  ASSERT_EQ(editor.mainView->bounds(), QRectF(0, 0, 375, 375));

  editor.addText();

  ASSERT_EQ(harness->stickers().size(), 1u);
  const auto sticker = harness->stickers().front();
  EXPECT_EQ(sticker->frame(), QRectF(82.5, 160, 210, 55));
  EXPECT_EQ(editor.selectedStickerView, sticker);
  EXPECT_FALSE(sticker->isEditingHandlesHidden());
  const auto label = EditorHarness::label(sticker);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Double Tap To Edit");
  EXPECT_EQ(label->frame(), QRectF(10, 10, 190, 35));
  EXPECT_TRUE(sticker->preventsPositionOutsideSuperview);
  EXPECT_FALSE(editor.textOptionsContainer->isHidden());
  EXPECT_TRUE(editor.shapesOptionsContainer->isHidden());
  EXPECT_TRUE(editor.backgroundOptionsContainer->isHidden());
  // Adding a text is not undoable.
  EXPECT_FALSE(editor.undoManagerDH.canUndo());
}

TEST(EditorCanvas, TapsSelectAStickerAndATapBesideItDeselectsEverything) {
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;
  editor.addText();
  editor.insertImageSticker(anImage());
  const auto text = harness->stickers().at(0);
  const auto image = harness->stickers().at(1);
  editor.showBackgroundOptions();

  // The image sticker (120, 120, 150, 150) covers the middle; the text peeks out at its sides.
  harness->tapCanvas(QPointF(100, 195));
  EXPECT_EQ(editor.selectedStickerView, text);
  EXPECT_FALSE(text->isEditingHandlesHidden());
  EXPECT_TRUE(image->isEditingHandlesHidden());
  EXPECT_FALSE(editor.textOptionsContainer->isHidden());
  EXPECT_TRUE(editor.backgroundOptionsContainer->isHidden());

  harness->tapCanvas(QPointF(195, 195));
  EXPECT_EQ(editor.selectedStickerView, image);
  EXPECT_TRUE(text->isEditingHandlesHidden());
  EXPECT_FALSE(editor.shapesOptionsContainer->isHidden());
  EXPECT_TRUE(editor.textOptionsContainer->isHidden());

  harness->tapCanvas(QPointF(30, 350));
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  EXPECT_TRUE(image->isEditingHandlesHidden());
  EXPECT_TRUE(editor.shapesOptionsContainer->isHidden());
  EXPECT_TRUE(editor.textOptionsContainer->isHidden());
  EXPECT_TRUE(editor.backgroundOptionsContainer->isHidden());
  EXPECT_FALSE(editor.editorOptionsContainer->isHidden());
}

TEST(EditorCanvas, DoubleTapOpensTheTextEditorOnlyForATextSticker) {
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;
  editor.insertImageSticker(anImage());
  editor.deselectAll();

  harness->doubleTapCanvas(QPointF(195, 195));
  EXPECT_EQ(editor.selectedStickerView, harness->stickers().at(0));
  EXPECT_EQ(editor.presentedViewController(), nullptr);

  harness->stickers().at(0)->removeFromSuperview();
  editor.addText();
  editor.deselectAll();
  harness->doubleTapCanvas(QPointF(195, 195));
  EXPECT_EQ(editor.selectedStickerView, harness->stickers().at(0));
  auto* editText = dynamic_cast<EditTextVC*>(editor.presentedViewController());
  ASSERT_NE(editText, nullptr);
  EXPECT_EQ(editText->textForEdit, "Double Tap To Edit");
  EXPECT_EQ(editText->delegate.get(), static_cast<EditTextDelegate*>(&editor));
}

TEST(EditorCanvas, SelectingARotatedImageStickerSetsTheShapePanelSliders) {
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;
  ASSERT_TRUE(editor.shapeOptionsVC);
  editor.insertImageSticker(anImage());
  const auto sticker = harness->stickers().at(0);
  sticker->setTransform(QTransform().rotate(30));
  EditorHarness::imageView(sticker)->layer().setOpacity(0.4f);
  editor.deselectAll();

  harness->tapCanvas(QPointF(195, 195));

  EXPECT_EQ(editor.shapeOptionsVC->selectedStickerView, sticker);
  EXPECT_NEAR(editor.shapeOptionsVC->rotateSlider->value(), 30, 1e-4);
  EXPECT_FLOAT_EQ(editor.shapeOptionsVC->opacitySlider->value(), 0.4f);
}

TEST(EditorCanvas, PanelsAreEmbeddedWithTheEditorAsTheirDelegate) {
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;
  ASSERT_TRUE(editor.textOptionsVC);
  EXPECT_EQ(editor.textOptionsVC->delegate.get(), static_cast<TextPropertiesDelegate*>(&editor));
  EXPECT_EQ(editor.shapeOptionsVC->delegate.get(), static_cast<ShapePropertiesDelegate*>(&editor));
  EXPECT_EQ(editor.textOptionsVC->parentViewController(), &editor);
  EXPECT_EQ(editor.childViewControllers().size(), 4);

  editor.addText();
  EXPECT_EQ(editor.textOptionsVC->selectedStickerView, harness->stickers().at(0));
}

TEST(EditorCanvas, ExportHandsOverAnUnselectedSnapshotAndTheLiveCanvasWithoutRebuildingOnReturn) {
  FixtureResources resources;
  resources.writeDocument("CardJson1",
                          templateDocument({}, {labelEntry(rectJson("100", "100", "800", "200"), "Hi")}));
  EditorHarness harness(390, [](EditorVC& editor) {
    editor.catName = "Card";
    editor.templateNumb = 1;
  });
  EditorVC& editor = *harness.editor;
  const auto loaded = harness.stickers();
  ASSERT_EQ(loaded.size(), 1u);
  harness.tapCanvas(loaded[0]->center());
  ASSERT_EQ(editor.selectedStickerView, loaded[0]);

  editor.exportbtnPressed();
  waitUntil([&] { return harness.navigation->viewControllers().size() == 2; });
  auto* exportVC = dynamic_cast<ExportVC*>(harness.navigation->topViewController());
  ASSERT_NE(exportVC, nullptr);
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  EXPECT_EQ(exportVC->exportView, editor.mainView);
  ASSERT_TRUE(exportVC->exportImage);
  // The snapshot is the canvas as it renders with no handle or border shown.
  const QImage expected = platform::canvas::snapshot(*editor.mainView, exportVC->exportImage->scale());
  EXPECT_EQ(exportVC->exportImage->qimage(), expected);

  harness.navigation->popViewController(false);
  waitUntil([&] { return editor.isAppeared(); });
  EXPECT_EQ(harness.stickers(), loaded);
}

// The canvas is the largest square that leaves the option bar and whichever panel is open in full
// view, centred across the window, on phones, tablets and a wide desktop window, also once the
// window is resized; the design keeps its side W.
TEST(EditorCanvas, LargestSquareLeavesTheOptionBarAndEveryOpenPanelInView) {
  using platform::UserInterfaceIdiom;
  struct Case {
    QSize window;
    UserInterfaceIdiom idiom;
    QSize resizedTo;
  };
  const Case cases[] = {{{390, 844}, UserInterfaceIdiom::Phone, {360, 640}},
                        {{820, 1180}, UserInterfaceIdiom::Pad, {1180, 820}},
                        {{1200, 900}, UserInterfaceIdiom::Pad, {2560, 1440}},
                        {{1200, 900}, UserInterfaceIdiom::Phone, {700, 1000}}};
  const auto before = platform::DeviceIdiom::forced();
  for (const Case& c : cases) {
    platform::DeviceIdiom::setForced(c.idiom);
    const std::string name = std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) +
                             (c.idiom == UserInterfaceIdiom::Pad ? " pad" : " phone");
    EditorHarness harness(c.window, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
    EditorVC& editor = *harness.editor;
    const double w = editor.mainViewHeight.constant();
    ASSERT_GT(w, 0) << name;
    EXPECT_EQ(editor.mainView->bounds(), QRectF(0, 0, w, w)) << name;

    auto inWindow = [&](QWidget* widget) {
      return QRect(widget->mapTo(&harness.window, QPoint()), widget->size());
    };
    // Every way a panel opens: a text, a shape, the background panel (over the text panel too).
    const std::vector<std::function<void()>> openings = {
        [&] { editor.addText(); },
        [&] { editor.insertImageSticker(anImage()); },
        [&] {
          editor.deselectAll();
          editor.showBackgroundOptions();
        },
        [&] {
          editor.addText();
          editor.showBackgroundOptions();
        },
    };
    for (const QSize& size : {c.window, c.resizedTo}) {
      harness.window.resize(size);
      endTurn();
      const QRect canvas = inWindow(editor.canvasHost);
      const QRect window = harness.window.rect();
      EXPECT_TRUE(window.contains(canvas)) << name << " at " << size.width() << "x" << size.height();
      EXPECT_LE(std::abs(canvas.left() - (window.width() - canvas.right() - 1)), 1) << name << ": centred";
      EXPECT_EQ(editor.canvasHost->contentScale(), canvas.width() / w) << name << ": the design keeps W";
      for (const auto& open : openings) {
        open();
        endTurn();
        QList<QWidget*> shown = {editor.editorOptionsContainer};
        for (QWidget* panel : {editor.textOptionsContainer.data(), editor.shapesOptionsContainer.data(),
                               editor.backgroundOptionsContainer.data()})
          if (panel->isVisible()) shown << panel;
        EXPECT_GE(shown.size(), 2) << name << ": a panel is open";
        for (QWidget* panel : shown) {
          const QRect rect = inWindow(panel);
          EXPECT_TRUE(window.contains(rect)) << name << ": " << panel->objectName().toStdString();
          EXPECT_FALSE(rect.intersects(canvas)) << name << ": a panel lies over the canvas";
        }
      }
      // The largest such square: it reaches the window's sides or the panels.
      const int panelsTop = inWindow(editor.textOptionsContainer).top();
      EXPECT_TRUE(canvas.width() == window.width() || canvas.bottom() + 1 == panelsTop) << name;
    }
    if (c.idiom == UserInterfaceIdiom::Phone && c.window == QSize(390, 844)) {
      editor.addText();
      harness.window.resize(c.window);
      endTurn();
      testenv::saveScreen(&harness.window, "editor-text-panel-phone");
    }
  }
  platform::DeviceIdiom::setForced(before);
}
