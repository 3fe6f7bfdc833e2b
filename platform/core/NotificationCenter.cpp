/*
 * Observers live in one mutex-guarded list of entries, each with a unique id, a weak pointer to
 * its context, a name and a handler. addObserver appends an entry and, for a context with no
 * entries yet, hooks the context's destruction to removeObserver. post copies the matching
 * handlers under the lock, then calls each one unlocked, first checking that its entry is still
 * registered.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(QObject* context, const QString& name, std::function<void()> handler) {
  if (!context || !handler) return;
  QMutexLocker lock(&mutex_);
  // A context that already has entries already has this connection, so its destruction runs
  // removeObserver once, not once per entry.
  const bool firstForContext = std::none_of(entries_.begin(), entries_.end(),
                                            [context](const Entry& e) { return e.context == context; });
  entries_.push_back(Entry{nextId_++, context, name, std::move(handler)});
  if (firstForContext)
    QObject::connect(
        context, &QObject::destroyed, &guard_, [this, context] { removeObserver(context); },
        Qt::DirectConnection);
}

void NotificationCenter::removeObserver(QObject* context) {
  QMutexLocker lock(&mutex_);
  // A destroyed context's QPointer is already null, so entries with null contexts go too.
  std::erase_if(entries_, [context](const Entry& e) { return e.context.isNull() || e.context == context; });
}

void NotificationCenter::removeObserver(QObject* context, const QString& name) {
  QMutexLocker lock(&mutex_);
  std::erase_if(entries_, [&](const Entry& e) {
    return e.context.isNull() || (e.context == context && e.name == name);
  });
}

bool NotificationCenter::isRegistered(quint64 id) const {
  QMutexLocker lock(&mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.context.isNull(); });
}

void NotificationCenter::post(const QString& name) {
  // The handlers are called with the lock released because the mutex is not recursive: a handler
  // that adds, removes or posts would otherwise block on it forever.
  std::vector<std::pair<quint64, std::function<void()>>> matching;
  {
    QMutexLocker lock(&mutex_);
    for (const Entry& e : entries_)
      if (e.name == name && !e.context.isNull()) matching.emplace_back(e.id, e.handler);
  }
  // Handlers may add or remove observers; one removed during this post is not called any more.
  for (auto& [id, handler] : matching)
    if (isRegistered(id)) handler();
}

}  // namespace platform
