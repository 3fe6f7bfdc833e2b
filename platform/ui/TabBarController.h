#pragma once

#include <QList>
#include <QPointer>

#include "platform/ui/ViewController.h"

class QAbstractButton;
class QWidget;

namespace platform {

class TabBarController;

// Asked before a tap on a tab selects it; programmatic selection does not ask.
class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelect(TabBarController* tabBarController, ViewController* viewController) {
    Q_UNUSED(tabBarController);
    Q_UNUSED(viewController);
    return true;
  }
  virtual void didSelect(TabBarController* tabBarController, ViewController* viewController) {
    Q_UNUSED(tabBarController);
    Q_UNUSED(viewController);
  }
};

// Screens in tabs, one shown at a time above a bar of tab buttons (each child's tabBarItem()).
// Tapping the tab already shown takes a navigation stack in it back to its root; the tab buttons
// are Tab stops that Return and Space tap, and show a hover look. The bar is hidden
// while the selected tab is a navigation stack that asks for it (hidesBottomBarWhenPushed).
class TabBarController : public ViewController {
  Q_OBJECT

 public:
  explicit TabBarController(QObject* parent = nullptr);
  ~TabBarController() override;

  QList<ViewController*> viewControllers() const;
  void setViewControllers(const QList<ViewController*>& viewControllers);

  int selectedIndex() const { return selected_; }  // -1 without tabs
  ViewController* selectedViewController() const;
  void setSelectedIndex(int index);

  // The delegate is not owned; a delegate that is a QObject is dropped when it is destroyed.
  TabBarControllerDelegate* delegate() const;
  void setDelegate(TabBarControllerDelegate* delegate);

  // The bar of tab buttons and the button of a tab (for tests and screenshots).
  QWidget* tabBar();
  QAbstractButton* tabButton(int index);
  // What a tap on a tab button does: ask the delegate, then select.
  void tapTab(int index);

  // Shows or hides the tab bar after the selected navigation stack changed.
  void updateBottomBar();

  void loadView() override;

 protected:
  QList<ViewController*> childrenForAppearance() const override;

 private:
  friend class ViewController;  // a child's new tab item rebuilds the buttons
  void rebuildButtons();
  void showSelected(int previous);
  bool delegateAlive() const;

  QList<QPointer<ViewController>> tabs_;
  int selected_ = -1;
  TabBarControllerDelegate* delegate_ = nullptr;
  QPointer<QObject> delegateObject_;
  bool delegateIsObject_ = false;
  QPointer<QWidget> content_;
  QPointer<QWidget> bar_;
  QList<QAbstractButton*> buttons_;
};

}  // namespace platform
