#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/Image.h"

class QuorStickerView;

namespace platform {
class UndoManager;
namespace canvas {
class ImageView;
}
}  // namespace platform

// The undoable changes of stickers and of the canvas background, on canvas views alone: no widget
// and no screen is involved, so they run the same in the editor and without a window.
//
// Every setter reads the value in place, registers on the undo manager a handler that calls a setter
// of the same kind with that value, applies its own value, and then runs `afterEdit`. So undoing an
// entry registers its redo, and redoing it a new undo entry. A sticker setter does nothing without a
// sticker or when the sticker's content is not of its kind; the background setters do nothing
// without `background`. The transform, font and text opacity setters post "updateValues".
class StickerEdits {
 public:
  // Registers on `undoManager`, which must outlive this object or be cleared before it goes.
  explicit StickerEdits(platform::UndoManager& undoManager, std::function<void()> afterEdit = {});
  StickerEdits(const StickerEdits&) = delete;
  StickerEdits& operator=(const StickerEdits&) = delete;

  // The canvas background the background setters change.
  std::shared_ptr<platform::canvas::ImageView> background;

  // --- Stickers ---
  // Replaces the sticker's whole transform.
  void setTransform(const QTransform& transform, const std::shared_ptr<QuorStickerView>& sticker);
  // A pure rotation by `degrees`, replacing the whole transform. With `postsUpdateValues` false the
  // change posts nothing (its undo, a setTransform, does).
  void rotate(double degrees, const std::shared_ptr<QuorStickerView>& sticker, bool postsUpdateValues = true);
  void setTextColor(const QColor& color, const std::shared_ptr<QuorStickerView>& sticker);
  // The font with that family name at the label's current size; an unknown name gives the default
  // font. The size stays until the sticker's next resize refits it.
  void setFont(const QString& name, const std::shared_ptr<QuorStickerView>& sticker);
  // Puts back `font`, the very face (weight, style and foundry included), at the label's current size.
  void restoreFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker);
  void setTextOpacity(const std::shared_ptr<QuorStickerView>& sticker, float opacity);
  // Draws the shape's image as a template in `color`. The entry keeps the image as it is now, not
  // the tint: undoing a first tint brings back the untinted image.
  void setShapeColor(const QColor& color, const std::shared_ptr<QuorStickerView>& sticker);
  // Only when the sticker shows an image.
  void setShapeImage(const platform::Image& image, const std::shared_ptr<QuorStickerView>& sticker);
  void setShapeImageUndoable(const std::shared_ptr<QuorStickerView>& sticker, const platform::Image& image);
  void setShapeOpacityUndoable(const std::shared_ptr<QuorStickerView>& sticker, float opacity);

  // --- Canvas background ---
  // Removes the image and shows the plain colour; the entry restores the colour (white for none).
  void setBackgroundColor(const QColor& color);
  // A photo, aspect-filled on a clear background.
  void setBackgroundImage(const platform::Image& image);
  // With an error the image is removed (no entry); else an image goes to setBackgroundTextureImage;
  // with neither nothing happens.
  void didLoadBackgroundImage(const std::optional<platform::Image>& image,
                              const std::optional<platform::Error>& error);
  // The image only: background colour and content mode stay.
  void setBackgroundTextureImage(const platform::Image& image);

  // Moves the sticker's centre by (dx, dy) points whatever its rotation and scale, which stay. Not
  // undoable and posts nothing.
  static void nudge(const std::shared_ptr<QuorStickerView>& sticker, qreal dx, qreal dy);

 private:
  // Registers `undo` as an entry, then applies nothing: callers apply their value next.
  void registerUndo(std::function<void(StickerEdits&)> undo);
  void applyFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker);
  void edited(bool postsUpdateValues);

  platform::UndoManager& undoManager_;
  std::function<void()> afterEdit_;
};
