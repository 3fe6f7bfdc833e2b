// The undoable changes the panels ask for, undo, redo and reset, and the panels' direct moves.
//
// Every setter records the value in place before its change with a handler that calls a setter of
// the same kind with that value, so undoing an entry registers its redo and redoing registers a
// new undo entry. The entries live on undoManagerDH, a member, so they never outlive the editor.
#include <cmath>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/ImageView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"

namespace {

const QString kUpdateValues = QStringLiteral("updateValues");

void postUpdateValues() { platform::NotificationCenter::defaultCenter().post(kUpdateValues); }

std::shared_ptr<CustomLabel> labelOf(const std::shared_ptr<QuorStickerView>& sticker) {
  return sticker ? std::dynamic_pointer_cast<CustomLabel>(sticker->contentView()) : nullptr;
}

std::shared_ptr<CustomImageView> imageViewOf(const std::shared_ptr<QuorStickerView>& sticker) {
  return sticker ? std::dynamic_pointer_cast<CustomImageView>(sticker->contentView()) : nullptr;
}

}  // namespace

void EditorVC::registerUndo(std::function<void(EditorVC&)> handler) {
  undoManagerDH.registerUndo(this, [this, handler = std::move(handler)] { handler(*this); });
}

// --- Sticker transform ---

void EditorVC::setTransform(const QTransform& transform, const std::shared_ptr<QuorStickerView>& sticker) {
  if (!sticker) return;
  const QTransform old = sticker->transform();
  registerUndo([sticker, old](EditorVC& editor) { editor.setTransform(old, sticker); });
  sticker->setTransform(transform);
  updateUndoRedoButtons();
  postUpdateValues();
}

void EditorVC::rotateSticker(double degrees) {
  if (!selectedStickerView) return;
  setTransform(QTransform().rotateRadians(degrees * M_PI / 180), selectedStickerView);
}

void EditorVC::rotateShape(double degrees) {
  const auto sticker = selectedStickerView;
  if (!sticker) return;
  const QTransform rotation = QTransform().rotateRadians(degrees * M_PI / 180);
  const QTransform old = sticker->transform();
  registerUndo([sticker, old](EditorVC& editor) { editor.setTransform(old, sticker); });
  sticker->setTransform(rotation);
  updateUndoRedoButtons();
}

// --- Text ---

void EditorVC::setTextColor(const QColor& color) { setTextColor(color, selectedStickerView); }

void EditorVC::setTextColor(const QColor& color, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  const QColor old = label->textColor();
  registerUndo([sticker, old](EditorVC& editor) { editor.setTextColor(old, sticker); });
  label->setTextColor(color);
  updateUndoRedoButtons();
}

void EditorVC::setFont(const QString& name) { setFont(name, selectedStickerView); }

void EditorVC::setFont(const QString& name, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  // The size stays until the sticker's next resize refits it; an unknown name gives the default font.
  applyFont(
      platform::FontRegistry::named(name, label->font().pointSizeF()).value_or(platform::Font::systemFont()),
      sticker);
}

// The entry holds the face that was there, not a name to look up again, so undo brings back that
// very face (weight, style and foundry included) at the label's size of that moment.
void EditorVC::restoreFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  applyFont(platform::Font::withSize(font, label->font().pointSizeF()), sticker);
}

void EditorVC::applyFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  const QFont old = label->font();
  registerUndo([sticker, old](EditorVC& editor) { editor.restoreFont(old, sticker); });
  label->setFont(font);
  updateUndoRedoButtons();
  postUpdateValues();
}

void EditorVC::setTextOpacity(float opacity) { setTextOpacity(selectedStickerView, opacity); }

void EditorVC::setTextOpacity(const std::shared_ptr<QuorStickerView>& sticker, float opacity) {
  const auto label = labelOf(sticker);
  if (!label) return;
  const float old = label->layer().opacity();
  registerUndo([sticker, old](EditorVC& editor) { editor.setTextOpacity(sticker, old); });
  label->layer().setOpacity(opacity);
  updateUndoRedoButtons();
  postUpdateValues();
}

// --- Shapes ---

void EditorVC::setShapeColor(const QColor& color) {
  const auto imageView = imageViewOf(selectedStickerView);
  if (!imageView || imageView->image().isNull()) return;
  const platform::Image image = imageView->image();
  // The entry keeps the image as it is now; the tint itself is not recorded.
  setShapeImage(image, selectedStickerView);
  imageView->setImage(image.withRenderingMode(platform::Image::RenderingMode::AlwaysTemplate));
  imageView->setTintColor(color);
}

void EditorVC::setShapeImage(const platform::Image& image, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto imageView = imageViewOf(sticker);
  if (!imageView || imageView->image().isNull()) return;
  const platform::Image old = imageView->image();
  registerUndo([sticker, old](EditorVC& editor) { editor.setShapeImageUndoable(sticker, old); });
  imageView->setImage(image);
  updateUndoRedoButtons();
}

void EditorVC::setShapeImageUndoable(const std::shared_ptr<QuorStickerView>& sticker,
                                     const platform::Image& image) {
  setShapeImage(image, sticker);
}

void EditorVC::setShapeOpacity(float opacity) { setShapeOpacityUndoable(selectedStickerView, opacity); }

void EditorVC::setShapeOpacityUndoable(const std::shared_ptr<QuorStickerView>& sticker, float opacity) {
  const auto imageView = imageViewOf(sticker);
  if (!imageView) return;
  const float old = imageView->layer().opacity();
  registerUndo([sticker, old](EditorVC& editor) { editor.setShapeOpacityUndoable(sticker, old); });
  imageView->layer().setOpacity(opacity);
  updateUndoRedoButtons();
}

// --- Background ---

void EditorVC::setBackgroundColor(const QColor& color) {
  const QColor current = backgroundImageView->layer().backgroundColor();
  const QColor old = current.isValid() ? current : QColor(Qt::white);
  registerUndo([old](EditorVC& editor) { editor.setBackgroundColor(old); });
  backgroundImageView->setImage(platform::Image());
  backgroundImageView->layer().setBackgroundColor(color);
  updateUndoRedoButtons();
}

void EditorVC::setBackgroundImage(const platform::Image& image) {
  const platform::Image old = backgroundImageView->image();
  registerUndo([old](EditorVC& editor) { editor.setBackgroundImage(old); });
  backgroundImageView->layer().setBackgroundColor(Qt::transparent);
  backgroundImageView->setImage(image);
  backgroundImageView->setContentMode(platform::canvas::ContentMode::ScaleAspectFill);
  updateUndoRedoButtons();
}

void EditorVC::didLoadBackgroundImage(const std::optional<platform::Image>& image,
                                      const std::optional<platform::Error>& error) {
  if (error) {
    backgroundImageView->setImage(platform::Image());
  } else if (image) {
    setBackgroundTextureImage(*image);
  }
}

void EditorVC::setBackgroundTextureImage(const platform::Image& image) {
  const platform::Image old = backgroundImageView->image();
  registerUndo([old](EditorVC& editor) { editor.setBackgroundTextureImage(old); });
  backgroundImageView->setImage(image);
  updateUndoRedoButtons();
}

// --- Nudges ---

void EditorVC::nudgeSelectedSticker(qreal dx, qreal dy) {
  if (!selectedStickerView) return;
  // Moving the untransformed frame moves the centre by exactly one point whatever the rotation.
  const platform::canvas::Transform3D saved = selectedStickerView->layer().transform();
  selectedStickerView->setTransform(QTransform());
  selectedStickerView->setFrame(selectedStickerView->frame().translated(dx, dy));
  selectedStickerView->layer().setTransform(saved);
}

void EditorVC::moveUp() { nudgeSelectedSticker(0, -1); }

void EditorVC::moveDown() { nudgeSelectedSticker(0, 1); }

void EditorVC::moveLeft() { nudgeSelectedSticker(-1, 0); }

void EditorVC::moveRight() { nudgeSelectedSticker(1, 0); }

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
