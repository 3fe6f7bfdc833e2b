#pragma once

#include "platform/ui/Image.h"

class QWidget;

// Renders `view` with all its subviews, in their current state, into a new image of its bounds at
// the scale of the screen it is on. The view is not changed. (Canvas views have their own snapshot
// in the canvas layer.)
platform::Image asImage(QWidget* view);
