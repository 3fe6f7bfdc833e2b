#pragma once

#include "platform/ui/ViewController.h"

// The "Monograms" tab's screen.
class MonogramFontVC : public platform::ViewController {
  Q_OBJECT

 public:
  explicit MonogramFontVC(QObject* parent = nullptr);

  void viewDidLoad() override;
};
