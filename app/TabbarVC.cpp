/*
 * Forces the light style when its view loads. shouldSelect refuses only the controller's last tab
 * and allows any choice when the controller is null or has no tabs.
 */
#include "app/TabbarVC.h"

TabbarVC::TabbarVC(QObject* parent) : platform::TabBarController(parent) {}

void TabbarVC::viewDidLoad() {
  platform::TabBarController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
}

bool TabbarVC::shouldSelect(platform::TabBarController* tabBarController,
                            platform::ViewController* viewController) {
  const QList<platform::ViewController*> tabs =
      tabBarController ? tabBarController->viewControllers() : QList<platform::ViewController*>{};
  return tabs.isEmpty() || tabs.last() != viewController;
}

bool TabbarVC::shouldSelect(platform::ViewController* viewController) {
  return shouldSelect(this, viewController);
}
