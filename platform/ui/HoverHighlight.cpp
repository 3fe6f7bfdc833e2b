/*
 * Keeps at most one hover wash per target widget: setHovered finds it among the target's direct
 * children, makes it on the first hover, then resizes and raises it each time, hiding it
 * otherwise; isHovered reads its visibility.
 */
#include "platform/ui/HoverHighlight.h"

#include <QPainter>

#include "platform/core/RoundedRect.h"
#include "platform/ui/View.h"

namespace platform {

HoverHighlight::HoverHighlight(QWidget* target) : ParentCover(target) { setObjectName("HoverHighlight"); }

HoverHighlight* HoverHighlight::of(const QWidget* target) {
  // Only direct children are searched, so a wash belonging to a nested child widget is not taken
  // for the target's.
  return target ? target->findChild<HoverHighlight*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void HoverHighlight::setHovered(QWidget* target, bool hovered) {
  if (!target) return;
  HoverHighlight* wash = of(target);
  if (!hovered) {
    if (wash) wash->hide();
    return;
  }
  if (!wash) wash = new HoverHighlight(target);
  // Resized on every hover, as the target may have changed size while the wash was hidden.
  wash->setGeometry(target->rect());
  wash->show();
  wash->raise();
}

bool HoverHighlight::isHovered(const QWidget* target) {
  const HoverHighlight* wash = of(target);
  return wash && !wash->isHidden();
}

void HoverHighlight::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto* view = qobject_cast<const View*>(parentWidget());
  // A parent that is not a View gets square corners.
  const double radius = view ? view->layer().cornerRadius() : 0;
  painter.fillPath(roundedRectPath(QRectF(rect()), radius), color());
}

}  // namespace platform
