/*
 * Walks the configured app through its font screens, then into the editor. It opens the monograms
 * tab (index 4) and the fonts tab (index 3), waiting on `thumbnailsShown` each time. It then taps
 * Pacifico-Regular in the first category at the row `rowOf` finds, and checks the preview screen
 * and the console line that says the font was registered. Only after that does it open an editor
 * from home and pick the family in the text panel. That order matters: the editor is opened after
 * the download, so its font list is checked against a system that now has the font.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "common/AssetBaseURL.h"
#include "editor/CustomLabel.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "editor/panels/TextOptionsVC.h"
#include "fonts/FontsVC.h"
#include "fonts/FontsVCCVCell.h"
#include "fonts/MonogramFontVC.h"
#include "fonts/ShareFontVC.h"
#include "platform/core/Console.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace {

// Every visible font cell shows its thumbnail.
bool thumbnailsShown(FontCatalogueVC* screen) {
  // Lays the cells out before reading them. An empty list counts as not shown, so a wait on this
  // keeps polling and cannot pass with no cells on screen.
  screen->collectionView->layoutIfNeeded();
  const auto cells = screen->collectionView->visibleCells();
  if (cells.isEmpty()) return false;
  for (platform::CollectionViewCell* cell : cells)
    if (static_cast<FontsVCCVCell*>(cell)->thunbnailImage->image().isNull()) return false;
  return true;
}

// Returns the index of the first font in the category whose name matches, or -1 if none does. If
// Pacifico-Regular is the third entry, the result is 2, and that index is tapped as the item.
int rowOf(const FontsCateegory& category, const std::string& fontName) {
  for (std::size_t i = 0; i < category.fontList.size(); ++i)
    if (category.fontList[i].fontName == fontName) return int(i);
  return -1;
}

}  // namespace

// On the sample tree, as a user goes: the font tabs list their fonts with thumbnails; tapping a
// font the system does not have downloads and registers it and previews the sample in it; an
// editor opened afterwards offers the new family in its text panel and sets a text in it.
TEST(FontFlow, DownloadedFontIsPreviewedInItselfAndOfferedByTheNextEditor) {
  // Collects console output from here on, so the registration line written during the tap can be
  // checked after it.
  platform::Console::Capture console;
  AppDelegate delegate;
  TabbarVC* tabbar = apptest::launchConfigured(delegate);
  ASSERT_NE(tabbar, nullptr);

  tabbar->setSelectedIndex(4);
  platform::NavigationController* monogramNav = apptest::tab(tabbar, 4);
  auto* monograms = apptest::waitForTop<MonogramFontVC>(monogramNav);
  ASSERT_NE(monograms, nullptr);
  EXPECT_TRUE(testenv::waitUntil([&] { return thumbnailsShown(monograms); }));
  testenv::saveScreen(delegate.window(), "app-monograms-tab");

  tabbar->setSelectedIndex(3);
  platform::NavigationController* fontsNav = apptest::tab(tabbar, 3);
  auto* fonts = apptest::waitForTop<FontsVC>(fontsNav);
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->navigationItem()->leftBarButtonItems().size(), 1) << "the menu button";
  ASSERT_TRUE(testenv::waitUntil([&] { return thumbnailsShown(fonts); }));
  testenv::saveScreen(delegate.window(), "app-fonts-tab");

  const QString family = QStringLiteral("Pacifico");
  // The family must be unknown to the font database beforehand, or a font the system already has
  // could not be told apart from a downloaded one.
  ASSERT_FALSE(QFontDatabase::families().contains(family)) << "the sample font must be new to the system";
  // Looks the row up by name in category 0, so the tap does not depend on the order of the sample
  // list.
  const int row = rowOf(fonts->fontData.at(0), "Pacifico-Regular");
  ASSERT_GE(row, 0);
  fonts->collectionView->tapItem(platform::IndexPath::forItem(row));
  ShareFontVC* preview = apptest::waitForTop<ShareFontVC>(fontsNav);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(console.contains("Font Pacifico-Regular registered successfully."));
  EXPECT_EQ(preview->title(), "Pacifico");
  EXPECT_EQ(preview->textView->font().family(), family);
  testenv::saveScreen(delegate.window(), "app-font-preview");

  tabbar->setSelectedIndex(0);
  platform::NavigationController* homeNav = apptest::tab(tabbar, 0);
  // QList::value gives nullptr when the stack is empty, and dynamic_cast passes nullptr through,
  // so either case fails the assert below.
  auto* home = dynamic_cast<HomeVC*>(homeNav->viewControllers().value(0));
  ASSERT_NE(home, nullptr);
  home->editTemplate(QStringLiteral("Logos"), QStringLiteral("Badges"), 1);
  EditorVC* editor = apptest::waitForTop<EditorVC>(homeNav);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->textOptionsVC);
  // indexOf gives -1 when the family is missing. The same index is then tapped in textFontCV, so
  // the panel's list and its collection view must be in the same order.
  const int offered = int(editor->textOptionsVC->arrayOfFonts.indexOf(family));
  ASSERT_GE(offered, 0) << "the text panel offers the downloaded family";
  // Adds a text sticker and makes it the selected one. The font tap below applies to that sticker.
  editor->addText();
  ASSERT_TRUE(editor->selectedStickerView);
  editor->textOptionsVC->textFontCV->tapItem(platform::IndexPath::forItem(offered));
  // Yields null if the selected sticker's content is not a CustomLabel, which the assert catches.
  auto label = std::dynamic_pointer_cast<CustomLabel>(editor->selectedStickerView->contentView());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->font().family(), family);
}
