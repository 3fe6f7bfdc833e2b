#include "catalogue/CutDesignsVC.h"

#include <QLabel>
#include <QVBoxLayout>

CutDesignsVC::CutDesignsVC(QObject* parent) : platform::ViewController(parent) {}

void CutDesignsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle("Cut Designs");
  auto* line = new QLabel(tr("Cut files for craft cutters."), view());
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  zeroMarginColumn(view())->addWidget(line);
  setupMenuButton(this);
}

void CutDesignsVC::leftBtnPressed() { openSettingsMenuFrom(this); }
