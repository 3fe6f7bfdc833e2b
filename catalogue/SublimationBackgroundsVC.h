#pragma once

#include "common/SettingsMenu.h"
#include "platform/ui/ViewController.h"

// The "Backgrounds" tab's screen.
class SublimationBackgroundsVC : public platform::ViewController, public MenuButtonTarget {
  Q_OBJECT

 public:
  explicit SublimationBackgroundsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void leftBtnPressed() override;
};
