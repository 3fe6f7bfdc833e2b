#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/core/UserDefaults.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {
QPointer<Window>& key() {
  static QPointer<Window> window;
  return window;
}

// Asks the shown screens from `screen` down, innermost first, then `screen` itself, until one
// answers true.
bool askShownScreens(ViewController* screen, const std::function<bool(ViewController*)>& ask) {
  if (!screen || !screen->isAppeared()) return false;
  for (ViewController* child : screen->childViewControllers())
    if (askShownScreens(child, ask)) return true;
  return ask(screen);
}

bool runKeyCommand(ViewController* screen, QKeyCombination input) {
  for (const KeyCommand& command : screen->keyCommands()) {
    if (command.input == input) {
      if (command.action) command.action();
      return true;
    }
  }
  return false;
}

constexpr int kAutosaveDelayMs = 400;

// A widget's shown children as they are read: in rows from the top, each row from the left. A
// child joins the row above when its middle lies above the bottom of that row's first child, so
// controls of different heights side by side make one row.
QList<QWidget*> childrenInReadingOrder(QWidget* parent) {
  QList<QWidget*> children;
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child && !child->isWindow() && child->isVisible()) children.append(child);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](QWidget* a, QWidget* b) { return a->geometry().top() < b->geometry().top(); });
  for (qsizetype row = 0; row < children.size();) {
    const int bottom = children[row]->geometry().bottom();
    qsizetype end = row + 1;
    while (end < children.size() && children[end]->geometry().center().y() <= bottom) ++end;
    std::stable_sort(children.begin() + row, children.begin() + end,
                     [](QWidget* a, QWidget* b) { return a->geometry().left() < b->geometry().left(); });
    row = end;
  }
  return children;
}

bool isTabStop(QWidget* widget) {
  if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) return false;
  if (qobject_cast<ProgressOverlay*>(widget)) return false;
  // A list is one stop, and only one that can be tapped and has something to tap.
  if (auto* list = qobject_cast<CollectionView*>(widget)) {
    if (!list->allowsSelection()) return false;
    for (int section = 0; section < list->numberOfSections(); ++section)
      if (list->numberOfItems(section) > 0) return true;
    return false;
  }
  return true;
}

void collectTabStops(QWidget* parent, QList<QWidget*>& stops) {
  for (QWidget* child : childrenInReadingOrder(parent)) {
    if (!child->isEnabled()) continue;
    if (isTabStop(child)) stops.append(child);
    collectTabStops(child, stops);
  }
}

QString frameKey(const QString& name) { return QStringLiteral("WindowFrame ") + name; }

// The window manager's frame around `window` (zero before it is framed, or without a manager).
QMargins frameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

// The screen whose available area holds the most of `frame`; the primary screen when none does.
QScreen* screenHolding(const QRect& frame) {
  QScreen* best = nullptr;
  qint64 bestArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry() & frame;
    const qint64 area = qint64(common.width()) * common.height();
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best ? best : QGuiApplication::primaryScreen();
}

}  // namespace

Window::Window(QWidget* parent) : QWidget(parent) {
  setObjectName("Window");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  autosave_.setSingleShot(true);
  autosave_.setInterval(kAutosaveDelayMs);
  connect(&autosave_, &QTimer::timeout, this, [this] { saveFrame(); });
  FocusRing::install();
  // The keyboard starts on the window itself, not on the first control Tab would reach: keys go
  // to the screens until Tab or a click gives them to a control.
  setFocus(Qt::OtherFocusReason);
}

Window::~Window() {
  if (isVisible()) saveFrame();
  if (root_ && isVisible()) {
    root_->beginAppearanceTransition(false, false);
    root_->endAppearanceTransition();
  }
  if (root_ && ownsRoot_) delete root_.data();
}

void Window::setRootViewController(ViewController* root) {
  if (root == root_) return;
  ViewController* old = root_;
  const bool shown = isVisible();
  if (old) {
    if (shown) old->beginAppearanceTransition(false, false);
    if (QWidget* v = old->viewIfLoaded()) {
      v->hide();
      v->setParent(nullptr);
    }
    if (shown) old->endAppearanceTransition();
    if (ownsRoot_) old->deleteLater();
  }
  root_ = root;
  ownsRoot_ = false;
  if (!root) return;
  if (!root->parent()) {
    root->setParent(this);
    ownsRoot_ = true;
  }
  QWidget* v = root->view();
  v->setParent(this);
  v->setGeometry(rect());
  v->lower();
  v->show();
  if (shown) {
    root->beginAppearanceTransition(true, false);
    root->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  key() = this;
  show();
  raise();
  activateWindow();
}

Window* Window::keyWindow() { return key(); }

bool Window::setFrameAutosaveName(const QString& name) {
  autosaveName_ = name;
  if (name.isEmpty()) return false;
  connect(qApp, &QCoreApplication::aboutToQuit, this, &Window::saveFrame, Qt::UniqueConnection);
  const std::optional<QString> saved = UserDefaults::standard().stringForKey(frameKey(name));
  // Qt's saved geometry names the screen; on restoring it keeps the window on that screen while it
  // is there. It does not shrink a frame larger than the screen, nor one that was saved corrupt.
  const bool restored = saved && restoreGeometry(QByteArray::fromBase64(saved->toLatin1()));
  if (restored) fitFrameOnScreen();
  return restored;
}

void Window::fitFrameOnScreen() {
  if (isMaximized() || isFullScreen()) return;
  const QMargins margins = frameMargins(this);
  fittedFrame_ = margins;
  QScreen* screen = screenHolding(frameGeometry());
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QSize room = available.size().shrunkBy(margins).expandedTo(QSize(1, 1));
  if (minimumWidth() > room.width() || minimumHeight() > room.height())
    setMinimumSize(minimumSize().boundedTo(room));
  const QSize inner = size().boundedTo(room);
  QRect frame(pos(), inner.grownBy(margins));
  // The top-left corner wins where even the smallest window cannot fit.
  frame.moveLeft(
      qMax(available.left(), qMin(frame.left(), available.left() + available.width() - frame.width())));
  frame.moveTop(
      qMax(available.top(), qMin(frame.top(), available.top() + available.height() - frame.height())));
  if (inner != size()) resize(inner);
  if (frame.topLeft() != pos()) move(frame.topLeft());
}

void Window::saveFrame() const {
  if (autosaveName_.isEmpty()) return;
  UserDefaults::standard().setString(frameKey(autosaveName_), QString::fromLatin1(saveGeometry().toBase64()));
}

ViewController* Window::frontPresentedScreen() const {
  const QList<ViewController*> presented = ViewController::presentedViewControllers();
  for (auto it = presented.crbegin(); it != presented.crend(); ++it) {
    QWidget* view = (*it)->viewIfLoaded();
    if (view && view->window() == this && view->isVisible()) return *it;
  }
  return nullptr;
}

bool Window::performEscape() {
  // Only the screen presented last is in front; if it has nothing to cancel, nothing else is asked.
  if (ViewController* front = frontPresentedScreen()) return front->cancelOnEscape();
  return askShownScreens(root_, [](ViewController* screen) { return screen->cancelOnEscape(); });
}

bool Window::performKeyCommand(QKeyCombination input) {
  // A presented screen is modal: the screens beneath it take no keys.
  ViewController* front = frontPresentedScreen();
  return askShownScreens(front ? front : root_.data(),
                         [input](ViewController* screen) { return runKeyCommand(screen, input); });
}

bool Window::performBack() {
  if (frontPresentedScreen() || ProgressOverlay::covers(this)) return false;
  return askShownScreens(root_, [](ViewController* screen) {
    auto* navigation = dynamic_cast<NavigationController*>(screen);
    return navigation && navigation->goBack();
  });
}

QList<QWidget*> Window::tabStops(QWidget* scope) {
  QList<QWidget*> stops;
  if (scope && scope->isVisible()) collectTabStops(scope, stops);
  return stops;
}

bool Window::focusNextPrevChild(bool next) {
  if (ProgressOverlay::covers(this)) return true;
  QWidget* current = focusWidget();
  // The focused control went out of sight (its screen was covered, left or closed): the focus rests
  // on the window until Tab moves it on.
  if (current && current != this && isAncestorOf(current) && !current->isVisible()) {
    setFocus(Qt::OtherFocusReason);
    return true;
  }
  ViewController* front = frontPresentedScreen();
  QWidget* scope = front && front->viewIfLoaded() ? front->viewIfLoaded() : this;
  const QList<QWidget*> stops = tabStops(scope);
  if (stops.isEmpty()) return true;
  qsizetype at = -1;
  for (qsizetype i = 0; i < stops.size(); ++i)
    if (current && (stops[i] == current || stops[i]->isAncestorOf(current))) at = i;
  const qsizetype count = stops.size();
  const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
  QWidget* widget = stops[to];
  widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // The lists around it scroll it into sight.
  for (QWidget* w = widget->parentWidget(); w && w != this; w = w->parentWidget())
    if (auto* list = qobject_cast<CollectionView*>(w)) list->ensureWidgetVisible(widget);
  return true;
}

void Window::keyPressEvent(QKeyEvent* event) {
  // Nothing beneath a progress overlay is reached, by any key.
  if (ProgressOverlay::covers(this)) return event->accept();
  const QKeyCombination input(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
  // Return presses the focused button (Space does so by itself).
  if (input == QKeyCombination(Qt::Key_Return) || input == QKeyCombination(Qt::Key_Enter)) {
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (button && button->isEnabled()) {
      button->click();
      return event->accept();
    }
  }
  if (performKeyCommand(input)) return event->accept();
  if (input == QKeyCombination(Qt::Key_Escape) && (performEscape() || performBack())) return event->accept();
  if ((input == QKeyCombination(Qt::AltModifier, Qt::Key_Left) || input.key() == Qt::Key_Back) &&
      performBack())
    return event->accept();
  QWidget::keyPressEvent(event);
}

void Window::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton && performBack()) return event->accept();
  QWidget::mousePressEvent(event);
}

void Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (root_ && root_->viewIfLoaded()) root_->viewIfLoaded()->setGeometry(rect());
  if (keepsFrameOnScreen() && frameMargins(this) != fittedFrame_) fitFrameOnScreen();
  if (!autosaveName_.isEmpty() && isVisible()) autosave_.start();
}

void Window::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (keepsFrameOnScreen() && frameMargins(this) != fittedFrame_) fitFrameOnScreen();
  if (!autosaveName_.isEmpty() && isVisible()) autosave_.start();
}

void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous() && !autosaveName_.isEmpty()) fitFrameOnScreen();
  if (root_) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) saveFrame();
  if (root_) {
    root_->beginAppearanceTransition(false, false);
    root_->endAppearanceTransition();
  }
}

}  // namespace platform
