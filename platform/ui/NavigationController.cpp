/*
 * Keeps a stack of child screens held by QPointer and shows the top one in a content widget under
 * a NavigationBar, sliding between screens when animated. Push, pop, popTo and setViewControllers
 * each first complete any pending transition, then edit stack_, then call transition. transition
 * stores the closing work in finishPending_ and runs it through finishTransition, either at once
 * or when the slide animation ends. That closing work hides the old view, ends appearance
 * transitions, detaches the removed children and lays out the top view again. A content filter
 * lays out the top view again on resize, except while a transition is pending.
 */
#include "platform/ui/NavigationController.h"

#include <QAbstractButton>
#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "platform/ui/Animations.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

namespace platform {

namespace {
// Length of the slide in milliseconds.
constexpr int kSlideMs = 250;
// How far the screen beneath moves while the top one slides over it, as a share of the width.
constexpr double kParallax = 0.3;
}  // namespace

// Keeps the shown screen's view filling the content area.
class NavigationContentFilter : public QObject {
 public:
  explicit NavigationContentFilter(NavigationController* nav) : QObject(nav), nav_(nav) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returns false so the resize still reaches the content widget itself.
    if (event->type() == QEvent::Resize && watched == nav_->content_) nav_->layoutContent();
    return false;
  }

 private:
  NavigationController* nav_;
};

NavigationController::NavigationController(QObject* parent) : ViewController(parent) {}

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent) {
  if (root) setViewControllers({root});
}

NavigationController::~NavigationController() {
  if (animation_) animation_->stop();
}

// Entries whose controller was deleted read as null and are skipped, so callers see only live
// screens.
QList<ViewController*> NavigationController::viewControllers() const {
  QList<ViewController*> alive;
  for (const auto& vc : stack_)
    if (vc) alive.append(vc);
  return alive;
}

// The top is the last live entry, skipping deleted ones at the end.
ViewController* NavigationController::topViewController() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (*it) return *it;
  return nullptr;
}

// A transition counts as running until its closing work has been taken and run.
bool NavigationController::isTransitioning() const { return bool(finishPending_); }

void NavigationController::loadView() {
  ViewController::loadView();
  QWidget* view = viewIfLoaded();
  auto* column = zeroMarginColumn(view);
  bar_ = new NavigationBar(view);
  // barHidden_ may have been set before the view loaded, so it is applied here.
  bar_->setVisible(!barHidden_);
  connect(bar_, &NavigationBar::backRequested, this, [this] { popViewController(true); });
  content_ = new QWidget(view);
  content_->setObjectName("navigationContent");
  content_->installEventFilter(new NavigationContentFilter(this));
  column->addWidget(bar_);
  column->addWidget(content_, 1);
  showTop();
}

NavigationBar* NavigationController::navigationBar() {
  // Calling view() runs loadView if needed, since bar_ stays null until then.
  view();
  return bar_;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  // The bar appears or disappears at once; `animated` has no effect.
  Q_UNUSED(animated);
  barHidden_ = hidden;
  if (bar_) bar_->setVisible(!hidden);
}

// Appearance calls passed down by this controller reach only the top screen.
QList<ViewController*> NavigationController::childrenForAppearance() const {
  ViewController* top = topViewController();
  return top ? QList<ViewController*>{top} : QList<ViewController*>{};
}

void NavigationController::showTop() {
  if (!content_) return;
  ViewController* top = topViewController();
  for (ViewController* vc : viewControllers())
    if (vc != top && vc->viewIfLoaded()) vc->viewIfLoaded()->hide();
  if (top) {
    QWidget* v = top->view();
    v->setParent(content_);
    v->setGeometry(content_->rect());
    v->show();
  }
  updateBar();
}

void NavigationController::layoutContent() {
  // While a transition is pending the animation owns the views' positions; finishTransition clears
  // finishPending_ before running the closing work, so the layoutContent call there goes through.
  if (!content_ || finishPending_) return;
  if (ViewController* top = topViewController())
    if (top->viewIfLoaded()) top->viewIfLoaded()->setGeometry(content_->rect());
}

void NavigationController::updateBar() {
  if (!bar_) return;
  const QList<ViewController*> vcs = viewControllers();
  ViewController* top = vcs.isEmpty() ? nullptr : vcs.last();
  QString backTitle;
  // The back button shows the previous screen's title, or "Back" when that is empty; e.g. with a
  // stack of Inbox then Message, Message's bar shows "Inbox".
  if (vcs.size() > 1) {
    backTitle = vcs[vcs.size() - 2]->navigationItem()->title();
    if (backTitle.isEmpty()) backTitle = tr("Back");
  }
  bar_->setItem(top ? top->navigationItem() : nullptr, backTitle);
}

bool NavigationController::hidesBottomBar() const {
  const QList<ViewController*> vcs = viewControllers();
  // A single screen never hides the bottom bar; with two or more, this controller's own flag or
  // the flag of any screen from index 1 up hides it, while the root's flag is ignored.
  if (vcs.size() < 2) return false;
  if (hidesBottomBarWhenPushed()) return true;
  for (int i = 1; i < vcs.size(); ++i)
    if (vcs[i]->hidesBottomBarWhenPushed()) return true;
  return false;
}

void NavigationController::childBottomBarPreferenceChanged() { notifyBottomBar(); }

void NavigationController::notifyBottomBar() {
  if (TabBarController* tabs = tabBarController()) tabs->updateBottomBar();
}

void NavigationController::pushViewController(ViewController* viewController, bool animated) {
  if (!viewController || viewControllers().contains(viewController)) {
    qWarning("NavigationController: cannot push a screen that is missing or already in the stack");
    return;
  }
  // A pending transition is completed first so its views are settled before the stack changes
  // again.
  if (finishPending_) finishTransition();
  ViewController* from = topViewController();
  addChildViewController(viewController);
  stack_.append(viewController);
  transition(from, viewController, true, animated, {});
}

ViewController* NavigationController::popViewController(bool animated) {
  if (finishPending_) finishTransition();
  const QList<ViewController*> vcs = viewControllers();
  if (vcs.size() < 2) return nullptr;
  ViewController* popped = vcs.last();
  // Removed from stack_ before transition, so updateBar and topViewController already see the new
  // top; the popped screen is detached only by the closing work.
  stack_.removeAll(QPointer<ViewController>(popped));
  transition(popped, vcs[vcs.size() - 2], false, animated, {popped});
  return popped;
}

bool NavigationController::goBack() {
  const QList<ViewController*> vcs = viewControllers();
  if (vcs.size() < 2) return false;
  const QList<BarButtonItem*> left = vcs.last()->navigationItem()->leftBarButtonItems();
  BarButtonItem* back = left.isEmpty() ? nullptr : left.first();
  if (!back) {
    popViewController(true);
  } else if (auto* button = qobject_cast<Button*>(back->customView())) {
    button->sendTouchUpInside();
  } else if (auto* button = qobject_cast<QAbstractButton*>(back->customView())) {
    button->click();
  } else {
    emit back->triggered();
  }
  return true;
}

void NavigationController::popToRootViewController(bool animated) {
  const QList<ViewController*> vcs = viewControllers();
  if (!vcs.isEmpty()) popToViewController(vcs.first(), animated);
}

void NavigationController::popToViewController(ViewController* viewController, bool animated) {
  if (finishPending_) finishTransition();
  const QList<ViewController*> vcs = viewControllers();
  const int index = vcs.indexOf(viewController);
  // Nothing happens when the target is not in the stack or is already the top.
  if (index < 0 || index == vcs.size() - 1) return;
  const QList<ViewController*> removed = vcs.mid(index + 1);
  for (ViewController* vc : removed) stack_.removeAll(QPointer<ViewController>(vc));
  // Only the old top slides away; the screens in between are removed without being shown.
  transition(removed.last(), viewController, false, animated, removed);
}

void NavigationController::setViewControllers(const QList<ViewController*>& viewControllers, bool animated) {
  if (finishPending_) finishTransition();
  const QList<ViewController*> old = this->viewControllers();
  ViewController* from = old.isEmpty() ? nullptr : old.last();
  QList<ViewController*> removed;
  for (ViewController* vc : old)
    if (!viewControllers.contains(vc)) removed.append(vc);
  stack_.clear();
  for (ViewController* vc : viewControllers) {
    // Null and duplicate entries in the new list are skipped.
    if (!vc || stack_.contains(vc)) continue;
    addChildViewController(vc);
    stack_.append(vc);
  }
  ViewController* to = topViewController();
  // Forward, with the new screen sliding in from the right, when the new top was not in the old
  // stack; e.g. going from A,B to A is backward, and from A to A,C is forward.
  const bool forward = !to || !old.contains(to);
  // When the top does not change there is no outgoing screen and no slide, only removals.
  transition(from == to ? nullptr : from, to, forward, animated && from != to, removed);
}

void NavigationController::transition(ViewController* from, ViewController* to, bool forward, bool animated,
                                      const QList<ViewController*>& removed) {
  // Held as QPointers so the closing work skips controllers deleted in the meantime.
  QList<QPointer<ViewController>> gone;
  for (ViewController* vc : removed) gone.append(vc);
  QPointer<ViewController> fromPtr = from, toPtr = to;
  // Appearance calls are sent only when this controller is on screen or appearing.
  const bool onScreen = appearance_ == AppearanceState::Appeared;
  const bool appearing = appearance_ == AppearanceState::Appearing;

  finishPending_ = [this, fromPtr, toPtr, gone, onScreen] {
    if (fromPtr && fromPtr != toPtr && fromPtr->viewIfLoaded()) fromPtr->viewIfLoaded()->hide();
    if (onScreen) {
      if (fromPtr) fromPtr->endAppearanceTransition();
      if (toPtr) toPtr->endAppearanceTransition();
    }
    for (const auto& vc : gone) {
      if (!vc) continue;
      if (QWidget* v = vc->viewIfLoaded()) {
        v->hide();
        v->setParent(nullptr);
      }
      vc->removeFromParentViewController();
      vc->releaseIfAdopted();
    }
    layoutContent();
  };

  // The new screen's view loads before anyone is told of the change.
  if (to && (content_ || onScreen || appearing)) to->view();
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, animated);
    if (to) to->beginAppearanceTransition(true, animated);
  } else if (appearing && to) {
    // The controller's own did-appear will reach the new top.
    if (from) from->beginAppearanceTransition(false, false);
    to->beginAppearanceTransition(true, false);
    if (from) from->endAppearanceTransition();
  }

  updateBar();
  notifyBottomBar();

  // Without a content area or without a new top there is nothing to show, so the work closes at
  // once.
  if (!content_ || !to) {
    finishTransition();
    return;
  }
  QWidget* toView = to->view();
  toView->setParent(content_);
  toView->setGeometry(content_->rect());
  toView->show();
  QWidget* fromView = from ? from->viewIfLoaded() : nullptr;
  // No slide when not animated, when the old view is missing or hidden, or when the width is zero;
  // the change takes effect at once.
  if (!animated || !fromView || !fromView->isVisible() || content_->width() <= 0) {
    finishTransition();
    return;
  }

  const int w = content_->width();
  auto* group = new QParallelAnimationGroup(this);
  auto slide = [group](QWidget* widget, QPoint start, QPoint end) {
    auto* a = new QPropertyAnimation(widget, "pos", group);
    a->setStartValue(start);
    a->setEndValue(end);
    a->setDuration(kSlideMs);
    a->setEasingCurve(QEasingCurve::OutCubic);
    group->addAnimation(a);
  };
  // E.g. a width of 400 gives 120: forward, the new view moves from 400 to 0 and the old one from
  // 0 to -120; backward, the new view moves from -120 to 0 and the old one from 0 to 400.
  const int parallax = int(w * kParallax);
  if (forward) {
    toView->raise();
    slide(toView, QPoint(w, 0), QPoint(0, 0));
    slide(fromView, QPoint(0, 0), QPoint(-parallax, 0));
  } else {
    fromView->raise();
    slide(toView, QPoint(-parallax, 0), QPoint(0, 0));
    slide(fromView, QPoint(0, 0), QPoint(w, 0));
  }
  // The incoming view is placed at its start offset right away, so it is not drawn at the origin
  // before the first animation step.
  toView->move(forward ? QPoint(w, 0) : QPoint(-parallax, 0));
  animation_ = group;
  connect(group, &QParallelAnimationGroup::finished, this, [this] { finishTransition(); });
  startAnimation(group, QAbstractAnimation::DeleteWhenStopped);
}

void NavigationController::finishTransition() {
  // The group is disconnected before it is stopped, so stopping it cannot call finishTransition
  // again.
  if (animation_) {
    QParallelAnimationGroup* group = animation_;
    animation_ = nullptr;
    group->disconnect(this);
    group->stop();
  }
  // Moved out and cleared before it runs, so isTransitioning is false inside it, layoutContent
  // proceeds, and a nested call cannot run it twice.
  auto finish = std::move(finishPending_);
  finishPending_ = nullptr;
  if (finish) finish();
  // Puts the top view back at the origin when a slide was cut short partway through.
  if (ViewController* top = topViewController())
    if (QWidget* v = top->viewIfLoaded()) v->move(0, 0);
}

}  // namespace platform
