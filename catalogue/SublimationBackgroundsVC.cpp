#include "catalogue/SublimationBackgroundsVC.h"

#include <QLabel>
#include <QVBoxLayout>

SublimationBackgroundsVC::SublimationBackgroundsVC(QObject* parent) : platform::ViewController(parent) {}

void SublimationBackgroundsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle("Backgrounds");
  auto* line = new QLabel(tr("Backgrounds for sublimation prints."), view());
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  zeroMarginColumn(view())->addWidget(line);
  setupMenuButton(this);
}

void SublimationBackgroundsVC::leftBtnPressed() { openSettingsMenuFrom(this); }
