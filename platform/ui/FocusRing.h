#pragma once

#include <QColor>

#include "platform/ui/Palette.h"
#include "platform/ui/ParentCover.h"

namespace platform {

// The keyboard focus ring: an outline around the control that has the keyboard focus, shown while
// the keyboard moves the focus (Tab, Shift+Tab, the arrow keys) and hidden from the next mouse
// press or touch on. A list with the focus has it around its focused cell instead.
//
// There is one ring in the app. It lies inside its target as a child widget, so it moves, scrolls
// and is clipped with it.
class FocusRing : public ParentCover {
  Q_OBJECT
 public:
  static QColor color() { return Palette::tint(); }
  static constexpr int kWidth = 3;

  // Follows the application's focus and input from now on; more calls change nothing.
  static void install();
  // Whether the keyboard moved the focus last (the ring is shown only then).
  static void setKeyboardNavigating(bool navigating);
  // Places the ring for the focus widget as it is now.
  static void refresh();
  // What the ring surrounds while it is shown, else null.
  static QWidget* target();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit FocusRing(QWidget* target);
};

}  // namespace platform
