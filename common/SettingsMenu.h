#pragma once

#include <QPointer>
#include <functional>

namespace platform {
class ViewController;
}

// A screen that carries the menu button; the button's action is its leftBtnPressed.
class MenuButtonTarget {
 public:
  virtual ~MenuButtonTarget() = default;
  virtual void leftBtnPressed() = 0;
};

// Puts the menu button (the "menu" image, 25 x 25 points, black tint) at the left of `screen`'s
// navigation bar, replacing any left items; a tap calls target->leftBtnPressed().
void setupMenuButton(platform::ViewController* screen, MenuButtonTarget* target);
template <class Screen>
void setupMenuButton(Screen* screen) {
  setupMenuButton(screen, screen);
}

// The settings screen belongs to the app, above the screens that carry the menu button: the app
// hands over the factory of its "SettingsVC" scene at launch. Opening the menu before then is a
// programming fault that ends the process.
using SettingsScreenFactory = std::function<platform::ViewController*()>;
void setSettingsScreenFactory(SettingsScreenFactory factory);

// The body of every catalogue screen's leftBtnPressed: makes the settings screen at once, then on a
// later turn of the main queue presents it in the side menu from `screen`. If the screen has gone
// by then nothing is shown and the settings screen is destroyed. Returns the settings screen (owned
// by the presentation once it is shown).
QPointer<platform::ViewController> openSettingsMenuFrom(platform::ViewController* screen);

// Shows `settingsVC` in a side menu presented from `screen`: sliding in from the left, or from the
// right when the user's first preferred language is Arabic ("ar") or Hebrew ("he").
void presentSettingsMenu(platform::ViewController* screen, platform::ViewController* settingsVC);
