#pragma once

#include "platform/ui/TabBarController.h"

// The tab bar at the root of the window. As its own delegate it would refuse a tap on the last
// tab; the app does not make it its own delegate, so every tab can be reached.
class TabbarVC : public platform::TabBarController, public platform::TabBarControllerDelegate {
  Q_OBJECT

 public:
  explicit TabbarVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  bool shouldSelect(platform::TabBarController* tabBarController,
                    platform::ViewController* viewController) override;
  // The same rule for this controller's own tabs.
  bool shouldSelect(platform::ViewController* viewController);
};
