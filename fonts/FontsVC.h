#pragma once

#include "platform/ui/ViewController.h"

// The "Fonts" tab's screen.
class FontsVC : public platform::ViewController {
  Q_OBJECT

 public:
  explicit FontsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
};
