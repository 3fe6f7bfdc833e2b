#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace platform {

// Undo history with groups per main-queue turn, for main-thread use.
//
// - Registrations made while one event (one turn of the main queue) is handled form one group; the
//   group closes when control returns to the event loop (at the next window-system event, queued
//   call or timer event), or when undo() or redo() is called.
// - A registration made outside undo and redo goes to the undo stack and empties the redo stack; one
//   made while undoing goes to the redo stack; one made while redoing goes back to the undo stack.
// - undo() and redo() run the newest group's handlers, newest first. There is no level limit.
// Handlers are owned by the manager until they run or the history is cleared, so whatever they
// capture (a std::shared_ptr to a sticker, an old value) stays alive that long.
class UndoManager : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;

  explicit UndoManager(QObject* parent = nullptr);
  ~UndoManager() override;

  // `target` only identifies the entry for removeAllActions(target); it is not dereferenced.
  void registerUndo(const void* target, Handler handler);

  bool canUndo() const;
  bool canRedo() const;

  void undo();
  void redo();

  void removeAllActions();
  void removeAllActions(const void* target);

 signals:
  // After every change of either stack (registration, undo, redo, removal).
  void changed();

 private:
  friend class UndoTurnWatcher;
  struct Entry {
    const void* target;
    Handler handler;
  };
  using Group = std::vector<Entry>;

  void closeOpenGroup();
  void runGroup(Group group);

  std::vector<Group> undoStack_;
  std::vector<Group> redoStack_;
  Group openGroup_;
  bool groupOpen_ = false;
  bool closeQueued_ = false;
  bool undoing_ = false;
  bool redoing_ = false;
};

}  // namespace platform
