#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

// Name-based notifications without sender or payload. Observers are tied to a context object:
// they are removed with removeObserver(context) or when the context is destroyed. Handlers run
// synchronously on the posting thread, in the order the observers were added.
class NotificationCenter {
 public:
  static NotificationCenter& defaultCenter();

  void addObserver(QObject* context, const QString& name, std::function<void()> handler);
  void removeObserver(QObject* context);
  void removeObserver(QObject* context, const QString& name);
  void post(const QString& name);

 private:
  struct Entry {
    quint64 id;
    QPointer<QObject> context;
    QString name;
    std::function<void()> handler;
  };
  bool isRegistered(quint64 id) const;

  mutable QMutex mutex_;
  QObject guard_;  // ends the context-destroyed connections when the centre goes first
  std::vector<Entry> entries_;
  quint64 nextId_ = 1;
};

}  // namespace platform
