#pragma once

// What the option bar asks of the editor. EditorVC is the only implementer.
class EditorOptionsDelegate {
 public:
  virtual ~EditorOptionsDelegate() = default;
  // Adds a text sticker in the middle of the canvas and selects it.
  virtual void addText() = 0;
  // Presents the shape picker ("ShapesVC") with the editor as its AddShapeDelegate.
  virtual void showShapes() = 0;
  // Shows the background panel's container.
  virtual void showBackgroundOptions() = 0;
  // Presents the photo picker with the editor as presenter and picker delegate.
  virtual void openGallery() = 0;
};
