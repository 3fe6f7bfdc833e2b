#include "platform/core/UndoManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>

namespace platform {

// Window-system events (input, expose), queued calls and timer events are only delivered from the
// event loop, so one arriving means the turn in which a group was opened is over, also when Qt
// handles several of them before it reaches the queued call that closes the group.
class UndoTurnWatcher : public QObject {
 public:
  static void watch(UndoManager* manager) {
    static QPointer<UndoTurnWatcher> watcher;
    if (!watcher && QCoreApplication::instance()) {
      watcher = new UndoTurnWatcher(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(watcher);
    }
    if (std::find(open().begin(), open().end(), manager) == open().end()) open().push_back(manager);
  }
  static void forget(UndoManager* manager) { std::erase(open(), manager); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (open().empty()) return false;
    const QEvent::Type type = event->type();
    if (event->spontaneous() || type == QEvent::MetaCall || type == QEvent::Timer) {
      const std::vector<UndoManager*> managers = std::move(open());
      open().clear();
      for (UndoManager* m : managers) m->closeOpenGroup();
    }
    return false;
  }

 private:
  using QObject::QObject;
  static std::vector<UndoManager*>& open() {
    static std::vector<UndoManager*> managers;
    return managers;
  }
};

UndoManager::UndoManager(QObject* parent) : QObject(parent) {}

UndoManager::~UndoManager() { UndoTurnWatcher::forget(this); }

void UndoManager::registerUndo(const void* target, Handler handler) {
  if (!handler) return;
  if (undoing_ || redoing_) {
    // undo() and redo() collect these into the group they push when they finish.
    openGroup_.push_back(Entry{target, std::move(handler)});
    return;
  }
  if (!groupOpen_) {
    groupOpen_ = true;
    UndoTurnWatcher::watch(this);
    if (!closeQueued_) {
      closeQueued_ = true;
      // A queued call runs once the current event has been handled: that ends the turn.
      QMetaObject::invokeMethod(
          this,
          [this] {
            closeQueued_ = false;
            closeOpenGroup();
          },
          Qt::QueuedConnection);
    }
  }
  openGroup_.push_back(Entry{target, std::move(handler)});
  redoStack_.clear();
  emit changed();
}

void UndoManager::closeOpenGroup() {
  if (!groupOpen_) return;
  groupOpen_ = false;
  UndoTurnWatcher::forget(this);
  if (!openGroup_.empty()) undoStack_.push_back(std::move(openGroup_));
  openGroup_.clear();
}

bool UndoManager::canUndo() const { return !undoStack_.empty() || (groupOpen_ && !openGroup_.empty()); }

bool UndoManager::canRedo() const { return !redoStack_.empty(); }

void UndoManager::runGroup(Group group) {
  // Newest registration first, so that a group of dependent changes unwinds in reverse.
  for (auto it = group.rbegin(); it != group.rend(); ++it) it->handler();
}

void UndoManager::undo() {
  if (undoing_ || redoing_) return;
  closeOpenGroup();
  if (undoStack_.empty()) return;
  Group group = std::move(undoStack_.back());
  undoStack_.pop_back();
  undoing_ = true;
  runGroup(std::move(group));
  undoing_ = false;
  if (!openGroup_.empty()) redoStack_.push_back(std::move(openGroup_));
  openGroup_.clear();
  emit changed();
}

void UndoManager::redo() {
  if (undoing_ || redoing_) return;
  closeOpenGroup();
  if (redoStack_.empty()) return;
  Group group = std::move(redoStack_.back());
  redoStack_.pop_back();
  redoing_ = true;
  runGroup(std::move(group));
  redoing_ = false;
  // Unlike a fresh registration, the inverse of a redo keeps the rest of the redo stack.
  if (!openGroup_.empty()) undoStack_.push_back(std::move(openGroup_));
  openGroup_.clear();
  emit changed();
}

void UndoManager::removeAllActions() {
  undoStack_.clear();
  redoStack_.clear();
  openGroup_.clear();
  groupOpen_ = false;
  UndoTurnWatcher::forget(this);
  emit changed();
}

void UndoManager::removeAllActions(const void* target) {
  auto dropTarget = [target](Group& group) {
    std::erase_if(group, [target](const Entry& e) { return e.target == target; });
  };
  auto clean = [&](std::vector<Group>& stack) {
    for (Group& g : stack) dropTarget(g);
    std::erase_if(stack, [](const Group& g) { return g.empty(); });
  };
  clean(undoStack_);
  clean(redoStack_);
  dropTarget(openGroup_);
  emit changed();
}

}  // namespace platform
