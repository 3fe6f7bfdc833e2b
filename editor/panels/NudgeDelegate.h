#pragma once

// The one-point nudges of the editor's selected sticker, asked for by the nudge pad of the text and
// shape panels. They keep the sticker's rotation and scale, register no undo and post nothing; they
// do nothing without a selected sticker.
class NudgeDelegate {
 public:
  virtual ~NudgeDelegate() = default;
  virtual void moveUp() = 0;
  virtual void moveDown() = 0;
  virtual void moveLeft() = 0;
  virtual void moveRight() = 0;
};
