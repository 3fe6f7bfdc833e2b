// The editor's keys: undo and redo, and the selected sticker's delete, deselect and nudges.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/ui/Button.h"

namespace {

bool textFieldHasFocus() {
  QWidget* focus = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
         qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus);
}

}  // namespace

void EditorVC::setUpKeyboard() {
  if (canvasHost) canvasHost->setFocusPolicy(Qt::ClickFocus);
}

QList<platform::KeyCommand> EditorVC::keyCommands() {
  const QPointer<EditorVC> self(this);
  const auto undo = [self] {
    if (self && self->undoBtn && self->undoBtn->isEnabled()) self->undoBtnPressed();
  };
  const auto redo = [self] {
    if (self && self->redoBtn && self->redoBtn->isEnabled()) self->redoBtnPressed();
  };
  QList<platform::KeyCommand> commands{
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Z), undo},
      {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z), redo},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_Y), redo}};
  // Without a selection Escape is left to go back from the editor.
  if (!selectedStickerView) return commands;

  const auto removeSelected = [self] {
    if (!self || !self->selectedStickerView || textFieldHasFocus()) return;
    // Exactly what a tap on the delete handle does, the confirmation included.
    self->selectedStickerView->singleTap(nullptr);
  };
  commands.append({QKeyCombination(Qt::Key_Delete), removeSelected});
  commands.append({QKeyCombination(Qt::Key_Backspace), removeSelected});
  commands.append({QKeyCombination(Qt::Key_Escape), [self] {
                     if (self) self->deselectAll();
                   }});
  // The nudge pad's moves, one point each; Shift moves the same way by a larger step.
  const struct {
    Qt::Key key;
    void (EditorVC::*move)();
    qreal dx, dy;
  } arrows[] = {{Qt::Key_Up, &EditorVC::moveUp, 0, -1},
                {Qt::Key_Down, &EditorVC::moveDown, 0, 1},
                {Qt::Key_Left, &EditorVC::moveLeft, -1, 0},
                {Qt::Key_Right, &EditorVC::moveRight, 1, 0}};
  for (const auto& arrow : arrows) {
    const auto move = arrow.move;
    const qreal dx = arrow.dx * kLargeNudge;
    const qreal dy = arrow.dy * kLargeNudge;
    commands.append({QKeyCombination(arrow.key), [self, move] {
                       if (self) (self.data()->*move)();
                     }});
    commands.append({QKeyCombination(Qt::ShiftModifier, arrow.key), [self, dx, dy] {
                       if (self) StickerEdits::nudge(self->selectedStickerView, dx, dy);
                     }});
  }
  return commands;
}
