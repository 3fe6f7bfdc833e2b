/*
 * Checks the 24-colour palette and the text panel's colour strip, the swatch size there and what a
 * tap applies. It also checks the colour picker opened from the text and background panels.
 * Palette rows are compared on the 0 to 255 scale within 0.01, which lets the fractional orange at
 * row 3 match. The picker tests open it by its button, wait for presentedPicker, then pick or
 * close and check the applied colour and the undo history.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "platform/ui/ColorPicker.h"
#include "tests/editor/panels/PanelTestSupport.h"
#include "tests/support/Wait.h"

using namespace paneltest;

namespace {

struct PaletteRow {
  int row;
  double red, green, blue;  // on the 0 to 255 scale
};

}  // namespace

TEST(ColorPalette, HoldsTheTwentyFourColoursInStripOrder) {
  const std::vector<PaletteRow> rows = {
      {0, 66, 193, 247},
      {3, 0.96800035 * 255, 0.61113554 * 255, 0},
      {23, 70, 124, 36},
  };
  ASSERT_EQ(colorPalette().size(), 24u);
  for (const PaletteRow& expected : rows) {
    SCOPED_TRACE(expected.row);
    const QColor color = colorPalette().at(expected.row);
    EXPECT_NEAR(color.redF() * 255, expected.red, 0.01);
    EXPECT_NEAR(color.greenF() * 255, expected.green, 0.01);
    EXPECT_NEAR(color.blueF() * 255, expected.blue, 0.01);
    EXPECT_EQ(color.alphaF(), 1.0f);
  }
  // Row 3 is the one orange that lies between two byte values.
  const double red3 = colorPalette().at(3).redF() * 255;
  // 246.84 lies 0.16 from 247, above the 0.1 bound.
  EXPECT_GT(std::abs(red3 - std::round(red3)), 0.1);
}

TEST(ColorPalette, EveryStripShowsTheSwatchesAtHalfItsHeightAndTapsApplyTheColour) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.addText();
  TextOptionsVC& panel = *editor.textOptionsVC;
  chooseOption(panel, "Color");
  testenv::drainEvents();

  platform::CollectionView* strip = panel.textColorCV;
  ASSERT_FALSE(strip->isHidden());
  EXPECT_EQ(strip->numberOfItems(0), 24);
  auto* swatch = cellAt<ColorCVCell>(strip, 0);
  ASSERT_NE(swatch, nullptr);
  // A swatch side is half the strip height less 5, rounded: an 80 high strip gives 35.
  EXPECT_EQ(swatch->size(), QSize(qRound(strip->height() * 0.5 - 5), qRound(strip->height() * 0.5 - 5)));
  EXPECT_EQ(swatch->colorView->backgroundColor(), colorPalette().at(0));
  EXPECT_EQ(swatch->layer().cornerRadius(), 8);

  strip->tapItem(platform::IndexPath::forItem(23));
  EXPECT_EQ(EditorHarness::label(editor.selectedStickerView)->textColor(), colorPalette().at(23));
}

TEST(ColorPalette, PickerOpensOnBlackAppliesTheFirstPickOnceAndCloses) {
  testenv::AnimationsOn closing;  // the second report arrives while the picker slides away
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.addText();
  editor.setTextColor(Qt::red);
  testenv::drainEvents();
  TextOptionsVC& panel = *editor.textOptionsVC;

  panel.colorPickerBtnPressed();
  ASSERT_TRUE(waitUntil([] { return platform::ColorPicker::presentedPicker() != nullptr; }));
  QPointer<platform::ColorPicker> picker = platform::ColorPicker::presentedPicker();
  // The picker opens on black even though the text is red.
  EXPECT_EQ(picker->selectedColor(), QColor(Qt::black));

  picker->pick(QColor(10, 200, 30));
  testenv::drainEvents();
  // A second report of the same picker, a turn later, changes nothing more.
  ASSERT_TRUE(picker);
  // The same picker reports again after the pick.
  panel.colorPickerViewControllerDidSelectColor(picker);
  testenv::drainEvents();
  EXPECT_EQ(EditorHarness::label(editor.selectedStickerView)->textColor(), QColor(10, 200, 30));
  EXPECT_TRUE(waitUntil([] { return platform::ColorPicker::presentedPicker() == nullptr; }));

  editor.undoBtnPressed();
  // The pick added one entry, so a single undo returns to red.
  EXPECT_EQ(EditorHarness::label(editor.selectedStickerView)->textColor(), QColor(Qt::red));
}

TEST(ColorPalette, ClosingThePickerWithoutAPickChangesNothing) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.showBackgroundOptions();
  const QColor before = editor.backgroundImageView->layer().backgroundColor();
  BackgroundOptionsVC* panel = nullptr;
  for (auto* child : editor.childViewControllers())
    if (auto* background = dynamic_cast<BackgroundOptionsVC*>(child)) panel = background;
  ASSERT_NE(panel, nullptr);

  panel->colorPickerBtnPressed();
  ASSERT_TRUE(waitUntil([] { return platform::ColorPicker::presentedPicker() != nullptr; }));
  platform::ColorPicker::presentedPicker()->close();
  EXPECT_TRUE(waitUntil([] { return platform::ColorPicker::presentedPicker() == nullptr; }));

  EXPECT_EQ(editor.backgroundImageView->layer().backgroundColor(), before);
  // Closing without a pick adds no undo entry.
  EXPECT_FALSE(editor.undoManagerDH.canUndo());
}
