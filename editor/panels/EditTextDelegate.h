#pragma once

#include <QString>

// Receives the text saved in the text editor. EditorVC is the only implementer: the selected
// text sticker takes the text as given and refits its font.
class EditTextDelegate {
 public:
  virtual ~EditTextDelegate() = default;
  virtual void updateText(const QString& text) = 0;
};
