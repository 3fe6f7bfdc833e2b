#pragma once

#include <QString>

// What the shape picker asks of the editor. EditorVC is the only implementer: it downloads the
// image, inserts it as a selected sticker and dismisses the picker; on failure the picker stays.
class AddShapeDelegate {
 public:
  virtual ~AddShapeDelegate() = default;
  virtual void addShape(const QString& urlString) = 0;
};
