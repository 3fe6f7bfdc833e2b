#pragma once

#include <QColor>
#include <QString>

#include "editor/panels/NudgeDelegate.h"

// What the text panel asks of the editor. EditorVC is the only implementer; every operation acts
// on the editor's selected sticker and does nothing without one or when its content is no text.
class TextPropertiesDelegate : public virtual NudgeDelegate {
 public:
  // Undoable; no "updateValues".
  virtual void setTextColor(const QColor& color) = 0;
  // Undoable; the font with that family name at the label's current size; posts "updateValues".
  virtual void setFont(const QString& name) = 0;
  // Undoable; the label layer's opacity; posts "updateValues".
  virtual void setTextOpacity(float opacity) = 0;
  // Undoable; replaces the sticker's whole transform with a pure rotation; posts "updateValues".
  virtual void rotateSticker(double degrees) = 0;
};
