/*
 * Tests the text editor that the canvas presents for a text sticker, covering saving typed text,
 * refitting the font, cancelling, and deleting the sticker through its confirmation alert. Each
 * test starts from the TextEditing fixture: an editor on a 390-point canvas whose category names
 * no document, one added text sticker, and its label set to "Old" with a fitted font. openAndType
 * presents the editor and waits until it has appeared. It checks that the editor starts from
 * "Old", replaces the text and returns the editor, or returns null when something else was
 * presented.
 */
#include <gtest/gtest.h>

#include "editor/panels/EditTextVC.h"
#include "platform/core/Console.h"
#include "tests/editor/EditorTestSupport.h"

using namespace editortest;

namespace {

struct TextEditing : ::testing::Test {
  void SetUp() override {
    // A category that names no document leaves the canvas empty, so the sticker added next is the
    // only one and stickers().at(0) is it.
    harness =
        std::make_unique<EditorHarness>(390, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
    harness->editor->addText();
    sticker = harness->stickers().at(0);
    label = EditorHarness::label(sticker);
    label->setText("Old");
    // Fitting the font to the one-line "Old" gives the size that
    // SavedTextRefitsTheFontSoBothLinesFit later expects to shrink.
    label->fitFontToFrame();
  }

  // Opens the text editor as a double tap does and types `text` over the old one.
  EditTextVC* openAndType(const QString& text) {
    harness->editor->openEditText();
    auto* editText = dynamic_cast<EditTextVC*>(harness->editor->presentedViewController());
    // Returning null instead of asserting lets each test stop at its own ASSERT_NE, since a fatal
    // assertion cannot leave a helper that returns a value.
    if (!editText) return nullptr;
    waitUntil([&] { return editText->isAppeared(); });
    EXPECT_EQ(editText->textView->text(), "Old");
    editText->textView->setText(text);
    return editText;
  }

  std::unique_ptr<EditorHarness> harness;
  std::shared_ptr<QuorStickerView> sticker;
  std::shared_ptr<CustomLabel> label;
};

}  // namespace

TEST_F(TextEditing, SaveKeepsTheTextAsTypedUnlessItIsOnlySpacesAndTabs) {
  // A text is refused when it is empty or made only of spaces and tabs, and the label then keeps
  // "Old". Blanks around a word, and line breaks, are kept as typed.
  const std::vector<std::pair<QString, QString>> cases = {
      {"  Hello  ", "  Hello  "},  // blanks around a word stay
      {"   ", "Old"},              // refused
      {" \t ", "Old"},             // refused
      {"", "Old"},                 // refused
      {"\n", "\n"},                // a line break is no blank
      {"Two\nLines", "Two\nLines"},
  };
  for (const auto& [typed, expected] : cases) {
    // The reset is needed because an accepted case changes the label, and openAndType expects the
    // editor to open on "Old".
    label->setText("Old");
    EditTextVC* editText = openAndType(typed);
    ASSERT_NE(editText, nullptr);
    editText->saveBtnPressed();
    // The label is read only after the editor is dismissed, so each case sees the result of its
    // own save.
    ASSERT_TRUE(waitUntil([&] { return harness->editor->presentedViewController() == nullptr; }));
    EXPECT_EQ(label->text(), expected) << "typed \"" << typed.toStdString() << "\"";
  }
}

TEST_F(TextEditing, SavedTextRefitsTheFontSoBothLinesFit) {
  const qreal oneLineSize = label->font().pointSizeF();
  EditTextVC* editText = openAndType("Old\nOld");
  ASSERT_NE(editText, nullptr);
  editText->saveBtnPressed();
  EXPECT_EQ(label->text(), "Old\nOld");
  EXPECT_LT(label->font().pointSizeF(), oneLineSize);
  // An almost unbounded rectangle gives the height the two lines need unconstrained, and that
  // height must fit inside the label's own bounds.
  const QRectF needed = label->textRectForBounds(QRectF(0, 0, 1e6, 1e6), 0);
  EXPECT_LE(needed.height(), label->bounds().height());
}

TEST_F(TextEditing, CancelAndAMissingDelegateLeaveTheLabelAlone) {
  EditTextVC* editText = openAndType("New");
  ASSERT_NE(editText, nullptr);
  editText->cancelBtnPressed();
  ASSERT_TRUE(waitUntil([&] { return harness->editor->presentedViewController() == nullptr; }));
  EXPECT_EQ(label->text(), "Old");

  editText = openAndType("New");
  ASSERT_NE(editText, nullptr);
  // With no delegate, saving still dismisses the editor but hands the text to no one, so the label
  // stays "Old".
  editText->delegate = nullptr;
  editText->saveBtnPressed();
  ASSERT_TRUE(waitUntil([&] { return harness->editor->presentedViewController() == nullptr; }));
  EXPECT_EQ(label->text(), "Old");
}

TEST_F(TextEditing, DeletionAsksFirstAndOnlyYesRemovesTheSelectedSticker) {
  EditorVC& editor = *harness->editor;
  // A colour change before the buttons are recorded gives the editor something to undo. The final
  // comparison then shows that deleting leaves the toolbar buttons as they were.
  editor.setTextColor(Qt::red);
  testenv::drainEvents();
  const auto buttons = harness->buttons();

  // The delete handle reports the tap; the editor asks.
  editor.stickerViewDeleteButtonTap(sticker.get());
  auto* alert = dynamic_cast<platform::AlertController*>(editor.presentedViewController());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->alertTitle(), "Delete");
  EXPECT_EQ(alert->message(), "Are you sure you want to delete?");
  ASSERT_EQ(alert->actions().size(), 2);
  EXPECT_EQ(alert->actions()[0].title(), "Yes");
  EXPECT_EQ(alert->actions()[0].style(), platform::AlertAction::Style::Default);
  EXPECT_EQ(alert->actions()[1].title(), "No");
  EXPECT_EQ(alert->actions()[1].style(), platform::AlertAction::Style::Cancel);

  {
    // The capture only collects console output inside this block. "No" only logs a line, so the
    // test waits for that line.
    platform::Console::Capture console;
    alert->triggerAction("No");
    ASSERT_TRUE(waitUntil([&] { return console.contains("Handle Cancel Logic here"); }));
  }
  EXPECT_EQ(harness->stickers().size(), 1u);
  EXPECT_EQ(editor.selectedStickerView, sticker);
  EXPECT_FALSE(editor.textOptionsContainer->isHidden());

  // The first alert must be gone before the second delete tap can present a new one.
  ASSERT_TRUE(waitUntil([&] { return editor.presentedViewController() == nullptr; }));
  editor.stickerViewDeleteButtonTap(sticker.get());
  alert = dynamic_cast<platform::AlertController*>(editor.presentedViewController());
  ASSERT_NE(alert, nullptr);
  alert->triggerAction("Yes");
  ASSERT_TRUE(waitUntil([&] { return harness->stickers().empty(); }));
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  EXPECT_TRUE(editor.textOptionsContainer->isHidden());
  EXPECT_EQ(harness->buttons(), buttons);
}
