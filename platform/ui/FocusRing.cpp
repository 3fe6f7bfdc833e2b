/*
 * Keeps at most one focus ring, managed by an application-wide event filter. Tab, Backtab and
 * arrow key presses set the navigating flag; mouse presses, double clicks and touch begins clear
 * it and refresh. Each focusChanged signal refreshes. refresh() keeps the ring when its parent is
 * already the target; otherwise it deletes the ring and creates a new one as a child of the new
 * target.
 */
#include "platform/ui/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// Watches the whole application's input: navigation keys turn the ring on, a press of the mouse
// or a touch turns it off; every focus change moves it.
class FocusTracker : public QObject {
 public:
  bool navigating = false;
  QPointer<FocusRing> ring;

 protected:
  // A key press only sets the flag; the ring appears on the next refresh, for example from a focus
  // change.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(event)->key()) {
          case Qt::Key_Tab:
          case Qt::Key_Backtab:
          case Qt::Key_Left:
          case Qt::Key_Right:
          case Qt::Key_Up:
          case Qt::Key_Down:
            navigating = true;
            break;
          default:
            break;
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TouchBegin:
        if (navigating) {
          navigating = false;
          FocusRing::refresh();
        }
        break;
      default:
        break;
    }
    // Never consumes the event, so input still reaches its widgets.
    return QObject::eventFilter(watched, event);
  }
};

FocusTracker* tracker() {
  // Created only once an application object exists; before that, callers get null and do nothing.
  static FocusTracker* instance = nullptr;
  if (!instance && qApp) {
    instance = new FocusTracker;
    instance->setParent(qApp);
    qApp->installEventFilter(instance);
    QObject::connect(qApp, &QApplication::focusChanged, instance, [] { FocusRing::refresh(); });
  }
  return instance;
}

// The widget that shows the keyboard focus: the focus widget itself, or the focused cell of a list.
QWidget* ringTarget() {
  QWidget* focus = QApplication::focusWidget();
  // Only visible widgets that take focus by Tab get a ring.
  if (!focus || !focus->isVisible() || !(focus->focusPolicy() & Qt::TabFocus)) return nullptr;
  if (auto* list = qobject_cast<CollectionView*>(focus)) return list->keyboardFocusCell();
  return focus;
}

}  // namespace

FocusRing::FocusRing(QWidget* target) : ParentCover(target) {
  setObjectName("FocusRing");
  show();
  raise();
}

void FocusRing::install() { tracker(); }

void FocusRing::setKeyboardNavigating(bool navigating) {
  FocusTracker* t = tracker();
  if (!t || t->navigating == navigating) return;
  t->navigating = navigating;
  refresh();
}

QWidget* FocusRing::target() {
  FocusTracker* t = tracker();
  return t && t->ring && t->ring->isVisible() ? t->ring->parentWidget() : nullptr;
}

void FocusRing::refresh() {
  FocusTracker* t = tracker();
  if (!t) return;
  QWidget* wanted = t->navigating ? ringTarget() : nullptr;
  // Raising keeps the ring above siblings added since it was shown.
  if (t->ring && t->ring->parentWidget() == wanted) {
    t->ring->raise();
    return;
  }
  // The QPointer becomes null when the ring was destroyed with its old target, so the delete then
  // acts on null.
  delete t->ring.data();
  if (wanted) t->ring = new FocusRing(wanted);
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn inside the target, following its rounded corners where it has them.
  const auto* view = qobject_cast<const View*>(parentWidget());
  const double radius = view ? view->layer().cornerRadius() : 4;
  const double half = kWidth / 2.0;
  QPen pen(color(), kWidth);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The rect is inset by half the pen width so the stroke stays inside the widget. The radius
  // shrinks by the same amount, so a radius of 4 gives 2.5.
  const QRectF ring = QRectF(rect()).adjusted(half, half, -half, -half);
  const double r = std::max(0.0, radius - half);
  painter.drawRoundedRect(ring, r, r);
}

}  // namespace platform
