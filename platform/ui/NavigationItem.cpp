/*
 * Holds a navigation item's title and its left and right bar button lists, and emits changed
 * whenever one of them is set or a listed item is destroyed. Items are kept as guarded pointers,
 * so the getters skip destroyed items, and the single-item getters return the first item still
 * alive. Setting a list takes ownership only of items that have no parent yet.
 */
#include "platform/ui/NavigationItem.h"

namespace platform {

namespace {
// Drops entries whose item has been destroyed and keeps the order of the rest; a list whose items
// are all gone gives an empty result.
QList<BarButtonItem*> alive(const QList<QPointer<BarButtonItem>>& items) {
  QList<BarButtonItem*> result;
  for (const auto& item : items)
    if (item) result.append(item);
  return result;
}
}  // namespace

void NavigationItem::setTitle(const QString& title) {
  // Setting an equal title emits nothing.
  if (title_ == title) return;
  title_ = title;
  emit changed();
}

QList<BarButtonItem*> NavigationItem::leftBarButtonItems() const { return alive(left_); }
QList<BarButtonItem*> NavigationItem::rightBarButtonItems() const { return alive(right_); }

QList<QPointer<BarButtonItem>> NavigationItem::adopt(const QList<BarButtonItem*>& items) {
  QList<QPointer<BarButtonItem>> kept;
  for (BarButtonItem* item : items) {
    // Null entries are skipped. UniqueConnection stops an item that is passed in again from
    // emitting changed twice when it is destroyed.
    if (!item) continue;
    if (!item->parent()) item->setParent(this);
    connect(item, &QObject::destroyed, this, &NavigationItem::changed, Qt::UniqueConnection);
    kept.append(item);
  }
  return kept;
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items) {
  // Replaces the whole side and emits even when the new list equals the old one.
  left_ = adopt(items);
  emit changed();
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items) {
  right_ = adopt(items);
  emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) {
  setLeftBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{});
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item) {
  setRightBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{});
}

BarButtonItem* NavigationItem::leftBarButtonItem() const {
  // With [a, b] where a has been destroyed, this returns b.
  const auto items = leftBarButtonItems();
  return items.isEmpty() ? nullptr : items.first();
}

BarButtonItem* NavigationItem::rightBarButtonItem() const {
  const auto items = rightBarButtonItems();
  return items.isEmpty() ? nullptr : items.first();
}

}  // namespace platform
