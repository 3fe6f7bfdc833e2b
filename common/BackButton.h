#pragma once

#include <QObject>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"

// The back arrow button of pushed screens, ready to be placed: custom type, the "arrow.backward"
// symbol in black, 28 x 22 points, content filling it.
platform::Button* makeBackButton();

// Installs the standard back button as the screen's only left bar button item; tapping it calls
// the screen's own leftBtnPressed().
template <typename Screen>
void setUpBackButton(Screen* screen) {
  platform::Button* button = makeBackButton();
  QObject::connect(button, &platform::Button::touchUpInside, screen, [screen] { screen->leftBtnPressed(); });
  screen->navigationItem()->setLeftBarButtonItems({new platform::BarButtonItem(button)});
}
