/*
 * Drives an editor harness through undo and redo of text colour, rotation, opacity, font, shape
 * tint, background image and colour, texture loads, deletion, reset and keyboard shortcuts. After
 * each step it checks the restored values and the Buttons triple from harness->buttons(). Most
 * tests start from emptyEditor, make a change, run testenv::drainEvents, then press undo or redo
 * and compare. Going by the expectations, the first two flags of Buttons follow whether anything
 * can be undone and the third whether anything can be redone. UpdateValuesCounter checks that each
 * change, undo and redo posts "updateValues" once.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>
#include <cmath>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/FontRegistry.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace editortest;
using Buttons = EditorHarness::ButtonStates;

namespace {

// Builds a harness whose setup callback gives the editor a category name matching no template, so
// it opens with no stickers and an empty history. The first test's all-false Buttons shows this,
// and after addText the new text is sticker 0.
std::unique_ptr<EditorHarness> emptyEditor() {
  return std::make_unique<EditorHarness>(390, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
}

// Reads the rotation angle from the transform's first column as atan2(m12, m11) in degrees. A 30
// degree rotation has m11 = cos 30 ≈ 0.866 and m12 = sin 30 = 0.5, so it gives 30.
double degrees(const QTransform& t) { return std::atan2(t.m12(), t.m11()) * 180 / M_PI; }

// Counts "updateValues" posts while it lives.
struct UpdateValuesCounter : QObject {
  int posts = 0;
  // Registers on the default center and bumps posts on each post, so only changes made after the
  // counter is built are counted.
  UpdateValuesCounter() {
    platform::NotificationCenter::defaultCenter().addObserver(this, "updateValues", [this] { ++posts; });
  }
};

// Builds an 8 by 8 ARGB image of one colour, wrapped as a platform::Image for stickers and
// backgrounds.
platform::Image solidImage(const QColor& color) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  return platform::Image(image);
}

}  // namespace

// Each colour change is its own entry. Undoing both returns to black, the new text's colour, and
// leaves only redo enabled. A fresh change after a redo drops the redo side again.
TEST(UndoRedo, TextColoursWalkBackAndForthAndANewChangeDropsTheRedo) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  EXPECT_EQ(harness->buttons(), (Buttons{false, false, false}));
  editor.addText();
  const auto label = EditorHarness::label(harness->stickers().at(0));

  editor.setTextColor(Qt::red);
  testenv::drainEvents();
  EXPECT_EQ(harness->buttons(), (Buttons{true, true, false}));
  editor.setTextColor(Qt::blue);
  testenv::drainEvents();

  editor.undoBtnPressed();
  EXPECT_EQ(label->textColor(), QColor(Qt::red));
  // After one undo there is both something to undo and something to redo, so all three flags are
  // true.
  EXPECT_EQ(harness->buttons(), (Buttons{true, true, true}));
  editor.undoBtnPressed();
  EXPECT_EQ(label->textColor(), QColor(Qt::black));
  EXPECT_EQ(harness->buttons(), (Buttons{false, false, true}));
  editor.redoBtnPressed();
  EXPECT_EQ(label->textColor(), QColor(Qt::red));
  EXPECT_EQ(harness->buttons(), (Buttons{true, true, true}));

  editor.setTextColor(Qt::green);
  testenv::drainEvents();
  EXPECT_EQ(harness->buttons(), (Buttons{true, true, false}));
}

// Four changes make four entries: rotate, rotate again, opacity and font. They are undone newest
// first, and each change, undo and redo posts updateValues once.
TEST(UndoRedo, RotationOpacityAndFontChangesUndoInOrderAndPostUpdateValues) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.addText();
  const auto sticker = harness->stickers().at(0);
  const auto label = EditorHarness::label(sticker);
  const QString startFamily = label->font().family();
  const auto otherFont = platform::FontRegistry::named("DejaVu Serif", 12);
  ASSERT_TRUE(otherFont);
  UpdateValuesCounter counter;

  editor.rotateSticker(30);
  testenv::drainEvents();
  editor.rotateSticker(45);
  testenv::drainEvents();
  // rotateSticker sets an absolute angle, so 30 then 45 leaves 45, not 75.
  EXPECT_NEAR(degrees(sticker->transform()), 45, 1e-9);
  editor.setTextOpacity(0.25f);
  testenv::drainEvents();
  editor.setFont("DejaVu Serif");
  testenv::drainEvents();
  EXPECT_EQ(label->font().family(), otherFont->family());
  // Four changes, four posts.
  EXPECT_EQ(counter.posts, 4);

  editor.undoBtnPressed();
  EXPECT_EQ(label->font().family(), startFamily);
  editor.undoBtnPressed();
  EXPECT_FLOAT_EQ(label->layer().opacity(), 1.0f);
  // The second rotation's entry goes back to 30, the angle before it, not to identity.
  editor.undoBtnPressed();
  EXPECT_NEAR(degrees(sticker->transform()), 30, 1e-9);
  EXPECT_TRUE(sticker->transform().isRotating());
  editor.undoBtnPressed();
  EXPECT_TRUE(sticker->transform().isIdentity());
  // The four undos post four more: 4 + 4 = 8.
  EXPECT_EQ(counter.posts, 8);
  EXPECT_EQ(harness->buttons(), (Buttons{false, false, true}));

  editor.redoBtnPressed();
  EXPECT_NEAR(degrees(sticker->transform()), 30, 1e-9);
  // One redo posts once more, making 9, and reapplies the first rotation, 30 degrees.
  EXPECT_EQ(counter.posts, 9);
}

// Tinting turns the sticker's image into a template image tinted with the colour. The four changes
// are red, blue, opacity 0.5 and rotateShape 30, and each is undone in reverse, one undo at a
// time.
TEST(UndoRedo, ShapeTintUndoesToTheUntintedImageAndShapeRotationHasItsOwnEntry) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  const platform::Image original = solidImage(Qt::yellow);
  editor.insertImageSticker(original);
  const auto sticker = harness->stickers().at(0);
  const auto imageView = EditorHarness::imageView(sticker);

  editor.setShapeColor(Qt::red);
  testenv::drainEvents();
  EXPECT_TRUE(imageView->image().isTemplate());
  EXPECT_EQ(imageView->tintColor(), QColor(Qt::red));
  editor.setShapeColor(Qt::blue);
  testenv::drainEvents();
  editor.setShapeOpacity(0.5f);
  testenv::drainEvents();
  editor.rotateShape(30);
  testenv::drainEvents();
  EXPECT_NEAR(degrees(sticker->transform()), 30, 1e-9);

  editor.undoBtnPressed();
  // The first undo takes back only the shape rotation; the opacity stays 0.5 until the next undo.
  EXPECT_TRUE(sticker->transform().isIdentity());
  editor.undoBtnPressed();
  EXPECT_FLOAT_EQ(imageView->layer().opacity(), 1.0f);
  // Undoing a later tint puts back a template image; the tint colour stays.
  editor.undoBtnPressed();
  EXPECT_TRUE(imageView->image().isTemplate());
  EXPECT_EQ(imageView->tintColor(), QColor(Qt::blue));
  editor.undoBtnPressed();
  // The first tint's entry brings back the original image itself, no longer a template.
  EXPECT_FALSE(imageView->image().isTemplate());
  EXPECT_EQ(imageView->image(), original);

  // Four redos replay all four entries, ending on the 30 degree rotation.
  editor.redoBtnPressed();
  editor.redoBtnPressed();
  editor.redoBtnPressed();
  editor.redoBtnPressed();
  EXPECT_NEAR(degrees(sticker->transform()), 30, 1e-9);
}

// A photo makes the view aspect-fill with a transparent layer colour, and a later colour clears
// the image. Undoing the colour gives transparent with no image, and redoing both ends on red with
// no image. The cyan photo never shows again.
TEST(UndoRedo, BackgroundColourAfterAPhotoNeverBringsThePhotoBack) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  const auto background = editor.backgroundImageView;

  editor.setBackgroundImage(solidImage(Qt::cyan));
  testenv::drainEvents();
  EXPECT_EQ(background->contentMode(), platform::canvas::ContentMode::ScaleAspectFill);
  EXPECT_EQ(background->layer().backgroundColor(), QColor(Qt::transparent));
  editor.setBackgroundColor(Qt::red);
  testenv::drainEvents();
  EXPECT_TRUE(background->image().isNull());
  EXPECT_EQ(background->layer().backgroundColor(), QColor(Qt::red));

  editor.undoBtnPressed();
  EXPECT_EQ(background->layer().backgroundColor(), QColor(Qt::transparent));
  EXPECT_TRUE(background->image().isNull());
  // The photo's own entry restores the image that was there before it: none.
  editor.undoBtnPressed();
  EXPECT_TRUE(background->image().isNull());
  EXPECT_EQ(background->layer().backgroundColor(), QColor(Qt::transparent));
  editor.redoBtnPressed();
  editor.redoBtnPressed();
  EXPECT_TRUE(background->image().isNull());
  EXPECT_EQ(background->layer().backgroundColor(), QColor(Qt::red));
}

// A loaded texture is one undoable entry. A load with an error, or with neither image nor error,
// clears the image and leaves the buttons as they were. A single undo then empties the history, so
// those loads added no entries.
TEST(UndoRedo, TextureDownloadsUndoButAFailedOneOnlyClearsTheImage) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  const platform::Image texture = solidImage(Qt::darkGreen);
  editor.didLoadBackgroundImage(texture, std::nullopt);
  testenv::drainEvents();
  EXPECT_EQ(editor.backgroundImageView->image(), texture);
  EXPECT_EQ(harness->buttons(), (Buttons{true, true, false}));

  // An error with no image.
  editor.didLoadBackgroundImage(std::nullopt, platform::Error("URLError", -1004, "Could not connect"));
  testenv::drainEvents();
  EXPECT_TRUE(editor.backgroundImageView->image().isNull());
  EXPECT_EQ(harness->buttons(), (Buttons{true, true, false}));
  editor.didLoadBackgroundImage(std::nullopt, std::nullopt);
  EXPECT_TRUE(editor.backgroundImageView->image().isNull());

  editor.undoBtnPressed();
  EXPECT_TRUE(editor.backgroundImageView->image().isNull());
  EXPECT_FALSE(editor.undoManagerDH.canUndo());
}

// Removing the sticker from its superview adds no entry. The undo still reverts the removed
// sticker's colour to black and does not put the sticker back.
TEST(UndoRedo, UndoAfterADeletionTakesBackTheLastChangeOnTheRemovedSticker) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.addText();
  const auto sticker = harness->stickers().at(0);
  editor.setTextColor(Qt::red);
  testenv::drainEvents();
  sticker->removeFromSuperview();
  editor.deselectAll();

  editor.undoBtnPressed();
  EXPECT_TRUE(harness->stickers().empty());
  EXPECT_EQ(EditorHarness::label(sticker)->textColor(), QColor(Qt::black));
}

TEST(UndoRedo, ResetRebuildsTheTemplateAndEmptiesTheHistory) {
  FixtureResources resources;
  resources.writeImage("Star", Qt::yellow);
  // The document has one image sticker using the Star image, one label reading Title, and a
  // background whose channels are given as strings, blue at 1.
  resources.writeDocument("ResetJson1",
                          templateDocument({imageEntry(rectJson("100", "100", "200", "200"), "Star")},
                                           {labelEntry(rectJson("100", "500", "800", "100"), "Title")},
                                           R"({"_red": "0", "_green": "0", "_blue": "1"})"));
  EditorHarness harness(390, [](EditorVC& editor) {
    editor.catName = "Reset";
    editor.templateNumb = 1;
  });
  EditorVC& editor = *harness.editor;
  const auto before = harness.stickers();
  editor.selectedStickerView = before[0];
  editor.setShapeColor(Qt::red);
  testenv::drainEvents();
  editor.setBackgroundColor(Qt::green);
  testenv::drainEvents();
  editor.addText();

  // Reset comes after three changes: a tint, a background colour and an added text.
  editor.resetBtnPressed();

  const auto after = harness.stickers();
  ASSERT_EQ(after.size(), 2u);
  // Reset builds new sticker objects instead of undoing on the old ones. The rebuilt image is not
  // a template image, so the tint is gone.
  EXPECT_NE(after[0], before[0]);
  EXPECT_FALSE(EditorHarness::imageView(after[0])->image().isTemplate());
  EXPECT_EQ(EditorHarness::label(after[1])->text(), "Title");
  EXPECT_EQ(editor.backgroundImageView->layer().backgroundColor(), QColor(Qt::blue));
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  EXPECT_TRUE(editor.textOptionsContainer->isHidden());
  EXPECT_TRUE(editor.isTemplateLoaded);
  EXPECT_EQ(harness.buttons(), (Buttons{false, false, false}));
}

// For a design loaded from a thumbnail URL instead of JSON, reset clears the stickers and history
// at once and fetches the design again. It selects the new sticker and keeps the background colour
// chosen before the reset.
TEST(UndoRedo, ResetOfADownloadedDesignDownloadsItAgainAndKeepsTheChosenColour) {
  testenv::LoopbackHttpServer server;
  server.route("/design.png", pngBytes(Qt::blue));
  EditorHarness harness(390, [&](EditorVC& editor) {
    editor.isJsonTypeTemplate = false;
    editor.thumbnailUrl = server.baseUrl().toString() + "design.png";
  });
  EditorVC& editor = *harness.editor;
  ASSERT_TRUE(waitUntil([&] { return harness.stickers().size() == 1; }));
  const auto first = harness.stickers().front();
  editor.setBackgroundColor(Qt::yellow);
  testenv::drainEvents();

  editor.resetBtnPressed();
  // Right after reset the old sticker is already gone and the history is empty, before the second
  // download lands.
  EXPECT_TRUE(harness.stickers().empty());
  EXPECT_EQ(harness.buttons(), (Buttons{false, false, false}));
  ASSERT_TRUE(waitUntil([&] { return harness.stickers().size() == 1; }));
  // Two requests: the first load and the one made by reset.
  EXPECT_EQ(server.hits("/design.png"), 2);
  EXPECT_NE(harness.stickers().front(), first);
  EXPECT_EQ(editor.selectedStickerView, harness.stickers().front());
  EXPECT_EQ(editor.backgroundImageView->layer().backgroundColor(), QColor(Qt::yellow));
}

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y do what Undo and Redo do, only while those buttons are enabled
// and nothing is presented over the editor.
TEST(UndoRedo, KeyboardShortcutsPressTheEnabledUndoAndRedoButtons) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  auto press = [&](Qt::KeyboardModifiers modifiers, Qt::Key key) {
    QTest::keyClick(&harness->window, key, modifiers);
    testenv::drainEvents();
  };
  press(Qt::ControlModifier, Qt::Key_Z);  // nothing to undo: nothing happens
  editor.addText();
  const auto label = EditorHarness::label(harness->stickers().at(0));
  editor.setTextColor(Qt::red);
  testenv::drainEvents();

  struct Step {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    QColor colour;
    Buttons buttons;
  };
  // Each step presses one chord, then checks the text colour and the buttons. Starting from one
  // red change the steps are: undo, undo with nothing left, Ctrl+Shift+Z as redo, Ctrl+Y with redo
  // disabled, undo, Ctrl+Y as redo, and a bare Z that does nothing.
  const Step steps[] = {
      {Qt::ControlModifier, Qt::Key_Z, Qt::black, {false, false, true}},
      {Qt::ControlModifier, Qt::Key_Z, Qt::black, {false, false, true}},  // Undo is disabled
      {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, Qt::red, {true, true, false}},
      {Qt::ControlModifier, Qt::Key_Y, Qt::red, {true, true, false}},  // Redo is disabled
      {Qt::ControlModifier, Qt::Key_Z, Qt::black, {false, false, true}},
      {Qt::ControlModifier, Qt::Key_Y, Qt::red, {true, true, false}},
      {Qt::NoModifier, Qt::Key_Z, Qt::red, {true, true, false}},
  };
  for (const Step& step : steps) {
    press(step.modifiers, step.key);
    EXPECT_EQ(label->textColor(), step.colour);
    EXPECT_EQ(harness->buttons(), step.buttons);
  }

  // The text editor over the canvas takes the keys for itself.
  editor.openEditText();
  // Waits until the text editor is presented and has appeared, so the key press reaches it and not
  // the editor.
  ASSERT_TRUE(waitUntil(
      [&] { return editor.presentedViewController() && editor.presentedViewController()->isAppeared(); }));
  press(Qt::ControlModifier, Qt::Key_Z);
  EXPECT_EQ(label->textColor(), QColor(Qt::red));
}
