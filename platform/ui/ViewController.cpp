/*
 * Implements lazy view loading, parent and child containment, appearance callbacks and modal
 * presentation for view controllers. present() and dismissPresented() record the presenter and
 * presented link, pick the screen to cover, and hand the visual work to a PresentationTransition.
 * The transition moves the presented view into the host window, keeps it sized with a FillParent
 * filter, and animates it by a slide or a cross-dissolve. It pairs the begin and end appearance
 * calls, then clears the links, restores focus and releases adopted controllers when it finishes.
 * Destroying either side of a presentation goes through presentationLost instead, and a
 * process-wide list tracks presented screens in order.
 */
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/Animations.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"

namespace platform {

namespace {

// Duration in milliseconds of both the slide and the cross-dissolve.
constexpr int kPresentMs = 300;

// Keeps a widget covering its parent widget as the parent is resized.
class FillParent : public QObject {
 public:
  // Parented to the child, so it dies with it. The filter goes on whatever parent the child has
  // now; later reparenting is not followed, which is why start() calls stopFilling before
  // setParent and creates a new filter afterwards.
  explicit FillParent(QWidget* child) : QObject(child), child_(child) {
    if (child->parentWidget()) {
      child->parentWidget()->installEventFilter(this);
      child->setGeometry(child->parentWidget()->rect());
    }
  }
  // child_ is a QPointer, so a child that is already gone skips the removal.
  ~FillParent() override {
    if (child_ && child_->parentWidget()) child_->parentWidget()->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && child_ && watched == child_->parentWidget())
      child_->setGeometry(child_->parentWidget()->rect());
    // Returning false lets the resize go on to the parent's own handlers.
    return false;
  }

 private:
  QPointer<QWidget> child_;
};

// Direct children of one helper class (these helpers have no meta-object of their own, so
// findChildren cannot tell them apart).
template <class T>
QList<T*> helpersOf(QObject* object) {
  // dynamic_cast finds helpers without a meta-object; only direct children are searched.
  QList<T*> found;
  for (QObject* child : object->children())
    if (auto* helper = dynamic_cast<T*>(child)) found.append(helper);
  return found;
}

void stopFilling(QWidget* view) {
  for (auto* filter : helpersOf<FillParent>(view)) delete filter;
}

// Built on first use. Entries turn null when a screen is destroyed, and presentedViewControllers
// prunes them.
QList<QPointer<ViewController>>& presentedScreens() {
  static QList<QPointer<ViewController>> screens;
  return screens;
}

}  // namespace

// One modal transition: the presented screen's view comes in (or goes out) over the host widget.
// Runs the will callbacks at once and the did callbacks and the completion when the animation ends
// (on a later turn of the event loop when not animated).
class PresentationTransition : public QObject {
 public:
  // Parented to the presenter, so helpersOf on the presenter finds a running transition and it
  // dies with the presenter. covered is null when no screen is to be hidden.
  PresentationTransition(ViewController* presenter, ViewController* presented, ViewController* covered,
                         bool presenting, bool animated, std::function<void()> completion)
      : QObject(presenter),
        presenter_(presenter),
        presented_(presented),
        covered_(covered),
        presenting_(presenting),
        animated_(animated),
        completion_(std::move(completion)) {}

  void start() {
    QWidget* view = presented_->view();
    if (presenting_) {
      // Makes sure the presenter's view is loaded before its window is asked for.
      presenter_->view();
      QWidget* host = presenter_->view()->window();
      // A control the screen gave the keyboard to while it loaded keeps it (moving the view into the
      // window would drop it); else the screen's view takes the keyboard from what lies beneath.
      const QPointer<QWidget> preferred = view->focusWidget();
      // Saved so finish() can hand the keyboard back after dismissal.
      presented_->focusBeforePresentation_ = QApplication::focusWidget();
      // Drops a filter left from an earlier presentation, which would still watch the old parent.
      stopFilling(view);
      // Reparenting hides a widget, so show() must follow.
      view->setParent(host);
      new FillParent(view);
      view->raise();
      view->show();
      if (preferred && preferred != view && view->isAncestorOf(preferred) && preferred->isVisible())
        preferred->setFocus(Qt::OtherFocusReason);
      else
        view->setFocus(Qt::OtherFocusReason);
      // Will-callbacks run for the covered screen before the presented one when presenting, and
      // the other way round when dismissing.
      if (covered_) covered_->beginAppearanceTransition(false, animated_);
      presented_->beginAppearanceTransition(true, animated_);
    } else {
      presented_->beginAppearanceTransition(false, animated_);
      // The covered screen is shown again before its will-appear, so it lies visible beneath the
      // view that is leaving.
      setCoveredVisible(true);
      if (covered_) covered_->beginAppearanceTransition(true, animated_);
    }
    // Unanimated transitions finish on a later event-loop turn, so completion never runs inside
    // present() or dismiss() itself.
    if (!animated_) {
      QTimer::singleShot(0, this, [this] { finish(); });
      return;
    }
    QPropertyAnimation* animation = nullptr;
    if (presented_->modalTransitionStyle() == ModalTransitionStyle::CrossDissolve) {
      // The view then holds an effect that is not its own LayerEffect, and View::updateEffect
      // leaves that effect alone while it is set.
      auto* effect = new QGraphicsOpacityEffect(view);
      effect->setOpacity(presenting_ ? 0.0 : 1.0);
      view->setGraphicsEffect(effect);
      effect_ = effect;
      // Only the end value is given; the animation starts from the opacity just set.
      animation = new QPropertyAnimation(effect, "opacity", this);
      animation->setEndValue(presenting_ ? 1.0 : 0.0);
    } else {
      // Slides vertically by the host's height. Example: with a host 800 high, presenting moves
      // pos from (0, 800) to (0, 0), and dismissing moves it from (0, 0) to (0, 800).
      const int height = view->parentWidget() ? view->parentWidget()->height() : view->height();
      animation = new QPropertyAnimation(view, "pos", this);
      animation->setStartValue(QPoint(0, presenting_ ? height : 0));
      animation->setEndValue(QPoint(0, presenting_ ? 0 : height));
      // Placed off the bottom before the first frame, so the view does not show at its final
      // place.
      if (presenting_) view->move(0, height);
    }
    animation->setDuration(kPresentMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation_ = animation;
    connect(animation, &QPropertyAnimation::finished, this, [this] { finish(); });
    startAnimation(animation);
  }

  // Ends the transition now, as if its animation had run out.
  void finish() {
    // finish() can be reached from the animation's finished signal, the zero timer, and direct
    // calls in present() and dismissPresented(); each call after the first returns here.
    if (finished_) return;
    finished_ = true;
    if (animation_) animation_->stop();
    QPointer<ViewController> presented = presented_;
    // Whether the animation ran out or was cut short, the view ends at (0, 0) with the temporary
    // opacity effect gone.
    if (presented && presented->viewIfLoaded()) {
      QWidget* view = presented->viewIfLoaded();
      if (effect_ && view->graphicsEffect() == effect_) view->setGraphicsEffect(nullptr);
      view->move(0, 0);
    }
    if (presenting_) {
      // Did-callbacks run for the presented screen and then the covered one; the covered view is
      // hidden only after its did-disappear.
      if (presented) presented->endAppearanceTransition();
      if (covered_) covered_->endAppearanceTransition();
      setCoveredVisible(false);
    } else {
      if (presented) {
        presented->endAppearanceTransition();
        if (QWidget* view = presented->viewIfLoaded()) {
          view->hide();
          stopFilling(view);
          // Off the window but not deleted; the controller's destructor deletes its view.
          view->setParent(nullptr);
        }
      }
      if (covered_) covered_->endAppearanceTransition();
      // Cleared only while it still points at this screen.
      if (presenter_ && presenter_->presented_ == presented) presenter_->presented_ = nullptr;
      if (presented) {
        presented->presenting_ = nullptr;
        // The keyboard goes back to the control that had it before the screen came, when nothing
        // else has taken it since.
        QWidget* before = presented->focusBeforePresentation_;
        QWidget* now = QApplication::focusWidget();
        // Focus returns to the earlier widget only if it is still visible and the current focus is
        // gone, hidden, or resting on that widget's window itself.
        if (before && before->isVisible() && (!now || !now->isVisible() || now == before->window()))
          before->setFocus(Qt::OtherFocusReason);
        // Deletes the controller later only when present() adopted it as an orphan; a controller
        // with its own owner stays.
        presented->releaseIfAdopted();
      }
    }
    // Cleared before the completion runs, so the completion can present or dismiss again.
    if (presenter_) presenter_->presentationInProgress_ = false;
    // Taken out before deleteLater; deletion waits for the event loop, so the completion can still
    // run here.
    auto completion = std::move(completion_);
    deleteLater();
    if (completion) completion();
  }

  bool presenting() const { return presenting_; }

 private:
  // A screen covered by a full-screen presentation leaves the widget tree's visible part, so it is
  // neither painted nor reachable with the keyboard beneath the presented screen.
  void setCoveredVisible(bool visible) {
    if (!covered_ || !presented_) return;
    QWidget* coveredView = covered_->viewIfLoaded();
    QWidget* presentedView = presented_->viewIfLoaded();
    // A covered view that contains the presented view is never hidden, since that would hide the
    // presented screen too.
    if (!coveredView || !presentedView || coveredView->isAncestorOf(presentedView)) return;
    coveredView->setVisible(visible);
  }

  QPointer<ViewController> presenter_;
  QPointer<ViewController> presented_;
  QPointer<ViewController> covered_;
  bool presenting_;
  bool animated_;
  std::function<void()> completion_;
  QPointer<QPropertyAnimation> animation_;
  QPointer<QGraphicsEffect> effect_;
  bool finished_ = false;
};

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController() {
  // Unlinks from the parent's list of children; QObject ownership is left to Qt.
  if (parent_) parent_->children_.removeAll(QPointer<ViewController>(this));
  // A presentation that ends by destruction instead of a dismissal still gives back the screen it
  // covered and takes the presented view off the window.
  if (presenting_ && presenting_->presented_ == this) presenting_->presentationLost(this, false);
  // When this presenter dies while showing a screen, that screen's view is taken off the window
  // and unlinked, with no transition.
  if (ViewController* presented = presented_) {
    presentationLost(presented, true);
    if (QWidget* view = presented->viewIfLoaded()) {
      view->hide();
      view->setParent(nullptr);
    }
    presented->presenting_ = nullptr;
  }
  // The view dies with its controller; data() is null if the view is already gone.
  delete view_.data();
}

// The first call builds the view with loadView, falling back to the base plain white widget when
// an override sets none. loadingView_ makes a reentrant call from inside loadView return the
// current view, possibly null, instead of recursing. viewDidLoad runs after the flag is cleared,
// so it may call view().
QWidget* ViewController::view() {
  if (view_ || loadingView_) return view_;
  loadingView_ = true;
  loadView();
  if (!view_) ViewController::loadView();
  // Applies a Light override that was set before the view existed.
  if (interfaceStyle_ == UserInterfaceStyle::Light) view_->setPalette(Appearance::lightPalette());
  loadingView_ = false;
  viewDidLoad();
  return view_;
}

void ViewController::loadView() {
  auto* view = new QWidget;
  view->setAutoFillBackground(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, Qt::white);
  view->setPalette(palette);
  setView(view);
}

void ViewController::setView(QWidget* view) {
  if (view_ == view) return;
  // The old view is deleted later, not at once, since one of its events may still be on the stack.
  if (view_) view_->deleteLater();
  view_ = view;
  // An unnamed view takes the controller's class name as its object name.
  if (view && view->objectName().isEmpty()) view->setObjectName(metaObject()->className());
}

// The layout is created on the widget, which owns it.
QVBoxLayout* ViewController::zeroMarginColumn(QWidget* widget) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

void ViewController::setTitle(const QString& title) {
  // An unchanged title does nothing; a changed one also updates the navigation item, creating it,
  // and is announced.
  if (title_ == title) return;
  title_ = title;
  navigationItem()->setTitle(title);
  emit titleChanged(title);
}

NavigationItem* ViewController::navigationItem() {
  if (!navigationItem_) {
    // Created on first use, parented to this controller and given the current title.
    navigationItem_ = new NavigationItem(this);
    navigationItem_->setTitle(title_);
  }
  return navigationItem_;
}

void ViewController::setTabBarItem(const TabBarItem& item) {
  tabBarItem_ = item;
  // Only a direct TabBarController parent rebuilds its buttons.
  if (auto* tabs = dynamic_cast<TabBarController*>(parent_.data())) tabs->rebuildButtons();
}

QList<ViewController*> ViewController::childViewControllers() const {
  QList<ViewController*> alive;
  // children_ holds QPointers; destroyed children drop out here.
  for (const auto& child : children_)
    if (child) alive.append(child);
  return alive;
}

NavigationController* ViewController::navigationController() const {
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* tabs = dynamic_cast<TabBarController*>(p)) return tabs;
  return nullptr;
}

// Takes QObject ownership only of a controller that has no QObject parent, and marks it adopted so
// releaseIfAdopted can delete it later.
void ViewController::adoptIfOrphan(ViewController* child) {
  if (child->parent()) return;
  child->setParent(this);
  child->adopted_ = true;
}

void ViewController::releaseIfAdopted() {
  if (!adopted_) return;
  adopted_ = false;
  deleteLater();
}

// Deletes an unwanted controller on the next turn, but only if by then it has no QObject parent,
// no presenter and no parent controller.
void ViewController::releaseLaterIfUnowned(ViewController* viewController) {
  // The caller may still hand it to another container within this turn.
  QTimer::singleShot(0, viewController, [viewController] {
    if (!viewController->parent() && !viewController->presenting_ && !viewController->parent_)
      viewController->deleteLater();
  });
}

void ViewController::addChildViewController(ViewController* child) {
  // Null, self and an existing child are ignored; a child of another parent is moved here, and
  // children_ keeps insertion order.
  if (!child || child == this || child->parent_ == this) return;
  if (child->parent_) child->removeFromParentViewController();
  adoptIfOrphan(child);
  child->parent_ = this;
  children_.append(child);
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  // QObject ownership is untouched: an adopted child stays a QObject child of its old parent.
  parent_->children_.removeAll(QPointer<ViewController>(this));
  parent_ = nullptr;
}

// Links the child, prepares it, loads its view, puts the view in the container's layout, then
// matches the child's appearance to the parent's. Example: a parent in Appeared gives the child
// both will and did appear. A parent in Appearing gives only will; did follows when the parent's
// endAppearanceTransition cascades.
void ViewController::embed(ViewController* child, QWidget* container) {
  if (!child || !container) return;
  addChildViewController(child);
  // As with a storyboard segue, the parent prepares the child before the child's view loads.
  prepareForSegue(child);
  QWidget* childView = child->view();
  // A container without a layout gets a zero-margin column.
  if (!container->layout()) zeroMarginColumn(container);
  container->layout()->addWidget(childView);
  childView->show();
  if (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared) {
    child->beginAppearanceTransition(true, false);
    if (appearance_ == AppearanceState::Appeared) child->endAppearanceTransition();
  }
}

void ViewController::prepareForSegue(ViewController* destination) { Q_UNUSED(destination); }

// Walks up the parent chain, so a child inside a presented container reports the container's
// presenter.
ViewController* ViewController::presentingViewController() const {
  if (presenting_) return presenting_;
  return parent_ ? parent_->presentingViewController() : nullptr;
}

// The top of the parent chain is the screen that a full-screen presentation hides.
ViewController* ViewController::presentationContext() {
  ViewController* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

void ViewController::present(ViewController* viewController, bool animated,
                             std::function<void()> completion) {
  if (!viewController || viewController == this) return;
  // A dismissal still running finishes first, so a screen can present right after dismissing.
  if (presentationInProgress_ && !presented_.isNull()) {
    for (auto* t : helpersOf<PresentationTransition>(this))
      if (!t->presenting()) t->finish();
  }
  // A presenter already showing a screen refuses with a warning, and the refused controller is
  // deleted on the next turn unless something takes it.
  if (presented_) {
    qWarning("Attempt to present %s on %s which is already presenting %s",
             viewController->metaObject()->className(), metaObject()->className(),
             presented_->metaObject()->className());
    releaseLaterIfUnowned(viewController);
    return;
  }
  // A controller that is presented or embedded elsewhere is refused but not released.
  if (viewController->presenting_ || viewController->parent_) {
    qWarning("Attempt to present %s which is already shown elsewhere",
             viewController->metaObject()->className());
    return;
  }
  adoptIfOrphan(viewController);
  presented_ = viewController;
  viewController->presenting_ = this;
  presentedScreens().append(viewController);
  presentationInProgress_ = true;
  ViewController* covered = nullptr;
  // Only full-screen presentations cover the context, and only when it is appeared or appearing; a
  // context already hidden is left alone.
  if (viewController->modalPresentationStyle() == ModalPresentationStyle::FullScreen) {
    covered = presentationContext();
    if (!covered->isAppeared() && covered->appearance_ != AppearanceState::Appearing) covered = nullptr;
  }
  auto* transition =
      new PresentationTransition(this, viewController, covered, true, animated, std::move(completion));
  transition->start();
}

// A presenter dismisses its own screen. From a presented screen, or any child inside one, the
// nearest presenter up the chain does it. With nothing to dismiss, the completion still runs on
// the next turn.
void ViewController::dismiss(bool animated, std::function<void()> completion) {
  if (presented_) {
    dismissPresented(animated, std::move(completion));
    return;
  }
  for (ViewController* p = this; p; p = p->parent_) {
    if (p->presenting_) {
      p->presenting_->dismissPresented(animated, std::move(completion));
      return;
    }
  }
  if (completion) QTimer::singleShot(0, this, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  ViewController* presented = presented_;
  if (!presented) return;
  // A presentation still coming in ends now, so the will/did callbacks stay paired.
  for (auto* t : helpersOf<PresentationTransition>(this)) t->finish();
  // Finishing those transitions runs their completions, which may already have ended this
  // presentation.
  if (presented_ != presented) {
    if (completion) QTimer::singleShot(0, this, std::move(completion));
    return;
  }
  presentedScreens().removeAll(QPointer<ViewController>(presented));
  // Whatever the presented screen presents goes away with it, at once.
  if (presented->presented_) presented->dismissPresented(false, {});
  for (auto* t : helpersOf<PresentationTransition>(presented)) t->finish();
  presentationInProgress_ = true;
  ViewController* covered = nullptr;
  // When dismissing, the covered context is one that is disappearing or has disappeared.
  if (presented->modalPresentationStyle() == ModalPresentationStyle::FullScreen) {
    covered = presentationContext();
    if (covered->appearance_ != AppearanceState::Disappearing &&
        covered->appearance_ != AppearanceState::Disappeared)
      covered = nullptr;
  }
  auto* transition =
      new PresentationTransition(this, presented, covered, false, animated, std::move(completion));
  transition->start();
}

// Called from the presenter's destructor with presenterDestroyed true, or from the presented
// screen's with false. The link is cleared, and a hidden full-screen context is shown again with
// immediate will and did appear. A context that is the dying presenter itself is not restored.
void ViewController::presentationLost(ViewController* presented, bool presenterDestroyed) {
  presentedScreens().removeAll(QPointer<ViewController>(presented));
  presented_ = nullptr;
  presentationInProgress_ = false;
  ViewController* context = presentationContext();
  if ((presenterDestroyed && context == this) ||
      presented->presentationStyle_ != ModalPresentationStyle::FullScreen)
    return;
  if (context->appearance_ != AppearanceState::Disappeared &&
      context->appearance_ != AppearanceState::Disappearing)
    return;
  if (QWidget* view = context->viewIfLoaded()) view->show();
  context->beginAppearanceTransition(true, false);
  context->endAppearanceTransition();
}

QList<ViewController*> ViewController::presentedViewControllers() {
  // Prunes destroyed screens, then returns the rest in the order they were presented.
  presentedScreens().removeAll(QPointer<ViewController>());
  QList<ViewController*> screens;
  for (const auto& screen : presentedScreens()) screens.append(screen);
  return screens;
}

bool ViewController::cancelOnEscape() {
  // Only a screen presented directly answers Escape; a child inside one returns false.
  if (!presenting_) return false;
  dismiss(true);
  return true;
}

void ViewController::setHidesBottomBarWhenPushed(bool hides) {
  if (hidesBottomBarWhenPushed_ == hides) return;
  hidesBottomBarWhenPushed_ = hides;
  // Both this controller and its parent are told of the change.
  childBottomBarPreferenceChanged();
  if (parent_) parent_->childBottomBarPreferenceChanged();
}

void ViewController::setOverrideUserInterfaceStyle(UserInterfaceStyle style) {
  // Dark is ignored, so the stored style stays as it was.
  if (style == UserInterfaceStyle::Dark) return;
  interfaceStyle_ = style;
  if (style == UserInterfaceStyle::Light && view_) view_->setPalette(Appearance::lightPalette());
}

QList<ViewController*> ViewController::childrenForAppearance() const { return childViewControllers(); }

// A second begin in the same direction returns without callbacks or cascade. Appearing loads the
// view before viewWillAppear, and children follow the parent's callbacks.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    if (appearance_ == AppearanceState::Appeared || appearance_ == AppearanceState::Appearing) return;
    appearance_ = AppearanceState::Appearing;
    appearanceAnimated_ = animated;
    view();
    viewWillAppear(animated);
  } else {
    if (appearance_ == AppearanceState::Disappeared || appearance_ == AppearanceState::Disappearing) return;
    appearance_ = AppearanceState::Disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (ViewController* child : childrenForAppearance()) child->beginAppearanceTransition(appearing, animated);
}

// Only a transition in progress ends; otherwise nothing happens, children included. Did-callbacks
// get the animated flag recorded at begin.
void ViewController::endAppearanceTransition() {
  if (appearance_ == AppearanceState::Appearing) {
    appearance_ = AppearanceState::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == AppearanceState::Disappearing) {
    appearance_ = AppearanceState::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  for (ViewController* child : childrenForAppearance()) child->endAppearanceTransition();
}

}  // namespace platform
