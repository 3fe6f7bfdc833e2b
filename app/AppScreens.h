#pragma once

// Registers the app's own scenes in storyboard "Main": "TabbarVC", the root tab bar with the
// Home, Cut Designs, Backgrounds, Fonts and Monograms tabs, each a NavigationVC around its screen;
// and "SettingsVC", the settings screen of the side menu, whose factory also goes to the menu button
// of the catalogue and font screens.
// Safe to call more than once.
void registerAppScreens();

// Registers the scenes of every library in storyboard "Main" (editor, export, catalogue, fonts, and
// the app's own); the app calls it at launch.
void registerAllScreens();
