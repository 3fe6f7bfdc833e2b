/*
 * Tests how the navigation stack orders view-lifecycle callbacks, read from a log that each
 * RecordingVC appends to. Pushes and pops log will-callbacks at once; when animated, the
 * did-callbacks wait for the slide to end. A stack not yet in a window logs nothing until shown,
 * and then only for its top screen. Further tests cover the bar's title, bar items, back button
 * and hairline. They also cover hiding the tab controller's bar for pushed screens and embedding a
 * child, which runs prepareForSegue before the child loads.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ContainersRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace platform;
using containers_test::flushDeletes;
using containers_test::RecordingVC;

namespace {

// A window showing a navigation stack whose root is screen "A".
struct ShownStack {
  // Declared before the window so it is destroyed after it; every screen of the stack holds a
  // pointer to this log.
  QStringList log;
  Window window;
  NavigationController* nav = new NavigationController(new RecordingVC("A", &log));

  ShownStack() {
    window.resize(390, 700);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    // Drops the callbacks of the first showing so each test starts from an empty log.
    log.clear();
  }
};

}  // namespace

TEST(ContainersNavigation, PushAndPopCallAppearanceInOrder) {
  ShownStack s;
  auto* b = new RecordingVC("B", &s.log);
  s.nav->pushViewController(b, false);
  EXPECT_EQ(s.log,
            QStringList({"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_EQ(s.nav->topViewController(), b);
  EXPECT_EQ(b->navigationController(), s.nav);

  s.log.clear();
  // Held weakly: the popped screen is still alive here and goes only once deferred deletions are
  // flushed below.
  QPointer<ViewController> popped = s.nav->popViewController(false);
  EXPECT_EQ(popped, b);
  EXPECT_EQ(s.log, QStringList({"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
  flushDeletes();
  EXPECT_TRUE(popped.isNull()) << "the stack destroys a screen it adopted once it is popped";
  EXPECT_EQ(s.nav->popViewController(false), nullptr) << "the root is never popped";
}

TEST(ContainersNavigation, AnimatedPushRunsDidCallbacksWhenTheSlideEnds) {
  ShownStack s;
  auto* b = new RecordingVC("B", &s.log);
  s.nav->pushViewController(b, true);
  EXPECT_EQ(s.log, QStringList({"B.didLoad", "A.willDisappear", "B.willAppear"}));
  EXPECT_TRUE(s.nav->isTransitioning());
  ASSERT_TRUE(testenv::waitUntil([&] { return !s.nav->isTransitioning(); }));
  // mid(3) skips the three callbacks the push logged at once; the did-callbacks come only after
  // isTransitioning turns false.
  EXPECT_EQ(s.log.mid(3), QStringList({"A.didDisappear", "B.didAppear"}));
  EXPECT_EQ(b->view()->geometry(), b->view()->parentWidget()->rect());

  // A push during a running pop finishes the pop first, so the callbacks stay paired.
  s.log.clear();
  s.nav->popViewController(true);
  s.nav->pushViewController(new RecordingVC("C", &s.log), true);
  ASSERT_TRUE(testenv::waitUntil([&] { return !s.nav->isTransitioning(); }));
  // The pop's four callbacks complete before C.didLoad, so each willDisappear is matched by its
  // didDisappear before the next transition starts.
  EXPECT_EQ(s.log,
            QStringList({"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear", "C.didLoad",
                         "A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"}));
}

TEST(ContainersNavigation, StackOffScreenCallsNothingUntilShown) {
  QStringList log;
  auto* nav = new NavigationController(new RecordingVC("A", &log));
  nav->pushViewController(new RecordingVC("B", &log), false);
  nav->pushViewController(new RecordingVC("C", &log), false);
  EXPECT_TRUE(log.isEmpty());
  Window window;
  window.setRootViewController(nav);
  window.makeKeyAndVisible();
  // Only the top screen C loads; A and B are not loaded while they are buried.
  EXPECT_EQ(log, QStringList({"C.didLoad", "C.willAppear", "C.didAppear"}));

  log.clear();
  nav->popToRootViewController(false);
  // A loads only now, when popping to the root reveals it.
  EXPECT_EQ(log,
            QStringList({"A.didLoad", "C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}))
      << "B, never shown, neither appears nor disappears";
  EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST(ContainersNavigation, BarShowsTopTitleItemsAndBackButton) {
  ShownStack s;
  NavigationBar* bar = s.nav->navigationBar();
  EXPECT_EQ(bar->titleLabel()->text(), "A");
  EXPECT_FALSE(bar->backButton()->isVisible());

  auto* b = new RecordingVC("B", &s.log);
  // Weak: the item goes with its screen once that is popped.
  const QPointer<QToolButton> menu = new QToolButton;
  b->navigationItem()->setRightBarButtonItem(new BarButtonItem(menu));
  s.nav->pushViewController(b, false);
  EXPECT_EQ(bar->titleLabel()->text(), "B");
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->parentWidget(), bar);
  ASSERT_TRUE(bar->backButton()->isVisible());
  // endsWith rather than equality lets the button text carry something before the title.
  EXPECT_TRUE(bar->backButton()->text().endsWith("A")) << "the back button names the screen beneath";
  testenv::saveScreen(&s.window, "navigation-pushed");

  // A custom left item replaces the back button.
  auto* back = new QToolButton;
  b->navigationItem()->setLeftBarButtonItem(new BarButtonItem(back));
  EXPECT_TRUE(back->isVisible());
  EXPECT_FALSE(bar->backButton()->isVisible());
  // Clearing the left item brings the back button back, which the click below relies on.
  b->navigationItem()->setLeftBarButtonItem(nullptr);

  QTest::mouseClick(bar->backButton(), Qt::LeftButton);
  ASSERT_TRUE(testenv::waitUntil([&] { return !s.nav->isTransitioning(); }));
  EXPECT_EQ(s.nav->viewControllers().size(), 1);
  EXPECT_EQ(bar->titleLabel()->text(), "A");
  // The menu may already be destroyed with its popped screen, so a null pointer also passes.
  EXPECT_TRUE(!menu || !menu->isVisible()) << "the popped screen's items leave the bar";

  s.nav->setNavigationBarHidden(true);
  EXPECT_FALSE(bar->isVisible());
  s.nav->setNavigationBarHidden(false);
  EXPECT_TRUE(bar->isVisible());
}

TEST(ContainersNavigation, HairlineIsAnImageViewOnePointHighAlongTheBarBottom) {
  ShownStack s;
  NavigationBar* bar = s.nav->navigationBar();
  ImageView* hairline = bar->hairline();
  ASSERT_NE(hairline, nullptr);
  EXPECT_EQ(hairline->parentWidget(), bar);
  EXPECT_LE(hairline->height(), 1);
  EXPECT_EQ(hairline->width(), bar->width());
  // QRect::bottom() is y + height - 1, so this puts the hairline's last row on the bar's last row.
  EXPECT_EQ(hairline->geometry().bottom(), bar->height() - 1);
  s.window.resize(600, 700);
  // The hairline is laid out again when the bar widens with the window.
  EXPECT_EQ(hairline->width(), bar->width());
}

TEST(ContainersNavigation, BottomBarHiddenWhilePushedScreenAsksForIt) {
  QStringList log;
  Window window;
  auto* tabs = new TabBarController;
  auto* nav = new NavigationController(new RecordingVC("A", &log));
  auto* other = new NavigationController(new RecordingVC("X", &log));
  tabs->setViewControllers({nav, other});
  window.setRootViewController(tabs);
  window.makeKeyAndVisible();
  QWidget* bar = tabs->tabBar();
  ASSERT_TRUE(bar->isVisible());

  auto* b = new RecordingVC("B", &log);
  b->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(b, false);
  EXPECT_FALSE(bar->isVisible());
  nav->popViewController(false);
  EXPECT_TRUE(bar->isVisible());

  // The flag on the stack itself hides the bar for every pushed screen, not for the root.
  nav->setHidesBottomBarWhenPushed(true);
  // Setting the flag on the stack while only its root is shown leaves the bar visible.
  EXPECT_TRUE(bar->isVisible());
  nav->pushViewController(new RecordingVC("C", &log), false);
  EXPECT_FALSE(bar->isVisible());
  // Tab 1 shows the other stack, which shows only its root and has no flag set.
  tabs->setSelectedIndex(1);
  EXPECT_TRUE(bar->isVisible()) << "the other tab's stack does not ask";
}

TEST(ContainersNavigation, EmbedPreparesChildBeforeItLoadsAndForwardsAppearance) {
  QStringList log;
  struct Parent : RecordingVC {
    using RecordingVC::RecordingVC;
    // Set right after the parent is built; prepareForSegue writes through it.
    QStringList* sink = nullptr;
    ViewController* prepared = nullptr;
    void prepareForSegue(ViewController* destination) override {
      prepared = destination;
      sink->append("prepare");
    }
  };
  auto* parent = new Parent("P", &log);
  parent->sink = &log;
  Window window;
  window.setRootViewController(parent);
  window.makeKeyAndVisible();
  log.clear();

  auto* container = new QWidget(parent->view());
  auto* child = new RecordingVC("C", &log);
  parent->embed(child, container);
  EXPECT_EQ(parent->prepared, child);
  // prepare is logged before C.didLoad, so the parent sees the child before its view exists; the
  // child then appears at once because the parent is already shown.
  EXPECT_EQ(log, QStringList({"prepare", "C.didLoad", "C.willAppear", "C.didAppear"}));
  EXPECT_EQ(child->parentViewController(), parent);
  EXPECT_EQ(child->view()->parentWidget(), container);

  log.clear();
  window.hide();
  // For each phase the parent's callback comes before its child's.
  EXPECT_EQ(log, QStringList({"P.willDisappear", "C.willDisappear", "P.didDisappear", "C.didDisappear"}));
}
