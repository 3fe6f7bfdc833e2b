/*
 * Launches the app through AppDelegate and checks the shell it builds: a visible key window whose
 * root is a tab bar of five navigation stacks, each with its catalogue screen on top, the screen
 * of a tab loading only once that tab is shown, and a second setupRootWindow() destroying the
 * earlier window. The second test checks the saved frame: a first start takes
 * AppDelegate::windowSize() as far as the screen has room for it, and a window resized and closed
 * comes back at that geometry on the next setup. The defaults entry "WindowFrame Main" is removed
 * before and after, so no run inherits a frame saved by another.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/NavigationVC.h"
#include "app/TabbarVC.h"
#include "catalogue/CutDesignsVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "fonts/FontsVC.h"
#include "fonts/MonogramFontVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Storyboard.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"

TEST(AppShell, LaunchShowsTheTabBarWithEveryCatalogueTab) {
  // The light appearance is applied before launch, so the screens and the saved screenshots are
  // drawn in it.
  platform::Appearance::applyLight();
  AppDelegate delegate;
  ASSERT_TRUE(delegate.application(QVariantMap()));
  platform::Window* window = delegate.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(platform::Window::keyWindow(), window);
  for (const char* scene : {"TabbarVC", "EditorVC", "EditTextVC", "ShapesVC", "ExportVC"})
    EXPECT_TRUE(platform::Storyboard::main().contains(scene)) << scene << " is registered at launch";

  auto* tabbar = dynamic_cast<TabbarVC*>(window->rootViewController());
  ASSERT_NE(tabbar, nullptr);
  EXPECT_EQ(tabbar->delegate(), nullptr) << "every tab must stay reachable";
  const QList<platform::ViewController*> tabs = tabbar->viewControllers();
  ASSERT_EQ(tabs.size(), 5);
  // The order of the titles is the order of the tabs, and the checks below expect the same order:
  // index 0 home, 1 cut designs, 2 backgrounds, 3 fonts, 4 monograms.
  const QStringList titles = {"Home", "Cut Designs", "Backgrounds", "Fonts", "Monograms"};
  for (int i = 0; i < tabs.size(); ++i) {
    auto* nav = dynamic_cast<NavigationVC*>(tabs[i]);
    ASSERT_NE(nav, nullptr) << i;
    EXPECT_EQ(tabbar->tabButton(i)->text(), titles[i]);
    EXPECT_FALSE(tabbar->tabButton(i)->icon().isNull()) << i;
  }
  EXPECT_NE(dynamic_cast<HomeVC*>(static_cast<platform::NavigationController*>(tabs[0])->topViewController()),
            nullptr);
  EXPECT_NE(
      dynamic_cast<CutDesignsVC*>(static_cast<platform::NavigationController*>(tabs[1])->topViewController()),
      nullptr);
  EXPECT_NE(dynamic_cast<SublimationBackgroundsVC*>(
                static_cast<platform::NavigationController*>(tabs[2])->topViewController()),
            nullptr);
  EXPECT_NE(
      dynamic_cast<FontsVC*>(static_cast<platform::NavigationController*>(tabs[3])->topViewController()),
      nullptr);
  EXPECT_NE(dynamic_cast<MonogramFontVC*>(
                static_cast<platform::NavigationController*>(tabs[4])->topViewController()),
            nullptr);

  EXPECT_TRUE(tabbar->tabBar()->isVisible());
  EXPECT_TRUE(static_cast<platform::NavigationController*>(tabs[0])->topViewController()->isAppeared());
  testenv::saveScreen(window, "app-shell");

  // A tab's screen loads when its tab is first shown, not at launch.
  platform::ViewController* monograms =
      static_cast<platform::NavigationController*>(tabs[4])->topViewController();
  EXPECT_FALSE(monograms->isViewLoaded());

  // The last tab is reachable by a tap, since the tab bar is not its own delegate.
  QTest::mouseClick(tabbar->tabButton(4), Qt::LeftButton);
  EXPECT_EQ(tabbar->selectedIndex(), 4);
  EXPECT_TRUE(monograms->isAppeared());
  testenv::saveScreen(window, "app-shell-monograms");

  // Setting up the window again releases the earlier one.
  QPointer<platform::Window> earlier = window;
  delegate.setupRootWindow();
  EXPECT_TRUE(earlier.isNull());
  EXPECT_NE(delegate.window(), nullptr);
}

TEST(AppShell, WindowReopensAtTheSizeAndPlaceItHadWhenTheAppClosed) {
  platform::UserDefaults::standard().removeObject(QStringLiteral("WindowFrame Main"));
  AppDelegate delegate;
  ASSERT_TRUE(delegate.application(QVariantMap()));
  const QRect available = delegate.window()->screen()->availableGeometry();
  const QMargins border = apptest::frameBorder(delegate.window());
  // The room is the available area less the window manager's frame. For example, with an available
  // area of 1920x1040 and a border of 1, 30, 1, 1 the room is 1918x1009: a 390x844 size stays as
  // it is, while a height of 1200 would be cut to 1009.
  EXPECT_EQ(delegate.window()->size(), AppDelegate::windowSize().boundedTo(available.size().shrunkBy(border)))
      << "a first start takes the idiom's size, as far as the screen has room for it with its frame";
  // An offset and size unlike the first-start frame, so a restore that fell back to the defaults
  // would not match.
  const QRect resized(available.topLeft() + QPoint(30, 20), QSize(480, 700));
  delegate.window()->setGeometry(resized);
  // Closing the window saves its frame under the autosave name.
  delegate.window()->close();
  delegate.setupRootWindow();  // as the next start does
  // The frame is restored and fitted when the window is shown, so the geometry is compared only
  // once the new window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(delegate.window()));
  EXPECT_EQ(delegate.window()->geometry(), resized);
  platform::UserDefaults::standard().removeObject(QStringLiteral("WindowFrame Main"));
}
