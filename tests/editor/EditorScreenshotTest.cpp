#include <gtest/gtest.h>

#include "common/BundledFonts.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;

// The editor on a bundled logo template, its title text selected, as a user sees it.
TEST(EditorScreenshot, BundledTemplateWithASelectedText) {
  registerBundledFonts();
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
  endTurn();
  testenv::saveScreen(&harness.window, "editor");
}
