/*
 * Keeps a child widget that ignores the mouse and takes no focus sized to its parent, by watching
 * the parent's resize and child-added events.
 */
#include "platform/ui/ParentCover.h"

#include <QEvent>

namespace platform {

ParentCover::ParentCover(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(parent->rect());
  parent->installEventFilter(this);
}

bool ParentCover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    // A new sibling would stack above the cover, so a visible cover raises itself again.
    if (event->type() == QEvent::Resize)
      setGeometry(parentWidget()->rect());
    else if (event->type() == QEvent::ChildAdded && isVisible())
      raise();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace platform
