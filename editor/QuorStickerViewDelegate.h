#pragma once

class QuorStickerView;

// What a sticker reports. Every operation is optional: one not overridden does nothing, which is
// the same as a delegate that does not implement it.
class QuorStickerViewDelegate {
 public:
  virtual ~QuorStickerViewDelegate() = default;
  virtual void stickerViewDidBeginEditing(QuorStickerView* sticker) { (void)sticker; }
  virtual void stickerViewDidEndEditing(QuorStickerView* sticker) { (void)sticker; }
  virtual void stickerViewDidCancelEditing(QuorStickerView* sticker) { (void)sticker; }
  virtual void stickerViewDidClose(QuorStickerView* sticker) { (void)sticker; }
  virtual void stickerViewDeleteButtonTap(QuorStickerView* sticker) { (void)sticker; }
  virtual void stickerViewDidCustomButtonTap(QuorStickerView* sticker) { (void)sticker; }
};
