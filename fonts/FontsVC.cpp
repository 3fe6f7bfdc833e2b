#include "fonts/FontsVC.h"

#include <QLabel>
#include <QVBoxLayout>

FontsVC::FontsVC(QObject* parent) : platform::ViewController(parent) {}

void FontsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle("Fonts");
  auto* line = new QLabel(tr("Fonts to download and preview."), view());
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  zeroMarginColumn(view())->addWidget(line);
}
