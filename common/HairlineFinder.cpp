#include "common/HairlineFinder.h"

#include "platform/ui/ImageView.h"

platform::ImageView* findHairline(QWidget* view) {
  if (!view) return nullptr;
  if (auto* imageView = qobject_cast<platform::ImageView*>(view); imageView && view->height() <= 1)
    return imageView;
  // children() lists subviews back to front: raising a widget moves it to the end.
  for (QObject* child : view->children()) {
    if (!child->isWidgetType()) continue;
    if (auto* found = findHairline(static_cast<QWidget*>(child))) return found;
  }
  return nullptr;
}
