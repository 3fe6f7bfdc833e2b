/*
 * Tests the editor canvas: where adding text puts its sticker, how taps and double taps select
 * stickers and switch the option panels, how the shape panel reads a sticker's rotation and
 * opacity, how the panels are embedded, and what the export screen receives. Most tests use
 * emptyEditor, a canvas with no document, and add stickers by calling the editor directly. The
 * export test instead writes a one-label document into fixture resources and opens it by category
 * and template number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/panels/EditTextVC.h"
#include "editor/panels/ShapeOptionsVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "export/ExportVC.h"
#include "platform/canvas/Render.h"
#include "platform/ui/Slider.h"
#include "tests/editor/EditorTestSupport.h"

using namespace editortest;

namespace {

// An editor on a canvas of `width` points with no document (the canvas stays empty and square).
std::unique_ptr<EditorHarness> emptyEditor(int width) {
  // The category names no document, so the canvas keeps the square size given by `width` and
  // starts with no stickers.
  return std::make_unique<EditorHarness>(width, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
}

platform::Image anImage() {
  // The image's own size does not decide the sticker's frame: an inserted image sticker is placed
  // at (120, 120, 150, 150) on a 390-point canvas.
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(Qt::darkBlue);
  return platform::Image(image);
}

}  // namespace

TEST(EditorCanvas, AddTextPlacesASelectedStickerInTheMiddleAndShowsTheTextPanel) {
  auto harness = emptyEditor(390);
  EditorVC& editor = *harness->editor;
  ASSERT_EQ(editor.mainView->bounds(), QRectF(0, 0, 390, 390));

  editor.addText();

  ASSERT_EQ(harness->stickers().size(), 1u);
  const auto sticker = harness->stickers().front();
  // The 210 x 55 sticker is centred on the canvas midpoint (195, 195): x = 195 - 105 = 90, y = 195
  // - 27.5 = 167.5. The label is inset 10 points on each side, giving 190 x 35.
  EXPECT_EQ(sticker->frame(), QRectF(90, 167.5, 210, 55));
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

  // The point (30, 350) lies outside both stickers. Deselecting hides every option panel and shows
  // the editor's own options again.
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
  // Deselecting first makes the double tap do the selecting. On an image sticker it selects but
  // presents nothing.
  editor.deselectAll();

  harness->doubleTapCanvas(QPointF(195, 195));
  EXPECT_EQ(editor.selectedStickerView, harness->stickers().at(0));
  EXPECT_EQ(editor.presentedViewController(), nullptr);

  // Removing the image leaves the new text sticker as the only thing under the canvas centre.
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
  // The slider takes its value from the sticker's transform, which is why it is compared within a
  // tolerance rather than exactly.
  sticker->setTransform(QTransform().rotate(30));
  // The opacity is set on the image view's layer, not on the sticker, and the shape panel reads it
  // from there.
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
  // Four child controllers are expected, the text options panel among them.
  EXPECT_EQ(editor.childViewControllers().size(), 4);

  editor.addText();
  // The text panel is told about a new selection: adding a text both selects the sticker and
  // passes it to the panel.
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
  // Selecting the loaded sticker first lets the test show that exporting clears the selection.
  harness.tapCanvas(loaded[0]->center());
  ASSERT_EQ(editor.selectedStickerView, loaded[0]);

  editor.exportbtnPressed();
  // The export screen is pushed onto the navigation stack, so two controllers mean the editor and
  // the export screen.
  waitUntil([&] { return harness.navigation->viewControllers().size() == 2; });
  auto* exportVC = dynamic_cast<ExportVC*>(harness.navigation->topViewController());
  ASSERT_NE(exportVC, nullptr);
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  // The export screen holds the editor's live canvas object itself, not a copy.
  EXPECT_EQ(exportVC->exportView, editor.mainView);
  ASSERT_TRUE(exportVC->exportImage);
  // The snapshot is the canvas as it renders with no handle or border shown.
  const QImage expected = platform::canvas::snapshot(*editor.mainView, exportVC->exportImage->scale());
  EXPECT_EQ(exportVC->exportImage->qimage(), expected);

  harness.navigation->popViewController(false);
  waitUntil([&] { return editor.isAppeared(); });
  // The same sticker objects after returning show that the canvas was not reloaded from the
  // document.
  EXPECT_EQ(harness.stickers(), loaded);
}
