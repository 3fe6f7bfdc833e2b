/*
 * Tests modal presentation between view controllers. A full-screen presentation hides the
 * presenter and makes it disappear, while one over the current context leaves it appeared;
 * did-callbacks and completions come on a later event-loop turn. Dismissal works from the
 * presented screen, its presenter or an embedded child, takes the chain above, and destroys only
 * screens nobody else owns. Alerts run an action's handler after they are gone and map Escape to
 * their cancel action. Escape closes presented screens one at a time from the front, then the
 * shown screen's own sheet. Destroying either side of a live presentation leaves the screen
 * beneath visible and appeared.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ContainersRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace platform;
using containers_test::flushDeletes;
using containers_test::RecordingVC;

namespace {

// The window's root is a bare RecordingVC, so presentations come straight from it, and the log is
// cleared of its first showing.
struct ShownRoot {
  QStringList log;
  Window window;
  RecordingVC* root = new RecordingVC("A", &log);

  ShownRoot() {
    window.resize(390, 700);
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    log.clear();
  }
};

}  // namespace

TEST(ContainersPresentation, FullScreenCoversPresenterAndDismissRestoresIt) {
  ShownRoot s;
  QPointer<RecordingVC> b = new RecordingVC("B", &s.log);
  s.root->present(b, false, [&] { s.log << "presented"; });
  EXPECT_EQ(s.log, QStringList({"B.didLoad", "A.willDisappear", "B.willAppear"}))
      << "did-callbacks and the completion come on a later turn";
  ASSERT_TRUE(testenv::waitUntil([&] { return s.log.contains("presented"); }));
  // B.didAppear is logged before A.didDisappear, and the completion comes last.
  EXPECT_EQ(s.log.mid(3), QStringList({"B.didAppear", "A.didDisappear", "presented"}));
  EXPECT_EQ(s.root->presentedViewController(), b);
  EXPECT_EQ(b->presentingViewController(), s.root);
  // A full-screen presentation reparents the presented view onto the window itself and gives it
  // the window's whole rect.
  EXPECT_EQ(b->view()->parentWidget(), &s.window);
  EXPECT_EQ(b->view()->geometry(), s.window.rect());
  s.window.resize(500, 800);
  EXPECT_EQ(b->view()->geometry(), s.window.rect()) << "the presented view follows the window";
  EXPECT_FALSE(s.root->view()->isVisible())
      << "a covered screen is taken out of sight and out of the focus chain";

  s.log.clear();
  b->dismiss(true, [&] { s.log << "dismissed"; });  // the presented screen asks its presenter
  // Only the will-callbacks come at once, here with an animated dismissal as before with an
  // unanimated presentation.
  EXPECT_EQ(s.log, QStringList({"B.willDisappear", "A.willAppear"}));
  EXPECT_TRUE(s.root->view()->isVisible()) << "the presenter shows beneath the leaving screen";
  ASSERT_TRUE(testenv::waitUntil([&] { return s.log.contains("dismissed"); }));
  EXPECT_EQ(s.log.mid(2), QStringList({"B.didDisappear", "A.didAppear", "dismissed"}));
  EXPECT_EQ(s.root->presentedViewController(), nullptr);
  flushDeletes();
  EXPECT_TRUE(b.isNull()) << "a presentation destroys the screen it adopted once dismissed";
}

TEST(ContainersPresentation, OverCurrentContextLeavesPresenterAppeared) {
  ShownRoot s;
  auto* popup = new RecordingVC("P", &s.log);
  popup->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  popup->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
  bool presented = false;
  s.root->present(popup, true, [&] { presented = true; });
  ASSERT_TRUE(testenv::waitUntil([&] { return presented; }));
  // A logs nothing: over the current context the presenter neither disappears nor reappears.
  EXPECT_EQ(s.log, QStringList({"P.didLoad", "P.willAppear", "P.didAppear"}));
  EXPECT_TRUE(s.root->isAppeared());
  // CrossDissolve fades through a graphics effect on the presented view, and the test expects it
  // removed once the presentation has completed.
  EXPECT_EQ(popup->view()->graphicsEffect(), nullptr) << "the fade's effect is gone once it has run";
}

TEST(ContainersPresentation, SecondPresentationIsRefusedAndDismissTakesTheWholeChain) {
  ShownRoot s;
  QPointer<RecordingVC> b = new RecordingVC("B", &s.log);
  QPointer<RecordingVC> c = new RecordingVC("C", &s.log);
  s.root->present(b, false);
  s.root->present(c, false);  // refused with a warning: A already presents B
  EXPECT_EQ(s.root->presentedViewController(), b);
  // The refused screen is not linked to A in any way.
  EXPECT_EQ(c->presentingViewController(), nullptr);

  // B presents C, giving the chain A, B, C; dismissing from A below then takes both B and C.
  b->present(c, false);
  ASSERT_TRUE(testenv::waitUntil([&] { return c->isAppeared(); }));
  s.log.clear();
  bool done = false;
  s.root->dismiss(false, [&] { done = true; });
  ASSERT_TRUE(testenv::waitUntil([&] { return done; }));
  EXPECT_EQ(s.root->presentedViewController(), nullptr);
  EXPECT_TRUE(s.root->isAppeared());
  EXPECT_TRUE(s.log.contains("C.didDisappear"));
  EXPECT_TRUE(s.log.contains("B.didDisappear"));
  flushDeletes();
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(c.isNull());

  // A refused screen nobody takes within the turn goes; one that someone owns stays.
  QObject owner;
  QPointer<RecordingVC> shown = new RecordingVC("D", &s.log);
  QPointer<RecordingVC> orphan = new RecordingVC("E", &s.log);
  QPointer<RecordingVC> owned = new RecordingVC("F", &s.log);
  owned->setParent(&owner);
  s.root->present(shown, false);
  s.root->present(orphan, false);
  s.root->present(owned, false);
  // E has no parent, so the refused screen is deleted within a turn; F has an owner and survives.
  EXPECT_TRUE(testenv::waitUntil([&] { return orphan.isNull(); }));
  EXPECT_FALSE(owned.isNull());
  // The first presentation, D, is untouched by the two refusals after it.
  EXPECT_EQ(s.root->presentedViewController(), shown);
}

TEST(ContainersPresentation, DismissFromEmbeddedChildAndOwnedScreensSurvive) {
  ShownRoot s;
  QObject owner;
  auto* b = new RecordingVC("B", &s.log);
  b->setParent(&owner);  // owned elsewhere: dismissal must not destroy it
  auto* child = new RecordingVC("child", &s.log);
  b->embed(child, new QWidget(b->view()));
  s.root->present(b, false);
  EXPECT_EQ(child->presentingViewController(), s.root) << "a child sees the presenter of its ancestor";

  bool done = false;
  // Dismissing from the child dismisses the presentation of its ancestor B, since the child has
  // none of its own.
  child->dismiss(false, [&] { done = true; });
  ASSERT_TRUE(testenv::waitUntil([&] { return done; }));
  EXPECT_EQ(s.root->presentedViewController(), nullptr);
  flushDeletes();
  // owner still has one child, B, so a screen with a parent is only detached: its view is taken
  // off the window.
  EXPECT_EQ(owner.children().size(), 1);
  EXPECT_EQ(b->view()->parentWidget(), nullptr);

  // With nothing to dismiss the completion still runs.
  done = false;
  s.root->dismiss(false, [&] { done = true; });
  EXPECT_TRUE(testenv::waitUntil([&] { return done; }));
}

TEST(ContainersAlert, ActionDismissesThenRunsItsHandler) {
  ShownRoot s;
  auto* alert = new AlertController("Delete", "Are you sure you want to delete?");
  QStringList calls;
  // The handler checks whether the root still presents the alert, so its entry records whether it
  // runs before or after dismissal.
  alert->addAction(AlertAction("Yes", AlertAction::Style::Default, [&](const AlertAction& a) {
    calls << a.title() + (s.root->presentedViewController() ? " while shown" : " after dismissal");
  }));
  alert->addAction(AlertAction("No", AlertAction::Style::Cancel));
  s.root->present(alert, true);
  ASSERT_TRUE(testenv::waitUntil([&] { return alert->isAppeared(); }));
  EXPECT_EQ(AlertController::presentedAlert(), alert);
  EXPECT_FALSE(s.log.contains("A.willDisappear")) << "an alert lies over the screen";
  testenv::saveScreen(&s.window, "alert");

  // Buttons are indexed in the order of addAction, so 0 is "Yes".
  ASSERT_NE(alert->buttonForAction(0), nullptr);
  QTest::mouseClick(alert->buttonForAction(0), Qt::LeftButton);
  QTest::mouseClick(alert->buttonForAction(0), Qt::LeftButton);  // a second click is ignored
  // presentedAlert() is already null right after the click, though the handler arrives only on a
  // later turn.
  EXPECT_EQ(AlertController::presentedAlert(), nullptr);
  ASSERT_TRUE(testenv::waitUntil([&] { return !calls.isEmpty(); }));
  EXPECT_EQ(calls, QStringList({"Yes after dismissal"}));
  EXPECT_EQ(s.root->presentedViewController(), nullptr);
}

TEST(ContainersAlert, FoundByTestsAndEscapeChoosesCancel) {
  ShownRoot s;
  QStringList chosen;
  auto* alert = new AlertController("No Internet", "No Internet Connection Available.");
  alert->addAction(AlertAction("OK", AlertAction::Style::Default, [&](auto&) { chosen << "OK"; }));
  alert->addAction(AlertAction("Cancel", AlertAction::Style::Cancel, [&](auto&) { chosen << "Cancel"; }));
  s.root->present(alert, false);
  ASSERT_EQ(AlertController::presentedAlert(), alert);
  // triggerAction matches by title and returns false when none matches, leaving the alert open.
  EXPECT_FALSE(AlertController::presentedAlert()->triggerAction("Missing"));

  // Escape picks the action with Cancel style, whatever its place among the buttons.
  QTest::keyClick(alert->view(), Qt::Key_Escape);
  ASSERT_TRUE(testenv::waitUntil([&] { return !chosen.isEmpty(); }));
  EXPECT_EQ(chosen, QStringList({"Cancel"}));

  auto* second = new AlertController("Error", "Please try again.");
  second->addAction(AlertAction("OK", AlertAction::Style::Default, [&](auto&) { chosen << "OK"; }));
  s.root->present(second, false);
  // presentedAlert() now finds the second alert, so the first was cleared after its Cancel.
  ASSERT_TRUE(AlertController::presentedAlert()->triggerAction("OK"));
  ASSERT_TRUE(testenv::waitUntil([&] { return chosen.size() == 2; }));
  EXPECT_EQ(chosen.last(), "OK");
}

// A screen with a sheet of its own that Escape closes.
class SheetVC : public RecordingVC {
 public:
  using RecordingVC::RecordingVC;
  bool sheetOpen = true;
  // Consumes Escape once while the sheet is open and closes it; returning false afterwards lets
  // the key pass on.
  bool cancelOnEscape() override {
    if (!sheetOpen) return false;
    sheetOpen = false;
    return true;
  }
};

TEST(ContainersPresentation, EscapeCancelsOnlyTheScreenInFront) {
  QStringList log;
  Window window;
  auto* sheet = new SheetVC("S", &log);
  window.resize(390, 700);
  window.setRootViewController(new NavigationController(sheet));
  window.makeKeyAndVisible();
  // A null target sends the key to the window, as if nothing inside had focus.
  auto escape = [&](QWidget* target) { QTest::keyClick(target ? target : &window, Qt::Key_Escape); };

  // Presented screens go one at a time, the last first, also with the focus in a field of theirs.
  QPointer<RecordingVC> b = new RecordingVC("B", &log);
  QPointer<RecordingVC> c = new RecordingVC("C", &log);
  auto* field = new QLineEdit(c->view());
  sheet->present(b, false);
  b->present(c, false);
  ASSERT_TRUE(testenv::waitUntil([&] { return c->isAppeared(); }));
  field->setFocus();
  escape(field);
  // c is a QPointer, so it reads null once the dismissed C is destroyed.
  ASSERT_TRUE(testenv::waitUntil([&] { return !c; }));
  EXPECT_EQ(sheet->presentedViewController(), b);
  // B and the sheet stay, so one Escape closed only C.
  EXPECT_TRUE(sheet->sheetOpen);
  escape(nullptr);
  ASSERT_TRUE(testenv::waitUntil([&] { return !b; }));

  // An alert with buttons of which none cancels stays; a side menu closes.
  auto* alert = new AlertController("Saved", "Saved succesfully in photos.");
  alert->addAction(AlertAction("OK", AlertAction::Style::Default));
  alert->addAction(AlertAction("Share", AlertAction::Style::Default));
  sheet->present(alert, false);
  escape(nullptr);
  // Neither button has Cancel style, so Escape has nothing to choose and the alert stays.
  EXPECT_EQ(AlertController::presentedAlert(), alert);
  // Closing the alert through OK frees the presenter, since a second presentation of the side menu
  // would be refused.
  alert->triggerAction("OK");
  ASSERT_TRUE(testenv::waitUntil([&] { return !sheet->presentedViewController(); }));
  QPointer<SideMenuController> menu = new SideMenuController(new RecordingVC("M", &log));
  sheet->present(menu, false);
  ASSERT_TRUE(testenv::waitUntil([&] { return menu->isAppeared(); }));
  escape(nullptr);
  ASSERT_TRUE(testenv::waitUntil([&] { return !sheet->presentedViewController(); }));

  // With nothing presented the shown screen's own sheet closes, then Escape does nothing.
  escape(nullptr);
  EXPECT_FALSE(sheet->sheetOpen);
  // performEscape reports false once no presented screen or sheet takes the key.
  EXPECT_FALSE(window.performEscape());
}

TEST(ContainersPresentation, ScreenDestroyedWhilePresentedGivesThePresenterBack) {
  ShownRoot s;
  auto* b = new RecordingVC("B", &s.log);
  s.root->present(b, false);
  ASSERT_TRUE(testenv::waitUntil([&] { return b->isAppeared(); }));
  ASSERT_FALSE(s.root->view()->isVisible());
  delete b;
  // Deleting the presented screen by itself clears the link, shows the presenter again and leaves
  // it appeared.
  EXPECT_EQ(s.root->presentedViewController(), nullptr);
  EXPECT_TRUE(s.root->view()->isVisible());
  EXPECT_TRUE(s.root->isAppeared());
  s.root->present(new RecordingVC("C", &s.log), false);
  EXPECT_NE(s.root->presentedViewController(), nullptr) << "the presenter can present again";
}

TEST(ContainersPresentation, PresenterDestroyedWhilePresentingTakesThePresentationAway) {
  ShownRoot s;
  auto* presenter = new RecordingVC("P", &s.log);
  // The presenter is an embedded child of the root, so deleting it leaves the root shown.
  s.root->embed(presenter, new QWidget(s.root->view()));
  QObject owner;
  auto* b = new RecordingVC("B", &s.log);
  b->setParent(&owner);
  presenter->present(b, false);
  ASSERT_TRUE(testenv::waitUntil([&] { return b->isAppeared(); }));
  delete presenter;
  EXPECT_TRUE(s.root->view()->isVisible());
  EXPECT_TRUE(s.root->isAppeared());
  EXPECT_EQ(b->view()->parentWidget(), nullptr) << "no orphaned view stays over the window";
  // B, kept alive by owner, is unlinked from its deleted presenter.
  EXPECT_EQ(b->presentingViewController(), nullptr);
}
