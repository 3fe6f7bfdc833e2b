/*
 * Shows a tab bar controller of three recording screens in a window and clicks its tab buttons,
 * checking the selection, the buttons' checked state and the life-cycle calls the screens log. A
 * delegate may refuse a click but is not asked when code sets the selection, and one destroyed
 * before a click is not asked at all. Clicking the shown tab returns a navigation stack to its
 * root.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ContainersRecorder.h"
#include "tests/support/Wait.h"

using namespace platform;
using containers_test::RecordingVC;

namespace {

// Refuses one screen and records what it was asked.
struct RefusingDelegate : QObject, TabBarControllerDelegate {
  ViewController* refused = nullptr;
  // Every screen asked about, in order, so a test can show that selecting from code skips the
  // delegate.
  QList<ViewController*> asked;
  bool shouldSelect(TabBarController*, ViewController* vc) override {
    asked.append(vc);
    return vc != refused;
  }
};

struct ShownTabs {
  QStringList log;
  Window window;
  TabBarController* tabs = new TabBarController;
  RecordingVC* a = new RecordingVC("A", &log);
  RecordingVC* b = new RecordingVC("B", &log);
  RecordingVC* c = new RecordingVC("C", &log);

  ShownTabs() {
    a->setTabBarItem({"First", {}});
    tabs->setViewControllers({a, b, c});
    window.resize(390, 700);
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    // Setup loads and shows A, so clearing leaves only the calls a test itself causes.
    log.clear();
  }
  void tap(int index) { QTest::mouseClick(tabs->tabButton(index), Qt::LeftButton); }
};

}  // namespace

TEST(ContainersTabBar, TapSelectsTabAndSwitchesAppearance) {
  ShownTabs s;
  EXPECT_EQ(s.tabs->selectedIndex(), 0);
  EXPECT_EQ(s.tabs->tabButton(0)->text(), "First");
  EXPECT_EQ(s.tabs->tabButton(1)->text(), "B") << "without a tab item the title names the tab";
  s.tap(2);
  EXPECT_EQ(s.tabs->selectedViewController(), s.c);
  EXPECT_TRUE(s.tabs->tabButton(2)->isChecked());
  EXPECT_FALSE(s.tabs->tabButton(0)->isChecked());
  // C's view loads only on its first selection, between A being told it will disappear and C being
  // told it will appear; A finishes disappearing before C finishes appearing.
  EXPECT_EQ(s.log,
            QStringList({"A.willDisappear", "C.didLoad", "C.willAppear", "A.didDisappear", "C.didAppear"}));
  EXPECT_TRUE(s.c->view()->isVisible());
  EXPECT_FALSE(s.a->view()->isVisible());
}

TEST(ContainersTabBar, DelegateMayRefuseATap) {
  ShownTabs s;
  RefusingDelegate delegate;
  delegate.refused = s.c;
  s.tabs->setDelegate(&delegate);
  s.tap(2);
  EXPECT_EQ(s.tabs->selectedIndex(), 0);
  EXPECT_FALSE(s.tabs->tabButton(2)->isChecked()) << "a refused tab does not look selected";
  EXPECT_TRUE(s.tabs->tabButton(0)->isChecked());
  EXPECT_TRUE(s.log.isEmpty());
  s.tap(1);
  EXPECT_EQ(s.tabs->selectedIndex(), 1);
  EXPECT_EQ(delegate.asked, QList<ViewController*>({s.c, s.b}));

  s.tabs->setSelectedIndex(2);  // code selects without asking
  EXPECT_EQ(s.tabs->selectedIndex(), 2);
  EXPECT_EQ(delegate.asked.size(), 2);
}

TEST(ContainersTabBar, DestroyedDelegateIsNotAsked) {
  ShownTabs s;
  {
    RefusingDelegate delegate;
    // b is refused, so reaching index 1 shows the destroyed delegate was never asked.
    delegate.refused = s.b;
    s.tabs->setDelegate(&delegate);
  }
  s.tap(1);
  EXPECT_EQ(s.tabs->selectedIndex(), 1);
}

TEST(ContainersTabBar, TappingTheShownTabReturnsItsStackToTheRoot) {
  QStringList log;
  Window window;
  auto* tabs = new TabBarController;
  auto* nav = new NavigationController(new RecordingVC("A", &log));
  tabs->setViewControllers({nav});
  window.setRootViewController(tabs);
  window.makeKeyAndVisible();
  nav->pushViewController(new RecordingVC("B", &log), false);
  QTest::mouseClick(tabs->tabButton(0), Qt::LeftButton);
  // The click may leave a transition running, so the stack is counted only after it ends.
  ASSERT_TRUE(testenv::waitUntil([&] { return !nav->isTransitioning(); }));
  EXPECT_EQ(nav->viewControllers().size(), 1);
}
