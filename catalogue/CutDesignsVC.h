#pragma once

#include "common/SettingsMenu.h"
#include "platform/ui/ViewController.h"

// The "Cut Designs" tab's screen.
class CutDesignsVC : public platform::ViewController, public MenuButtonTarget {
  Q_OBJECT

 public:
  explicit CutDesignsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void leftBtnPressed() override;
};
