#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "export/ExportVC.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

// What a user does on a first start: open a logo design from the home screen, add a text, export
// it as PNG and save it to the pictures folder. Each screen is reached the way the app reaches it.
TEST(DesignFlow, OpenALogoAddTextAndSaveItAsPngToThePictures) {
  AppDelegate delegate;
  TabbarVC* tabbar = apptest::launchConfigured(delegate);
  ASSERT_NE(tabbar, nullptr);
  HomeVC* home = apptest::home(tabbar);
  ASSERT_NE(home, nullptr);
  platform::NavigationController* nav = home->navigationController();

  home->editTemplate(QStringLiteral("Logos"), QStringLiteral("Badges"), 1);
  EditorVC* editor = apptest::waitForTop<EditorVC>(nav);
  ASSERT_NE(editor, nullptr) << "the design did not open in the editor";
  ASSERT_TRUE(testenv::waitUntil([editor] { return editor->isTemplateLoaded; }));
  const qsizetype stickersBefore = static_cast<qsizetype>(editor->mainView->subviews().size());
  ASSERT_GT(stickersBefore, 1) << "the template built no stickers";

  editor->addText();
  EXPECT_EQ(static_cast<qsizetype>(editor->mainView->subviews().size()), stickersBefore + 1);
  ASSERT_TRUE(editor->selectedStickerView);

  editor->openExport();
  ExportVC* exportScreen = apptest::waitForTop<ExportVC>(nav);
  ASSERT_NE(exportScreen, nullptr) << "export did not open";
  EXPECT_FALSE(editor->selectedStickerView) << "export starts with nothing selected";
  if (platform::ReviewPrompt* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();

  const QString saved = apptest::saveAsPNGToPictures(
      exportScreen, [&] { testenv::saveScreen(delegate.window(), "flow-export-saved"); });
  ASSERT_FALSE(saved.isEmpty()) << "no PNG saved into the pictures folder";
  const QImage image(saved);
  ASSERT_FALSE(image.isNull());
  ASSERT_LE(delegate.window()->devicePixelRatioF(), 3.0) << "a desktop monitor, at a pixel ratio of 1 or 2";
  const qreal side = editor->mainView->bounds().width() * 3;  // the phones' scale, for print
  EXPECT_EQ(image.size(), QSize(qRound(side), qRound(side)));
}
