#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>

#include "editor/panels/EditTextVC.h"
#include "tests/editor/EditorTestSupport.h"

using namespace editortest;

namespace {

// A key as the window system delivers it: to the control with the keyboard, else to the window.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window.windowHandle(), key, modifiers);
  testenv::drainEvents();
}

// An editor with one text sticker ("Add Text"), selected by a click on it, in an active window.
struct TextOnCanvas {
  TextOnCanvas() : harness(390, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; }) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window));
    editor().addText();
    sticker = harness.stickers().at(0);
    editor().deselectAll();
    select();
  }
  EditorVC& editor() { return *harness.editor; }
  void select() {
    const QPointF centre = sticker->center() * editor().canvasHost->contentScale();
    harness.tapCanvas(centre);
  }
  platform::AlertController* alert() {
    return dynamic_cast<platform::AlertController*>(editor().presentedViewController());
  }
  EditorHarness harness;
  std::shared_ptr<QuorStickerView> sticker;
};

}  // namespace

// Delete and Backspace do what the selected sticker's delete handle does: they ask first, and only
// "Yes" removes it, which, as the handle's deletion, undo does not take back. Without a selection,
// or on a sticker whose handle does not delete, they do nothing.
TEST(EditorKeys, DeleteAndBackspaceAskAndRemoveAsTheDeleteHandleDoes) {
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Backspace");
    TextOnCanvas f;
    EditorVC& editor = f.editor();
    ASSERT_EQ(editor.selectedStickerView, f.sticker);
    editor.setTextColor(Qt::red);
    testenv::drainEvents();

    press(f.harness.window, key);
    ASSERT_NE(f.alert(), nullptr);
    EXPECT_EQ(f.alert()->alertTitle(), "Delete");
    press(f.harness.window, Qt::Key_Escape);  // "No"
    ASSERT_TRUE(waitUntil([&] { return !editor.presentedViewController(); }));
    EXPECT_EQ(f.harness.stickers().size(), 1u);
    EXPECT_EQ(editor.selectedStickerView, f.sticker);

    // The alert has no default button: Tab goes to "No", then to "Yes", which Return presses.
    press(f.harness.window, key);
    ASSERT_NE(f.alert(), nullptr);
    press(f.harness.window, Qt::Key_Return);
    EXPECT_NE(f.alert(), nullptr) << "Return alone chooses nothing";
    press(f.harness.window, Qt::Key_Tab);
    press(f.harness.window, Qt::Key_Tab);
    press(f.harness.window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return f.harness.stickers().empty(); }));
    EXPECT_EQ(editor.selectedStickerView, nullptr);

    press(f.harness.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.harness.stickers().empty()) << "undo takes back the colour, not the deletion";
    press(f.harness.window, key);
    EXPECT_EQ(editor.presentedViewController(), nullptr) << "nothing selected: nothing to delete";
  }

  TextOnCanvas f;
  f.sticker->preventsDeleting = true;
  press(f.harness.window, Qt::Key_Delete);
  EXPECT_EQ(f.editor().presentedViewController(), nullptr);
}

// The arrow keys move the selected sticker as the nudge pad does, a point a press, ten with Shift,
// keeping its rotation; like the pad's moves they are not undone. Escape then deselects it.
TEST(EditorKeys, ArrowsNudgeTheSelectedStickerAsThePadDoesAndEscapeDeselects) {
  TextOnCanvas f;
  EditorVC& editor = f.editor();
  editor.edits.setTransform(QTransform().rotate(30), f.sticker);
  testenv::drainEvents();
  const QTransform rotated = f.sticker->transform();
  const auto buttons = f.harness.buttons();

  // The pad's move and the key side by side on the same sticker.
  const QPointF start = f.sticker->center();
  editor.moveRight();
  const QPointF byThePad = f.sticker->center() - start;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPointF moved;
  } steps[] = {{Qt::Key_Right, Qt::NoModifier, {1, 0}},     {Qt::Key_Left, Qt::NoModifier, {-1, 0}},
               {Qt::Key_Up, Qt::NoModifier, {0, -1}},       {Qt::Key_Down, Qt::NoModifier, {0, 1}},
               {Qt::Key_Right, Qt::ShiftModifier, {10, 0}}, {Qt::Key_Up, Qt::ShiftModifier, {0, -10}},
               {Qt::Key_Left, Qt::ShiftModifier, {-10, 0}}, {Qt::Key_Down, Qt::ShiftModifier, {0, 10}}};
  EXPECT_EQ(byThePad, QPointF(1, 0));
  for (const auto& step : steps) {
    const QPointF before = f.sticker->center();
    press(f.harness.window, step.key, step.modifiers);
    const QPointF moved = f.sticker->center() - before;
    EXPECT_NEAR(moved.x(), step.moved.x(), 1e-9) << "key " << step.key << " " << step.modifiers;
    EXPECT_NEAR(moved.y(), step.moved.y(), 1e-9) << "key " << step.key << " " << step.modifiers;
  }
  EXPECT_EQ(f.sticker->transform(), rotated);
  EXPECT_EQ(f.harness.buttons(), buttons);
  const QPointF end = f.sticker->center();
  press(f.harness.window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(f.sticker->center(), end) << "undo takes back the rotation, not the moves";

  press(f.harness.window, Qt::Key_Escape);
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  EXPECT_TRUE(editor.textOptionsContainer->isHidden());
  press(f.harness.window, Qt::Key_Right);
  EXPECT_EQ(f.sticker->center(), end) << "nothing selected: the arrows move nothing";
}

// Escape with nothing selected, Alt+Left and the mouse's back button leave the editor as its back
// button does.
TEST(EditorKeys, BackKeysLeaveTheEditorWhenNothingIsSelected) {
  registerEditorScreens();
  const std::pair<const char*, std::function<void(platform::Window&)>> backs[] = {
      {"Escape", [](platform::Window& w) { press(w, Qt::Key_Escape); }},
      {"Alt+Left", [](platform::Window& w) { press(w, Qt::Key_Left, Qt::AltModifier); }},
      {"mouse back button",
       [](platform::Window& w) {
         QTest::mouseClick(w.windowHandle(), Qt::BackButton, Qt::NoModifier, QPoint(100, 300));
       }},
  };
  for (const auto& [name, back] : backs) {
    platform::Window window;
    auto* root = new platform::ViewController;
    auto* navigation = new platform::NavigationController(root);
    window.setRootViewController(navigation);
    window.resize(390, 900);
    window.makeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPointer<EditorVC> editor = new EditorVC;
    editor->catName = "NoSuchCategory";
    navigation->pushViewController(editor, false);
    ASSERT_TRUE(waitUntil([&] { return editor->isAppeared(); }));
    editor->addText();
    testenv::drainEvents();
    if (std::string(name) == "Escape") {
      back(window);
      EXPECT_EQ(navigation->topViewController(), editor.data()) << "the first Escape deselects";
      EXPECT_EQ(editor->selectedStickerView, nullptr);
    }
    back(window);
    EXPECT_TRUE(waitUntil([&] { return navigation->topViewController() == root; })) << name;
  }
}

// The text editor has the keyboard as soon as it is presented, with the caret after the text.
TEST(EditorKeys, TypingRightAfterOpeningTheTextEditorGoesOnFromTheText) {
  TextOnCanvas f;
  EditorHarness::label(f.sticker)->setText("Old");
  f.editor().openEditText();
  auto* editText = dynamic_cast<EditTextVC*>(f.editor().presentedViewController());
  ASSERT_NE(editText, nullptr);
  for (char c : std::string("New")) QTest::keyClick(f.harness.window.windowHandle(), c);
  EXPECT_EQ(editText->textView->text(), "OldNew");
  EXPECT_TRUE(editText->textView->isFirstResponder());
  ASSERT_TRUE(waitUntil([&] { return editText->isAppeared(); }));
  EXPECT_EQ(QApplication::focusWidget(), editText->textView->editor());
  editText->saveBtnPressed();
  ASSERT_TRUE(waitUntil([&] { return !f.editor().presentedViewController(); }));
  EXPECT_EQ(EditorHarness::label(f.sticker)->text(), "OldNew");
}
