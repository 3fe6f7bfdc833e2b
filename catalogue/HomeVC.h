#pragma once

#include "platform/ui/ViewController.h"

// The "Home" tab's screen.
class HomeVC : public platform::ViewController {
  Q_OBJECT

 public:
  explicit HomeVC(QObject* parent = nullptr);

  void viewDidLoad() override;
};
