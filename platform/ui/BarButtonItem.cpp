/*
 * Returns the widget a bar shows for an item: the custom view, or else a flat tool button built on
 * the first call from the image (or the title when there is none), whose clicks emit triggered().
 */
#include "platform/ui/BarButtonItem.h"

#include <QToolButton>

namespace platform {

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent)
    : QObject(parent), customView_(customView) {}

BarButtonItem::BarButtonItem(const QString& title, QObject* parent) : QObject(parent), title_(title) {}

BarButtonItem::BarButtonItem(const QIcon& image, QObject* parent) : QObject(parent), image_(image) {}

BarButtonItem::~BarButtonItem() { delete customView_.data(); }

QWidget* BarButtonItem::widget() {
  if (customView_) return customView_;
  auto* button = new QToolButton;
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  if (!image_.isNull()) {
    button->setIcon(image_);
    button->setIconSize(QSize(22, 22));
  } else {
    button->setText(title_);
  }
  connect(button, &QToolButton::clicked, this, &BarButtonItem::triggered);
  // The button is stored as the custom view, so later calls return it and the destructor deletes
  // it.
  customView_ = button;
  return button;
}

}  // namespace platform
