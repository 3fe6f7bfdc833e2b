#pragma once

#include <QColor>

#include "editor/panels/NudgeDelegate.h"

// What the shape panel asks of the editor. EditorVC is the only implementer; every operation acts
// on the editor's selected sticker and does nothing without one or when its content is no image.
class ShapePropertiesDelegate : public virtual NudgeDelegate {
 public:
  // Undoable (the entry restores the untinted image); draws the image as a template in `color`.
  virtual void setShapeColor(const QColor& color) = 0;
  // Undoable; the image view layer's opacity.
  virtual void setShapeOpacity(float opacity) = 0;
  // Undoable with its own entry; replaces the whole transform with a pure rotation, posts nothing.
  virtual void rotateShape(double degrees) = 0;
};
