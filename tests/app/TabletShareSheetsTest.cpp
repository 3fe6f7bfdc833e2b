// On a tablet the app's share sheets are popovers by their anchors, as a user meets them: the font
// preview's (by its sample panel), the export screen's PDF (by the screen's view) and "Share App"
// (by its row in the settings menu). Each points at its anchor and keeps clear of the navigation
// bar above it.
#include <gtest/gtest.h>

#include <QTest>

#include "app/AppDelegate.h"
#include "app/SettingsVC.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "export/ExportVC.h"
#include "fonts/FontsVC.h"
#include "fonts/ShareFontVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace {

// The widget's rectangle in its top-level window's coordinates; mapping the origin adds up the
// offsets of all its parents.
QRect inWindow(const QWidget* widget) {
  return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The sheet `screen` presents once it is on screen; null when none comes.
platform::ActivityViewController* presentedSheet(platform::ViewController* screen) {
  // On timeout the last cast result is returned, which may be a sheet that has not finished
  // appearing, or null.
  platform::ActivityViewController* sheet = nullptr;
  testenv::waitUntil([&] {
    sheet = qobject_cast<platform::ActivityViewController*>(screen->presentedViewController());
    return sheet && sheet->isAppeared();
  });
  return sheet;
}

// `sheet` lies in its window below `bar`, and its arrow points from it at `anchor`.
void expectPopoverBy(platform::ActivityViewController* sheet, const QWidget* anchor,
                     const platform::NavigationBar* bar, const QString& name) {
  ASSERT_NE(sheet, nullptr) << name.toStdString();
  // The sheet's panel, not its full view, is what must sit inside the window and below the bar.
  const QRect frame = inWindow(sheet->sheet());
  const QWidget* arrowView = sheet->view()->findChild<QWidget*>("ShareSheetArrow");
  ASSERT_TRUE(arrowView && arrowView->isVisible()) << name.toStdString();
  const QRect arrow = inWindow(arrowView);
  EXPECT_TRUE(sheet->view()->window()->rect().contains(frame)) << name.toStdString();
  // Strictly below: the panel's top row must lie under the bar's bottom pixel row.
  EXPECT_GT(frame.top(), inWindow(bar).bottom()) << name.toStdString() << ": clear of the navigation bar";
  // Growing by one pixel counts edges that only touch as meeting. Without it, a panel ending at
  // row 500 and an arrow starting at row 501 would not intersect.
  EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).intersects(arrow)) << name.toStdString();
  EXPECT_TRUE(inWindow(anchor).adjusted(-1, -1, 1, 1).intersects(arrow))
      << name.toStdString() << ": the arrow reaches the anchor";
  testenv::saveScreen(sheet->view()->window(), name);
  sheet->cancel();
  // Waits through a guarded pointer, since the cancelled sheet may be deleted while it is waited
  // on.
  testenv::waitUntil([sheet = QPointer<platform::ActivityViewController>(sheet)] {
    return sheet.isNull() || !sheet->isAppeared();
  });
}

}  // namespace

TEST(TabletShareSheets, StandByTheirAnchorsClearOfTheNavigationBar) {
  // The tablet idiom is forced, and the saved window frame is cleared so an earlier run's geometry
  // does not size this window. Both are undone at the end.
  platform::DeviceIdiom::setForced(platform::UserInterfaceIdiom::Pad);
  platform::UserDefaults::standard().removeObject(QStringLiteral("WindowFrame Main"));
  sharing_test::LauncherScope launcher;
  AppDelegate delegate;
  TabbarVC* tabbar = apptest::launchConfigured(delegate);
  ASSERT_NE(tabbar, nullptr);
  const auto navigation = [tabbar](int index) { return apptest::tab(tabbar, index); };

  // The font preview's share button.
  tabbar->setSelectedIndex(3);
  auto* fonts = apptest::waitForTop<FontsVC>(navigation(3));
  ASSERT_NE(fonts, nullptr);
  ASSERT_TRUE(testenv::waitUntil(
      [fonts] { return !fonts->fontData.empty() && !fonts->fontData[0].fontList.empty(); }));
  fonts->collectionView->tapItem(platform::IndexPath::forItem(0));
  auto* preview = apptest::waitForTop<ShareFontVC>(navigation(3));
  ASSERT_NE(preview, nullptr);
  // The handler is called directly with no sender, as a tap on the share button would call it.
  preview->shareBtnPressed(nullptr);
  expectPopoverBy(presentedSheet(preview), preview->parentTextView, navigation(3)->navigationBar(),
                  "app-tablet-share-font");

  // The export screen's PDF.
  tabbar->setSelectedIndex(0);
  auto* home = dynamic_cast<HomeVC*>(navigation(0)->topViewController());
  ASSERT_NE(home, nullptr);
  home->editTemplate(QStringLiteral("Logos"), QStringLiteral("Badges"), 1);
  auto* editor = apptest::waitForTop<EditorVC>(navigation(0));
  ASSERT_NE(editor, nullptr);
  // The export screen is opened only once the template has loaded.
  ASSERT_TRUE(testenv::waitUntil([editor] { return editor->isTemplateLoaded; }));
  editor->openExport();
  auto* exportScreen = apptest::waitForTop<ExportVC>(navigation(0));
  ASSERT_NE(exportScreen, nullptr);
  // A review prompt, if one came up, is declined before the export screen shares.
  if (platform::ReviewPrompt* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();
  // PDF is selected so that the share path under test is the PDF one.
  exportScreen->formatType = FormatType::PDF;
  exportScreen->handleShareViewTap();
  expectPopoverBy(presentedSheet(exportScreen), exportScreen->view(), navigation(0)->navigationBar(),
                  "app-tablet-share-pdf");
  // Backs out to the home screen, checking each step, so its menu button can be used next.
  exportScreen->leftBtnPressed();
  ASSERT_EQ(apptest::waitForTop<EditorVC>(navigation(0)), editor);
  editor->backBtnPressed();
  ASSERT_EQ(apptest::waitForTop<HomeVC>(navigation(0)), home);

  // "Share App" in the settings menu.
  home->leftBtnPressed();
  platform::SideMenuController* menu = nullptr;
  ASSERT_TRUE(testenv::waitUntil([&] {
    menu = qobject_cast<platform::SideMenuController*>(home->presentedViewController());
    return menu && menu->isAppeared();
  }));
  auto* settings = dynamic_cast<SettingsVC*>(menu->menuNavigationController()->topViewController());
  ASSERT_NE(settings, nullptr);
  settings->tableView->collectionView()->tapItem(platform::IndexPath::forRow(2));
  // The anchor is the tapped row's cell, not the table.
  expectPopoverBy(presentedSheet(settings), settings->tableView->cellForRow(platform::IndexPath::forRow(2)),
                  menu->menuNavigationController()->navigationBar(), "app-tablet-share-app");
  // Closes the menu without animation before the forced idiom is reset.
  home->dismiss(false);

  platform::UserDefaults::standard().removeObject(QStringLiteral("WindowFrame Main"));
  platform::DeviceIdiom::setForced(std::nullopt);
}
