#include "catalogue/HomeVC.h"

#include <QLabel>
#include <QVBoxLayout>

HomeVC::HomeVC(QObject* parent) : platform::ViewController(parent) {}

void HomeVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle("Home");
  auto* line = new QLabel(tr("Ready-made designs to edit and print."), view());
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  zeroMarginColumn(view())->addWidget(line);
}
