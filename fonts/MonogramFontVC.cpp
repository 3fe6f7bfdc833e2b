#include "fonts/MonogramFontVC.h"

#include <QLabel>
#include <QVBoxLayout>

MonogramFontVC::MonogramFontVC(QObject* parent) : platform::ViewController(parent) {}

void MonogramFontVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle("Monograms");
  auto* line = new QLabel(tr("Monogram fonts to download and preview."), view());
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  zeroMarginColumn(view())->addWidget(line);
}
