/*
 * Installs the menu button on a screen's navigation bar and opens the app-supplied settings screen
 * inside a side menu. The factory lives in a function-local static set by
 * setSettingsScreenFactory. openSettingsMenuFrom builds the settings screen at once and defers
 * presentSettingsMenu to the main queue, deleting the settings screen when no screen is left to
 * show it.
 */
#include "common/SettingsMenu.h"

#include <QObject>

#include "platform/core/MainQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SideMenuController.h"

namespace {

SettingsScreenFactory& settingsScreenFactory() {
  static SettingsScreenFactory factory;
  return factory;
}

}  // namespace

void setSettingsScreenFactory(SettingsScreenFactory factory) { settingsScreenFactory() = std::move(factory); }

void setupMenuButton(platform::ViewController* screen, MenuButtonTarget* target) {
  auto* button = new platform::Button(platform::Button::ButtonType::Custom);
  button->setImage(platform::Image::named(QStringLiteral("menu")));
  // The screen is the connection's context: once it has gone a tap calls nobody.
  QObject::connect(button, &platform::Button::touchUpInside, screen, [target] { target->leftBtnPressed(); });
  button->setFixedSize(25, 25);
  button->setContentHorizontalAlignment(platform::Button::ContentAlignment::Fill);
  button->setContentVerticalAlignment(platform::Button::ContentAlignment::Fill);
  button->setTintColor(Qt::black);
  screen->navigationItem()->setLeftBarButtonItems({new platform::BarButtonItem(button)});
}

QPointer<platform::ViewController> openSettingsMenuFrom(platform::ViewController* screen) {
  // An empty factory ends the process here, before anything is built or queued.
  if (!settingsScreenFactory()) qFatal("The menu button was tapped before the app gave its settings screen");
  QPointer<platform::ViewController> settingsVC = settingsScreenFactory()();
  QPointer<platform::ViewController> weakScreen(screen);
  platform::MainQueue::async([weakScreen, settingsVC] {
    if (!settingsVC) return;
    if (!weakScreen) {
      // No screen presents or owns the settings screen now, so it is deleted here.
      delete settingsVC.data();
      return;
    }
    presentSettingsMenu(weakScreen, settingsVC);
  });
  return settingsVC;
}

void presentSettingsMenu(platform::ViewController* screen, platform::ViewController* settingsVC) {
  if (!screen || !settingsVC) return;
  if (screen->presentedViewController()) {
    // A second tap before the first menu came up: that menu is the one shown.
    if (!settingsVC->parent()) delete settingsVC;
    return;
  }
  auto* menu = new platform::SideMenuController(settingsVC, platform::SideMenuSettings());
  const QStringList languages = platform::SideMenuController::preferredLanguages();
  // The side the menu slides in from is chosen from the user's preferred languages.
  menu->setLeftSide(platform::SideMenuController::leftSideForLanguages(languages));
  screen->present(menu, true);
}
