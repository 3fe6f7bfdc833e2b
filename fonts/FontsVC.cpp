#include "fonts/FontsVC.h"

FontCatalogueKind FontsVC::fontsKind() {
  return {QStringLiteral("TemplatesForAllAssets/FontList-V1.json"), QStringLiteral("FontList-V1.json"),
          QStringLiteral("FontList-V1"), QStringLiteral("FontsApp/Fonts/"), QStringLiteral("fonts")};
}

FontsVC::FontsVC(QObject* parent) : FontCatalogueVC(fontsKind(), parent) {}

void FontsVC::viewDidLoad() {
  setTitle(tr("Fonts"));
  FontCatalogueVC::viewDidLoad();
}

QSizeF FontsVC::fontCellSize(double listWidth) const { return QSizeF(listWidth, listWidth / 3.33); }
