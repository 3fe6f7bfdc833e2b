#pragma once

#include "platform/ui/ViewController.h"

// The "Backgrounds" tab's screen.
class SublimationBackgroundsVC : public platform::ViewController {
  Q_OBJECT

 public:
  explicit SublimationBackgroundsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
};
