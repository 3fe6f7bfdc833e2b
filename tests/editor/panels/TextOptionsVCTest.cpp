/*
 * Tests the text options panel of an editor holding one selected text sticker. It covers syncing
 * the sliders and the font mark on selection, font, rotation and opacity changes with their undo,
 * nudges that leave no undo step, controls that do nothing without a selection, and which controls
 * each option shows. TextFixture adds the text through StickerFixture. reselect stands in for a
 * tap on the sticker by setting the selection and calling updateSelection, after which the panel
 * reflects the sticker's font, opacity and rotation, as the tests check.
 */
#include <gtest/gtest.h>

#include "editor/panels/FontsCollectionViewCell.h"
#include "editor/panels/NudgePadView.h"
#include "tests/editor/panels/PanelTestSupport.h"

using namespace paneltest;

namespace {

// An editor with one text sticker, selected, whose text panel is `panel`.
struct TextFixture : StickerFixture {
  TextFixture() : StickerFixture([](EditorVC& editor) { editor.addText(); }) {}
  TextOptionsVC& panel() const { return *editor.textOptionsVC; }
  // Selects the sticker again, as a tap on it does.
  void reselect() {
    editor.selectedStickerView = sticker;
    editor.updateSelection();
    testenv::drainEvents();
  }
};

}  // namespace

TEST(TextOptions, SelectingATextSyncsTheSlidersAndMarksItsFontFamily) {
  TextFixture f;
  const QStringList& families = f.panel().arrayOfFonts;
  // DejaVu Serif is used when the list has it, otherwise the middle entry, so the test works with
  // whatever fonts are installed.
  const int family =
      families.indexOf("DejaVu Serif") >= 0 ? families.indexOf("DejaVu Serif") : families.size() / 2;
  ASSERT_GE(family, 0);
  auto label = EditorHarness::label(f.sticker);
  QFont font(families.at(family));
  font.setPointSizeF(20);
  label->setFont(font);
  label->layer().setOpacity(0.4f);
  // A 90 degree rotation together with a scale of 1.5: the slider must read 90, unaffected by the
  // scale.
  f.sticker->setTransform(QTransform().rotate(90).scale(1.5, 1.5));

  f.reselect();

  EXPECT_NEAR(f.panel().rotateSlider->value(), 90, 1e-3);
  EXPECT_FLOAT_EQ(f.panel().opacitySlider->value(), 0.4f);
  // Selection marks the row of the label's family in arrayOfFonts.
  EXPECT_EQ(f.panel().selectedFontIndex, family);
  chooseOption(f.panel(), "Font");
  auto* marked = cellAt<FontsCollectionViewCell>(f.panel().textFontCV, family);
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->fontLbl->text(), families.at(family));
  // The marked cell carries the marked border colour, a 1.5 border width and a 120 x 50 size.
  EXPECT_EQ(marked->layer().borderColor(), FontsCollectionViewCell::markedBorderColor());
  EXPECT_EQ(marked->layer().borderWidth(), 1.5);
  EXPECT_EQ(marked->size(), QSize(120, 50));
}

TEST(TextOptions, AFamilyMissingFromTheListLeavesTheMarkWhereItWas) {
  TextFixture f;
  // Index 2 is preset so the test can see that an unknown family does not move the mark.
  f.panel().selectedFontIndex = 2;
  EditorHarness::label(f.sticker)->setFont(QFont("No Such Family Anywhere"));
  f.reselect();
  EXPECT_EQ(f.panel().selectedFontIndex, 2);
}

TEST(TextOptions, TappingAFamilySetsItOnTheTextUndoably) {
  TextFixture f;
  const QString before = EditorHarness::label(f.sticker)->font().family();
  // DejaVu Sans Mono is used when present, otherwise row 1.
  const int row = f.panel().arrayOfFonts.indexOf("DejaVu Sans Mono") >= 0
                      ? f.panel().arrayOfFonts.indexOf("DejaVu Sans Mono")
                      : 1;
  chooseOption(f.panel(), "Font");
  // The tap sets the family on the label and moves selectedFontIndex to the same row.
  f.panel().textFontCV->tapItem(platform::IndexPath::forItem(row));
  testenv::drainEvents();

  EXPECT_EQ(EditorHarness::label(f.sticker)->font().family(), f.panel().arrayOfFonts.at(row));
  EXPECT_EQ(f.panel().selectedFontIndex, row);
  f.editor.undoBtnPressed();
  EXPECT_EQ(EditorHarness::label(f.sticker)->font().family(), before);
}

TEST(TextOptions, RotationSliderSetsAnAbsoluteAngleThatUndoTakesBack) {
  TextFixture f;
  f.sticker->setTransform(QTransform().rotate(30));
  // reselect syncs the slider to the sticker's 30 degrees before the slide.
  f.reselect();
  ASSERT_NEAR(f.panel().rotateSlider->value(), 30, 1e-3);

  slide(f.panel().rotateSlider, 45);
  // Absolute: the slider gives 45 degrees, not 30 + 45.
  EXPECT_NEAR(rotationOf(*f.sticker), 45, 1e-6);  // not 75
  EXPECT_NEAR(f.panel().rotateSlider->value(), 45, 1e-3);

  f.editor.undoBtnPressed();
  EXPECT_NEAR(rotationOf(*f.sticker), 30, 1e-6);
  // The slider follows the undo through "updateValues".
  EXPECT_NEAR(f.panel().rotateSlider->value(), 30, 1e-3);
}

TEST(TextOptions, OpacitySliderChangesTheTextUndoably) {
  TextFixture f;
  slide(f.panel().opacitySlider, 0.25f);
  EXPECT_FLOAT_EQ(EditorHarness::label(f.sticker)->layer().opacity(), 0.25f);
  f.editor.undoBtnPressed();
  // Undo restores full opacity, and the slider follows it back to 1.0.
  EXPECT_FLOAT_EQ(EditorHarness::label(f.sticker)->layer().opacity(), 1.0f);
  EXPECT_FLOAT_EQ(f.panel().opacitySlider->value(), 1.0f);
}

TEST(TextOptions, NudgesMoveOnePointEachKeepRotationAndScaleAndAreNotUndoable) {
  TextFixture f;
  // A rotation of 30 and a scale of 1.2, so the test can show that nudges move only the centre.
  const QTransform turned = QTransform().rotate(30).scale(1.2, 1.2);
  f.sticker->setTransform(turned);
  const QPointF start = f.sticker->center();

  // Four presses right and one up give (+4, -1), because y grows downward.
  for (int press = 0; press < 4; ++press) f.panel().controlsView->rightButton->sendTouchUpInside();
  f.panel().controlsView->upButton->sendTouchUpInside();
  testenv::drainEvents();

  EXPECT_NEAR(f.sticker->center().x(), start.x() + 4, 1e-9);
  EXPECT_NEAR(f.sticker->center().y(), start.y() - 1, 1e-9);
  EXPECT_EQ(f.sticker->transform(), turned);
  // Nudges add no undo step.
  EXPECT_FALSE(f.editor.undoManagerDH.canUndo());
}

TEST(TextOptions, WithoutASelectionSlidersAndNudgesChangeNothing) {
  TextFixture f;
  // Without a selection, the sliders and nudge buttons have no sticker to act on.
  f.editor.deselectAll();
  const QRectF frame = f.sticker->frame();
  slide(f.panel().rotateSlider, 60);
  f.panel().controlsView->leftButton->sendTouchUpInside();
  EXPECT_EQ(f.sticker->frame(), frame);
  EXPECT_FALSE(f.editor.undoManagerDH.canUndo());
}

TEST(TextOptions, EachOptionShowsItsControlsAndHidesTheNudgePad) {
  struct Case {
    const char* option;
    // Lists the widgets that must be visible after choosing the option.
    std::function<QList<QWidget*>(TextOptionsVC&)> shown;
  };
  const std::vector<Case> cases = {
      {"Font", [](TextOptionsVC& p) -> QList<QWidget*> { return {p.textFontCV}; }},
      {"Color",
       [](TextOptionsVC& p) -> QList<QWidget*> {
         return {p.textColorCV, p.colorPickerImage};
       }},
      {"Opacity", [](TextOptionsVC& p) -> QList<QWidget*> { return {p.opacitySlider}; }},
      {"Rotate", [](TextOptionsVC& p) -> QList<QWidget*> { return {p.rotateSlider}; }},
  };
  TextFixture f;
  TextOptionsVC& panel = f.panel();
  // controlsView is included, so every option must also hide the nudge pad.
  const QList<QWidget*> all = {panel.textFontCV,    panel.textColorCV,  panel.colorPickerImage,
                               panel.opacitySlider, panel.rotateSlider, panel.controlsView};
  EXPECT_EQ(panel.optionsModel.size(), cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    chooseOption(panel, c.option);
    const QList<QWidget*> shown = c.shown(panel);
    // Each control is visible exactly when the case lists it.
    for (QWidget* control : all) EXPECT_EQ(control->isHidden(), !shown.contains(control));
  }
  // Selecting a text again hides the controls but does not bring the nudge pad back.
  f.reselect();
  // After reselecting, every control is hidden, the nudge pad included.
  for (QWidget* control : all) EXPECT_TRUE(control->isHidden());
}
