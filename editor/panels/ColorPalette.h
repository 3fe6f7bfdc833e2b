#pragma once

#include <QColor>
#include <QImage>
#include <functional>
#include <vector>

class QWidget;

namespace platform {
class ColorPicker;
class ColorPickerDelegate;
class ViewController;
}  // namespace platform

// The 24 colours every colour strip offers (text colour, shape tint, canvas background, font
// preview), in strip order. Built once, on first use from any thread, and never changed.
const std::vector<QColor>& colorPalette();

// Presents the colour picker from `panel`, opened on black whatever colour is current, reporting to
// `delegate`. Returns the picker on screen.
platform::ColorPicker* presentColorPicker(platform::ViewController* panel,
                                          platform::ColorPickerDelegate* delegate);

// The colour wheel drawn in a panel's colour picker image, `side` points square at `scale`.
QImage colorWheelImage(int side, qreal scale = 2.0);

// Runs `action` when `widget` is clicked (pressed and released inside it).
void addTapAction(QWidget* widget, std::function<void()> action);
