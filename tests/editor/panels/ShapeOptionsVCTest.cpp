/*
 * Tests the shape options panel of an editor holding one selected image sticker: which control
 * each option shows, and how rotation, colour, opacity and the nudge pad act on the image and on
 * undo. ShapeFixture inserts a 20 x 20 red image through StickerFixture, which drains events and
 * keeps the selected sticker. Each test therefore starts with the panel acting on that sticker.
 */
#include <gtest/gtest.h>

#include "editor/panels/ColorPalette.h"
#include "editor/panels/NudgePadView.h"
#include "tests/editor/panels/PanelTestSupport.h"

using namespace paneltest;

namespace {

// An editor with one selected image sticker showing a plain red picture.
struct ShapeFixture : StickerFixture {
  ShapeFixture()
      : StickerFixture([](EditorVC& editor) {
          // A plain red picture gives the tint and undo checks a known image to compare against.
          QImage red(20, 20, QImage::Format_ARGB32);
          red.fill(Qt::red);
          editor.insertImageSticker(platform::Image(red));
        }) {}
  ShapeOptionsVC& panel() const { return *editor.shapeOptionsVC; }
  std::shared_ptr<CustomImageView> image() const { return EditorHarness::imageView(sticker); }
};

}  // namespace

TEST(ShapeOptions, OpensOnTheNudgePadAndControllsBringsItBack) {
  ShapeFixture f;
  ShapeOptionsVC& panel = f.panel();
  // These are the controls the nudge pad view must hide while it is shown.
  const QList<QWidget*> others = {panel.textColorCV, panel.colorPickerImage, panel.opacitySlider,
                                  panel.rotateSlider};
  // The option names and image names are checked exactly as the panel spells them.
  ASSERT_EQ(panel.optionsModel.size(), 4u);
  EXPECT_EQ(panel.optionsModel[0].name, "Controlls");
  EXPECT_EQ(panel.optionsModel[0].image, "Controls");
  EXPECT_FALSE(panel.controlsView->isHidden());
  for (QWidget* control : others) EXPECT_TRUE(control->isHidden());

  // Choosing any other option hides the nudge pad and shows that option's control.
  chooseOption(panel, "Rotate");
  EXPECT_TRUE(panel.controlsView->isHidden());
  EXPECT_FALSE(panel.rotateSlider->isHidden());
  chooseOption(panel, "Color");
  EXPECT_FALSE(panel.textColorCV->isHidden());
  EXPECT_FALSE(panel.colorPickerImage->isHidden());
  chooseOption(panel, "Controlls");
  EXPECT_FALSE(panel.controlsView->isHidden());
  for (QWidget* control : others) EXPECT_TRUE(control->isHidden());
}

TEST(ShapeOptions, RotationSliderIsAbsoluteWithItsOwnUndoAndRedo) {
  ShapeFixture f;
  // A rotation of 10 plus a scale of 2 shows that the slider replaces the whole transform rather
  // than adding to it.
  const QTransform before = QTransform().rotate(10).scale(2, 2);
  f.sticker->setTransform(before);

  slide(f.panel().rotateSlider, 30);
  // The slider sets an absolute 30 degree rotation, and the earlier scale is dropped: the result
  // equals a bare rotation.
  EXPECT_EQ(f.sticker->transform(), QTransform().rotateRadians(30 * M_PI / 180));
  EXPECT_TRUE(f.editor.undoBtn->isEnabled());

  // Undo brings back the full earlier transform, scale included.
  f.editor.undoBtnPressed();
  EXPECT_EQ(f.sticker->transform(), before);
  EXPECT_TRUE(f.editor.redoBtn->isEnabled());

  f.editor.redoBtnPressed();
  EXPECT_NEAR(rotationOf(*f.sticker), 30, 1e-6);
  // m11 of a bare 30 degree rotation is cos 30 ≈ 0.866; with the earlier scale of 2 still applied
  // it would be ≈ 1.732.
  EXPECT_NEAR(f.sticker->transform().m11(), std::cos(30 * M_PI / 180), 1e-9);  // no scale left
}

TEST(ShapeOptions, SwatchTintsTheImageAndUndoBringsBackItsOwnColours) {
  ShapeFixture f;
  const platform::Image original = f.image()->image();
  chooseOption(f.panel(), "Color");
  // Row 5 is palette entry 5. Tinting turns the image into a template image drawn in that colour.
  f.panel().textColorCV->tapItem(platform::IndexPath::forItem(5));
  testenv::drainEvents();

  EXPECT_TRUE(f.image()->image().isTemplate());
  EXPECT_EQ(f.image()->tintColor(), colorPalette().at(5));

  f.editor.undoBtnPressed();
  // Undo restores the original picture itself, not only the tint.
  EXPECT_EQ(f.image()->image(), original);
  EXPECT_FALSE(f.image()->image().isTemplate());
}

TEST(ShapeOptions, OpacitySliderAndNudgesActOnTheSelectedImage) {
  ShapeFixture f;
  const QPointF start = f.sticker->center();
  slide(f.panel().opacitySlider, 0.5f);
  EXPECT_FLOAT_EQ(f.image()->layer().opacity(), 0.5f);

  // Down then left moves the centre by (-1, +1), because y grows downward.
  f.panel().controlsView->downButton->sendTouchUpInside();
  f.panel().controlsView->leftButton->sendTouchUpInside();
  testenv::drainEvents();
  EXPECT_EQ(f.sticker->center(), start + QPointF(-1, 1));

  // Only the opacity is undone; the nudges stay.
  f.editor.undoBtnPressed();
  EXPECT_FLOAT_EQ(f.image()->layer().opacity(), 1.0f);
  // With the opacity undone, nothing is left to undo, so the nudges added no undo step.
  EXPECT_FALSE(f.editor.undoManagerDH.canUndo());
  EXPECT_EQ(f.sticker->center(), start + QPointF(-1, 1));
}
