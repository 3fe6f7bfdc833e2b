// The panels' changes on the selection and the canvas, undo, redo and reset. The changes themselves
// and their undo entries are StickerEdits'; the entries live on undoManagerDH, a member, so they
// never outlive the editor.
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/ImageView.h"
#include "platform/ui/Button.h"

// --- Panel operations on the selected sticker ---

void EditorVC::rotateSticker(double degrees) { edits.rotate(degrees, selectedStickerView); }

// The shape panel's rotation has its own entry and posts nothing; its undo is a setTransform.
void EditorVC::rotateShape(double degrees) { edits.rotate(degrees, selectedStickerView, false); }

void EditorVC::setTextColor(const QColor& color) { edits.setTextColor(color, selectedStickerView); }

void EditorVC::setFont(const QString& name) { edits.setFont(name, selectedStickerView); }

void EditorVC::setTextOpacity(float opacity) { edits.setTextOpacity(selectedStickerView, opacity); }

void EditorVC::setShapeColor(const QColor& color) { edits.setShapeColor(color, selectedStickerView); }

void EditorVC::setShapeOpacity(float opacity) { edits.setShapeOpacityUndoable(selectedStickerView, opacity); }

void EditorVC::moveUp() { StickerEdits::nudge(selectedStickerView, 0, -1); }

void EditorVC::moveDown() { StickerEdits::nudge(selectedStickerView, 0, 1); }

void EditorVC::moveLeft() { StickerEdits::nudge(selectedStickerView, -1, 0); }

void EditorVC::moveRight() { StickerEdits::nudge(selectedStickerView, 1, 0); }

// --- Background ---

void EditorVC::setBackgroundColor(const QColor& color) { edits.setBackgroundColor(color); }

void EditorVC::setBackgroundImage(const platform::Image& image) { edits.setBackgroundImage(image); }

void EditorVC::didLoadBackgroundImage(const std::optional<platform::Image>& image,
                                      const std::optional<platform::Error>& error) {
  edits.didLoadBackgroundImage(image, error);
}

// --- Buttons ---

void EditorVC::updateUndoRedoButtons() {
  const bool canUndo = undoManagerDH.canUndo();
  if (undoBtn) undoBtn->setEnabled(canUndo);
  if (resetBtn) resetBtn->setEnabled(canUndo);
  if (redoBtn) redoBtn->setEnabled(undoManagerDH.canRedo());
}

void EditorVC::undoBtnPressed() { performUndoOrRedo(undoBtn, UndoRedo::Undo); }

void EditorVC::redoBtnPressed() { performUndoOrRedo(redoBtn, UndoRedo::Redo); }

void EditorVC::performUndoOrRedo(platform::Button* button, UndoRedo action) {
  if (button) button->setEnabled(false);
  if (action == UndoRedo::Undo ? !undoManagerDH.canUndo() : !undoManagerDH.canRedo()) return;
  if (action == UndoRedo::Undo)
    undoManagerDH.undo();
  else
    undoManagerDH.redo();
  updateUndoRedoButtons();
}

void EditorVC::resetBtnPressed() { resetCanvas(); }

void EditorVC::resetCanvas() {
  isTemplateLoaded = false;
  backgroundImageView->setImage(platform::Image());
  // Every subview but the first, the background image view, is a sticker.
  const auto subviews = mainView->subviews();
  for (std::size_t i = 1; i < subviews.size(); ++i) subviews[i]->removeFromSuperview();
  loadTemplateIfNeeded();
  deselectAll();
  undoManagerDH.removeAllActions();
  updateUndoRedoButtons();
}
