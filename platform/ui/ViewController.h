#pragma once

#include <QIcon>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace platform {

class NavigationController;
class NavigationItem;
class TabBarController;

enum class ModalPresentationStyle {
  FullScreen,          // covers the window; the screens beneath disappear
  OverCurrentContext,  // lies over the window; what is beneath stays visible and appeared
};

enum class ModalTransitionStyle {
  CoverVertical,  // slides up from the bottom edge
  CrossDissolve,  // fades in
};

enum class UserInterfaceStyle { Unspecified, Light, Dark };

// A keyboard shortcut a screen offers while it is shown: the key with its modifiers, and what it
// does.
struct KeyCommand {
  QKeyCombination input;
  std::function<void()> action;
};

// What a tab bar shows for a screen held in one of its tabs.
struct TabBarItem {
  QString title;
  QIcon image;
};

// A screen: owns one root widget, created on first access of view(), and receives the appearance
// callbacks from the container that shows it (window, navigation stack, tab, presentation, embed).
//
// Ownership: a container adopts a screen that has no QObject parent when it takes it (push, tab,
// embed, present) and destroys it once it removes it again (pop, dismiss). A screen that already has
// an owner keeps it.
class ViewController : public QObject {
  Q_OBJECT

 public:
  explicit ViewController(QObject* parent = nullptr);
  ~ViewController() override;

  // The root view; the first call runs loadView() and then viewDidLoad(), once.
  QWidget* view();
  bool isViewLoaded() const { return !view_.isNull(); }
  // The view if loaded, without loading it.
  QWidget* viewIfLoaded() const { return view_; }

  QString title() const { return title_; }
  // Also becomes the navigation item's title.
  void setTitle(const QString& title);
  NavigationItem* navigationItem();

  TabBarItem tabBarItem() const { return tabBarItem_; }
  void setTabBarItem(const TabBarItem& item);

  // Containment.
  ViewController* parentViewController() const { return parent_; }
  QList<ViewController*> childViewControllers() const;
  // The nearest navigation controller (tab bar controller) among this screen's ancestors.
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  void addChildViewController(ViewController* child);
  void removeFromParentViewController();

  // Embed segue: makes `child` a child screen whose view fills `container` (a widget of this
  // screen's view), then calls prepareForSegue(child).
  void embed(ViewController* child, QWidget* container);
  virtual void prepareForSegue(ViewController* destination);

  // Modal presentation. A screen presents at most one screen at a time; presenting while one is
  // shown, or presenting a screen that is already presented, is refused with a warning. A refused
  // screen that still has no owner when the turn ends is destroyed, as nothing would ever take it.
  // The completion runs once the transition has ended (on a later turn of the event loop).
  void present(ViewController* viewController, bool animated, std::function<void()> completion = {});
  // Dismisses the screen this one presents (with everything above it); a screen that presents
  // nothing asks whoever presented it (or presented an ancestor of it) to dismiss it. With nothing
  // to dismiss the completion still runs, on a later turn.
  void dismiss(bool animated, std::function<void()> completion = {});
  ViewController* presentingViewController() const;
  ViewController* presentedViewController() const { return presented_; }

  // The screens presented modally whose dismissal has not begun, in the order they were presented.
  static QList<ViewController*> presentedViewControllers();

  // The shortcuts of this screen. A key that no widget takes goes to the screen presented last that
  // is on screen, else to the shown screens from the innermost out; the first one offering it runs
  // it (Window).
  virtual QList<KeyCommand> keyCommands() { return {}; }

  // Escape from the keyboard: does what the screen's Cancel does and returns true, or returns false
  // when the screen has nothing to cancel. A screen presented modally is dismissed, animated, by
  // default; other screens have nothing to cancel. Screens whose Cancel does more (an alert's cancel
  // action, a picker that tells its delegate, a sheet inside the screen) override it.
  virtual bool cancelOnEscape();

  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides);

  // Every screen is drawn in the light appearance; a light override re-applies the light palette
  // to the view, a dark one is ignored.
  void setOverrideUserInterfaceStyle(UserInterfaceStyle style);

  // Life cycle. Overrides call the base first.
  virtual void loadView();  // creates a plain white widget; override to build another root view
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
  virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
  virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
  virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }

  // Used by containers: run the will/did callbacks on this screen and on the children shown with
  // it. Calls that would repeat the current state are ignored, so every screen sees will/did in
  // strict alternation.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  bool isAppeared() const { return appearance_ == AppearanceState::Appeared; }

 signals:
  void titleChanged(const QString& title);

 protected:
  // Sets the root view when loadView() builds its own. The screen owns it.
  void setView(QWidget* view);
  // A column layout on `widget` with no margins and no spacing, as containers stack their parts.
  static QVBoxLayout* zeroMarginColumn(QWidget* widget);
  // Children that appear and disappear with this screen; containers show only some of theirs.
  virtual QList<ViewController*> childrenForAppearance() const;
  // Called when the flag of a screen in a navigation stack changes.
  virtual void childBottomBarPreferenceChanged() {}

 private:
  enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
  friend class PresentationTransition;
  friend class NavigationController;
  friend class TabBarController;

  void dismissPresented(bool animated, std::function<void()> completion);
  // The presented screen went without a dismissal (one of the two was destroyed).
  void presentationLost(ViewController* presented, bool presenterDestroyed);
  // The screen whose view a full-screen presentation from this screen covers.
  ViewController* presentationContext();
  void adoptIfOrphan(ViewController* child);
  void releaseIfAdopted();
  static void releaseLaterIfUnowned(ViewController* viewController);

  QPointer<QWidget> view_;
  bool loadingView_ = false;
  QString title_;
  NavigationItem* navigationItem_ = nullptr;
  TabBarItem tabBarItem_;
  QPointer<ViewController> parent_;
  QList<QPointer<ViewController>> children_;
  QPointer<ViewController> presenting_;
  QPointer<ViewController> presented_;
  bool presentationInProgress_ = false;
  bool adopted_ = false;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
  bool hidesBottomBarWhenPushed_ = false;
  QPointer<QWidget> focusBeforePresentation_;
  UserInterfaceStyle interfaceStyle_ = UserInterfaceStyle::Unspecified;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool appearanceAnimated_ = false;
};

}  // namespace platform
