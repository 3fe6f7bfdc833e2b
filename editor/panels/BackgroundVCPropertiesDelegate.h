#pragma once

#include <QColor>
#include <QSize>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/Image.h"

// What the background panel asks of the editor. EditorVC is the only implementer.
class BackgroundVCPropertiesDelegate {
 public:
  virtual ~BackgroundVCPropertiesDelegate() = default;
  // Undoable; removes the canvas image and shows the plain colour.
  virtual void setBackgroundColor(const QColor& color) = 0;
  // Undoable; a picked photo shown aspect-filled on a clear background.
  virtual void setBackgroundImage(const platform::Image& image) = 0;
  // The end of a texture or gradient download: with an error the canvas image is removed (not
  // undoable); else an image becomes the canvas image (undoable); with neither nothing happens.
  virtual void didLoadBackgroundImage(const std::optional<platform::Image>& image,
                                      const std::optional<platform::Error>& error) = 0;
  // The most pixels an image on the canvas is exported with: downloaded images are decoded no
  // larger. Empty: no bound.
  virtual QSize canvasImagePixels() const { return QSize(); }
};
