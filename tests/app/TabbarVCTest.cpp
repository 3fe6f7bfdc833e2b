/*
 * Tests how TabbarVC decides which tab may be selected, and how it is drawn. As its own delegate
 * it refuses only the controller that is last in its list: taps on that tab are ignored, and a
 * lone tab counts as last. With no tabs, or when it is not its own delegate, every selection goes
 * through. Its view and tab bar stay black-on-light under a dark desktop palette.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "app/TabbarVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using platform::ViewController;

TEST(TabbarVC, AsOwnDelegateRefusesOnlyTheLastTab) {
  platform::Window window;
  auto* tabbar = new TabbarVC;
  auto* first = new ViewController;
  auto* middle = new ViewController;
  auto* last = new ViewController;
  tabbar->setViewControllers({first, middle, last});
  // Making the tab bar its own delegate is what enables the refusal; the third test shows that
  // without it every tab is selectable.
  tabbar->setDelegate(tabbar);
  window.setRootViewController(tabbar);
  window.makeKeyAndVisible();

  QTest::mouseClick(tabbar->tabButton(2), Qt::LeftButton);
  EXPECT_EQ(tabbar->selectedIndex(), 0) << "the last tab is refused and the shown tab stays";
  QTest::mouseClick(tabbar->tabButton(1), Qt::LeftButton);
  EXPECT_EQ(tabbar->selectedIndex(), 1);
  QTest::mouseClick(tabbar->tabButton(0), Qt::LeftButton);
  EXPECT_EQ(tabbar->selectedIndex(), 0);

  // A controller outside the list is accepted, so the refusal compares against the list's last
  // element and does not reject strangers.
  ViewController stranger;
  EXPECT_TRUE(tabbar->shouldSelect(&stranger)) << "only the last element of the list is refused";
}

TEST(TabbarVC, SingleTabIsTheLastAndEmptyListAllowsAll) {
  TabbarVC tabbar;
  ViewController only;
  EXPECT_TRUE(tabbar.shouldSelect(&only)) << "without tabs nothing is refused";
  // An accepted tap on the shown tab would take its stack back to the root; a refused one leaves it.
  auto* tab = new platform::NavigationController(new ViewController);
  // Two screens on the stack make a pop back to the root visible as a drop to one.
  tab->pushViewController(new ViewController, false);
  tabbar.setViewControllers({tab});
  tabbar.setDelegate(&tabbar);
  // With one tab, that tab is the last and is refused.
  EXPECT_FALSE(tabbar.shouldSelect(tab));
  tabbar.tapTab(0);
  // Lets any queued pop to the root run before the screens are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(tab->viewControllers().size(), 2) << "the refused tap leaves the tab's screens alone";
}

TEST(TabbarVC, NotItsOwnDelegateSelectsEveryTab) {
  TabbarVC tabbar;
  tabbar.setViewControllers({new ViewController, new ViewController});
  tabbar.tapTab(1);
  EXPECT_EQ(tabbar.selectedIndex(), 1);
}

TEST(TabbarVC, DrawsLightWhateverTheDesktopPalette) {
  const QPalette saved = QApplication::palette();
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, Qt::white);
  // The dark palette is set before the tab bar is built, so black text shows the tab bar sets its
  // own colours.
  QApplication::setPalette(dark);
  TabbarVC tabbar;
  tabbar.setViewControllers({new ViewController});
  EXPECT_EQ(tabbar.view()->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(tabbar.tabBar()->palette().color(QPalette::WindowText), QColor(Qt::black));
  // Restored so later tests see the original desktop palette.
  QApplication::setPalette(saved);
}
