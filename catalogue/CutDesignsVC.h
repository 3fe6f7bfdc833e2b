#pragma once

#include "platform/ui/ViewController.h"

// The "Cut Designs" tab's screen.
class CutDesignsVC : public platform::ViewController {
  Q_OBJECT

 public:
  explicit CutDesignsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
};
