#pragma once

#include <QPalette>

namespace platform {

// The app is drawn in a light appearance whatever the desktop theme: the Fusion style with a fixed
// light palette.
class Appearance {
 public:
  static QPalette lightPalette();
  // Sets the style and palette on the application (call once the QApplication exists).
  static void applyLight();
  // The accent of selected controls.
  static QColor tintColor();
};

}  // namespace platform
