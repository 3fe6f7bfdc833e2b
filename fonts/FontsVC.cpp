/*
 * Configures the plain font catalogue: its list and folder names, its screen title, and rows as
 * wide as the list.
 */
#include "fonts/FontsVC.h"

#include "models/AssetPaths.h"

FontCatalogueKind FontsVC::fontsKind() {
  return {QLatin1String(AssetPaths::kListsFolder) + QLatin1String(AssetPaths::kFontList),
          QLatin1String(AssetPaths::kFontList), QStringLiteral("FontList-V1"),
          QLatin1String(AssetPaths::kFonts), QStringLiteral("fonts")};
}

FontsVC::FontsVC(QObject* parent) : FontCatalogueVC(fontsKind(), parent) {}

void FontsVC::viewDidLoad() {
  setTitle(tr("Fonts"));
  FontCatalogueVC::viewDidLoad();
}

// For a 333-point list a row is 333 by 100 points.
QSizeF FontsVC::fontCellSize(double listWidth) const { return QSizeF(listWidth, listWidth / 3.33); }
