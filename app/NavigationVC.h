#pragma once

#include "platform/ui/NavigationController.h"

// The navigation stack class of the app's tabs; it adds nothing to the platform's.
class NavigationVC : public platform::NavigationController {
  Q_OBJECT

 public:
  explicit NavigationVC(QObject* parent = nullptr) : platform::NavigationController(parent) {}
  explicit NavigationVC(platform::ViewController* root, QObject* parent = nullptr)
      : platform::NavigationController(root, parent) {}
};
