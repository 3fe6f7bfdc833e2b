#pragma once

#include <QList>
#include <QPointer>

#include "platform/ui/ViewController.h"

class QParallelAnimationGroup;

namespace platform {

class NavigationBar;

// A stack of screens under a navigation bar. Push slides the new screen in from the right, pop
// slides it out again (a short slide when animated). The bar shows the top screen's navigation
// item and can be hidden. The stack owns the screens it adopted: a popped screen is destroyed once
// its transition has ended.
//
// Appearance order (when the controller itself is on screen), pushing B over A:
// A.viewWillDisappear, B.viewWillAppear, A.viewDidDisappear, B.viewDidAppear; popping B the same
// with the roles swapped.
class NavigationController : public ViewController {
  Q_OBJECT

 public:
  explicit NavigationController(QObject* parent = nullptr);
  explicit NavigationController(ViewController* root, QObject* parent = nullptr);
  ~NavigationController() override;

  QList<ViewController*> viewControllers() const;
  void setViewControllers(const QList<ViewController*>& viewControllers, bool animated = false);
  ViewController* topViewController() const;
  // The top screen, or what it presents.

  void pushViewController(ViewController* viewController, bool animated);
  // Returns the screen taken off (destroyed later if the stack owned it), or nullptr at the root.
  ViewController* popViewController(bool animated);
  void popToRootViewController(bool animated);
  // Goes back from the top screen as its back button does: the action of the screen's own back
  // button (its first left bar button item) when it has one, else an animated pop. False at the
  // root, where there is no way back.
  bool goBack();
  void popToViewController(ViewController* viewController, bool animated);

  NavigationBar* navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // True while a screen above the root is shown and it, a screen below it, or this controller has
  // hidesBottomBarWhenPushed: a tab bar around the stack is then hidden.
  bool hidesBottomBar() const;
  bool isTransitioning() const;

  void loadView() override;

 protected:
  QList<ViewController*> childrenForAppearance() const override;
  void childBottomBarPreferenceChanged() override;

 private:
  void showTop();
  void transition(ViewController* from, ViewController* to, bool forward, bool animated,
                  const QList<ViewController*>& removed);
  void finishTransition();
  void updateBar();
  void layoutContent();
  void notifyBottomBar();

  QList<QPointer<ViewController>> stack_;
  QPointer<NavigationBar> bar_;
  QPointer<QWidget> content_;
  bool barHidden_ = false;
  QPointer<QParallelAnimationGroup> animation_;
  std::function<void()> finishPending_;
  friend class NavigationContentFilter;
};

}  // namespace platform
