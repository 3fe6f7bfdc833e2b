#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/ui/BarButtonItem.h"

namespace platform {

// What a navigation bar shows while its screen is on top: a title and bar button items. Setting
// items adopts those without owner; an item dropped from the list stays alive with its owner.
class NavigationItem : public QObject {
  Q_OBJECT

 public:
  explicit NavigationItem(QObject* parent = nullptr) : QObject(parent) {}

  QString title() const { return title_; }
  void setTitle(const QString& title);

  QList<BarButtonItem*> leftBarButtonItems() const;
  QList<BarButtonItem*> rightBarButtonItems() const;
  void setLeftBarButtonItems(const QList<BarButtonItem*>& items);
  void setRightBarButtonItems(const QList<BarButtonItem*>& items);
  // Replaces the side with one item (or none for nullptr).
  void setLeftBarButtonItem(BarButtonItem* item);
  void setRightBarButtonItem(BarButtonItem* item);
  BarButtonItem* leftBarButtonItem() const;
  BarButtonItem* rightBarButtonItem() const;

 signals:
  void changed();

 private:
  QList<QPointer<BarButtonItem>> adopt(const QList<BarButtonItem*>& items);

  QString title_;
  QList<QPointer<BarButtonItem>> left_;
  QList<QPointer<BarButtonItem>> right_;
};

}  // namespace platform
