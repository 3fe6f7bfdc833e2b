#include <gtest/gtest.h>

#include "platform/ui/FontRegistry.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;

// The editor on a bundled logo template, its title text selected, shown whole in a phone-sized
// window.
TEST(EditorScreenshot, BundledTemplateWithASelectedText) {
  platform::FontRegistry::registerBundledFonts();
  EditorHarness harness(390, [](EditorVC& editor) {
    editor.catName = "Badges";
    editor.templateNumb = 1;
  });
  EditorVC& editor = *harness.editor;
  ASSERT_TRUE(editor.isTemplateLoaded);
  const auto stickers = harness.stickers();
  ASSERT_FALSE(stickers.empty());
  std::shared_ptr<QuorStickerView> text;
  for (const auto& sticker : stickers)
    if (EditorHarness::label(sticker) && (!text || sticker->bounds().width() > text->bounds().width()))
      text = sticker;
  ASSERT_TRUE(text);
  harness.tapCanvas(text->center());
  ASSERT_EQ(editor.selectedStickerView, text);
  harness.window.resize(390, 844);
  testenv::drainEvents();
  testenv::saveScreen(&harness.window, "editor");
  EXPECT_TRUE(testenv::shownWhole(editor.view()));
}

// The text editor presented over the editor by a double tap on a text, shown whole.
TEST(EditorScreenshot, TextEditorOverTheCanvas) {
  EditorHarness harness(390, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
  harness.window.resize(390, 844);
  testenv::drainEvents();
  harness.editor->addText();
  harness.doubleTapCanvas(harness.stickers().at(0)->center());
  ASSERT_NE(harness.editor->presentedViewController(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return harness.editor->presentedViewController()->isAppeared(); }));
  testenv::saveScreen(&harness.window, "editor_edit_text");
  EXPECT_TRUE(testenv::shownWhole(harness.editor->presentedViewController()->view()));
}
