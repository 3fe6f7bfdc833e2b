/*
 * Undoable edits of stickers and of the canvas background. The two helpers find a sticker's label
 * or image view by casting its content view; a null result sends each sticker setter back early.
 * Every setter reads the current value, records an entry through registerUndo whose handler calls
 * a setter of the same kind with that value, applies the new value, and then calls edited. edited
 * runs the afterEdit callback and, for some setters, posts "updateValues". nudge sits outside this
 * path: it records no entry and calls neither.
 */
#include "editor/StickerEdits.h"

#include <cmath>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/ImageView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"

namespace {

// Null for a missing sticker and for content of any other kind, such as an image view.
std::shared_ptr<CustomLabel> labelOf(const std::shared_ptr<QuorStickerView>& sticker) {
  return sticker ? std::dynamic_pointer_cast<CustomLabel>(sticker->contentView()) : nullptr;
}

std::shared_ptr<CustomImageView> imageViewOf(const std::shared_ptr<QuorStickerView>& sticker) {
  return sticker ? std::dynamic_pointer_cast<CustomImageView>(sticker->contentView()) : nullptr;
}

}  // namespace

StickerEdits::StickerEdits(platform::UndoManager& undoManager, std::function<void()> afterEdit)
    : undoManager_(undoManager), afterEdit_(std::move(afterEdit)) {}

// The handler gets the object as an argument, so each stored lambda captures only the sticker and
// the old value. The wrapper registered with this object as target supplies it.
void StickerEdits::registerUndo(std::function<void(StickerEdits&)> undo) {
  undoManager_.registerUndo(this, [this, undo = std::move(undo)] { undo(*this); });
}

// afterEdit always runs before the notification, and it runs even when nothing is posted.
void StickerEdits::edited(bool postsUpdateValues) {
  if (afterEdit_) afterEdit_();
  if (postsUpdateValues) platform::NotificationCenter::defaultCenter().post(QStringLiteral("updateValues"));
}

// --- Stickers ---

void StickerEdits::setTransform(const QTransform& transform,
                                const std::shared_ptr<QuorStickerView>& sticker) {
  if (!sticker) return;
  const QTransform old = sticker->transform();
  registerUndo([sticker, old](StickerEdits& edits) { edits.setTransform(old, sticker); });
  sticker->setTransform(transform);
  edited(true);
}

void StickerEdits::rotate(double degrees, const std::shared_ptr<QuorStickerView>& sticker,
                          bool postsUpdateValues) {
  if (!sticker) return;
  const QTransform old = sticker->transform();
  registerUndo([sticker, old](StickerEdits& edits) { edits.setTransform(old, sticker); });
  // Degrees become radians, so 90 gives π/2 ≈ 1.5708. A fresh QTransform drops any scale or offset
  // the old transform had; the undo entry still holds them.
  sticker->setTransform(QTransform().rotateRadians(degrees * M_PI / 180));
  edited(postsUpdateValues);
}

void StickerEdits::setTextColor(const QColor& color, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  const QColor old = label->textColor();
  registerUndo([sticker, old](StickerEdits& edits) { edits.setTextColor(old, sticker); });
  label->setTextColor(color);
  edited(false);
}

void StickerEdits::setFont(const QString& name, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  // The point size comes from the label as it is now. applyFont records the entry, so setFont and
  // restoreFont share one kind of entry.
  applyFont(
      platform::FontRegistry::named(name, label->font().pointSizeF()).value_or(platform::Font::systemFont()),
      sticker);
}

// The entry holds the face that was there, not a name to look up again, so undo brings back that
// very face at the label's size of that moment.
void StickerEdits::restoreFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  // Only the face comes from `font`, not its size. A face saved at 20 pt while the label is now at
  // 30 pt comes back at 30 pt.
  applyFont(platform::Font::withSize(font, label->font().pointSizeF()), sticker);
}

void StickerEdits::applyFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto label = labelOf(sticker);
  if (!label) return;
  const QFont old = label->font();
  registerUndo([sticker, old](StickerEdits& edits) { edits.restoreFont(old, sticker); });
  label->setFont(font);
  edited(true);
}

void StickerEdits::setTextOpacity(const std::shared_ptr<QuorStickerView>& sticker, float opacity) {
  const auto label = labelOf(sticker);
  if (!label) return;
  // The opacity is on the label's own layer, not on the sticker's, so the border and handles keep
  // theirs.
  const float old = label->layer().opacity();
  registerUndo([sticker, old](StickerEdits& edits) { edits.setTextOpacity(sticker, old); });
  label->layer().setOpacity(opacity);
  edited(true);
}

void StickerEdits::setShapeColor(const QColor& color, const std::shared_ptr<QuorStickerView>& sticker) {
  const auto imageView = imageViewOf(sticker);
  // An empty image view has nothing to tint, so nothing is recorded or changed.
  if (!imageView || imageView->image().isNull()) return;
  const platform::Image image = imageView->image();
  // An entry that keeps the image as it is now; the tint itself is not recorded.
  setShapeImage(image, sticker);
  // This runs after setShapeImage has already called edited, so afterEdit sees the image before
  // the tint is applied.
  imageView->setImage(image.withRenderingMode(platform::Image::RenderingMode::AlwaysTemplate));
  imageView->setTintColor(color);
}

void StickerEdits::setShapeImage(const platform::Image& image,
                                 const std::shared_ptr<QuorStickerView>& sticker) {
  const auto imageView = imageViewOf(sticker);
  // An image view with no image refuses any image, so a first image cannot be set through here.
  if (!imageView || imageView->image().isNull()) return;
  const platform::Image old = imageView->image();
  registerUndo([sticker, old](StickerEdits& edits) { edits.setShapeImageUndoable(sticker, old); });
  imageView->setImage(image);
  edited(false);
}

void StickerEdits::setShapeImageUndoable(const std::shared_ptr<QuorStickerView>& sticker,
                                         const platform::Image& image) {
  setShapeImage(image, sticker);
}

void StickerEdits::setShapeOpacityUndoable(const std::shared_ptr<QuorStickerView>& sticker, float opacity) {
  const auto imageView = imageViewOf(sticker);
  if (!imageView) return;
  const float old = imageView->layer().opacity();
  registerUndo([sticker, old](StickerEdits& edits) { edits.setShapeOpacityUndoable(sticker, old); });
  imageView->layer().setOpacity(opacity);
  edited(false);
}

// --- Canvas background ---

void StickerEdits::setBackgroundColor(const QColor& color) {
  if (!background) return;
  const QColor current = background->layer().backgroundColor();
  // With no colour set, the entry records white, so undo paints white rather than leaving the
  // background clear.
  const QColor old = current.isValid() ? current : QColor(Qt::white);
  registerUndo([old](StickerEdits& edits) { edits.setBackgroundColor(old); });
  // The image is removed first so that the plain colour is what shows.
  background->setImage(platform::Image());
  background->layer().setBackgroundColor(color);
  edited(false);
}

void StickerEdits::setBackgroundImage(const platform::Image& image) {
  if (!background) return;
  const platform::Image old = background->image();
  // The entry restores only the image. The transparent colour and the aspect-fill mode set here
  // stay after undo.
  registerUndo([old](StickerEdits& edits) { edits.setBackgroundImage(old); });
  background->layer().setBackgroundColor(Qt::transparent);
  background->setImage(image);
  background->setContentMode(platform::canvas::ContentMode::ScaleAspectFill);
  edited(false);
}

void StickerEdits::didLoadBackgroundImage(const std::optional<platform::Image>& image,
                                          const std::optional<platform::Error>& error) {
  if (!background) return;
  if (error) {
    // A failed load clears the image directly, so it records no entry and runs no afterEdit.
    background->setImage(platform::Image());
  } else if (image) {
    setBackgroundTextureImage(*image);
  }
}

void StickerEdits::setBackgroundTextureImage(const platform::Image& image) {
  if (!background) return;
  const platform::Image old = background->image();
  registerUndo([old](StickerEdits& edits) { edits.setBackgroundTextureImage(old); });
  background->setImage(image);
  edited(false);
}

void StickerEdits::nudge(const std::shared_ptr<QuorStickerView>& sticker, qreal dx, qreal dy) {
  if (!sticker) return;
  // Moving the untransformed frame moves the centre by exactly the step whatever the rotation.
  const platform::canvas::Transform3D saved = sticker->layer().transform();
  // The frame is moved while the transform is the identity. The full layer transform, saved as a
  // Transform3D rather than a QTransform, is then put back unchanged.
  sticker->setTransform(QTransform());
  sticker->setFrame(sticker->frame().translated(dx, dy));
  sticker->layer().setTransform(saved);
}
