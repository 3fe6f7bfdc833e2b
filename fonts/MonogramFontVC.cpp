/*
 * Configures the monogram catalogue: its list and folder names, its screen title, and square grid
 * cells whose side depends on the device idiom.
 */
#include "fonts/MonogramFontVC.h"

#include <algorithm>

#include "models/AssetPaths.h"
#include "platform/ui/DeviceIdiom.h"

FontCatalogueKind MonogramFontVC::monogramKind() {
  return {QLatin1String(AssetPaths::kListsFolder) + QLatin1String(AssetPaths::kMonogramFontList),
          QLatin1String(AssetPaths::kMonogramFontList), QStringLiteral("MongramFonts"),
          QLatin1String(AssetPaths::kMonogramFonts), QStringLiteral("Monogramfonts")};
}

MonogramFontVC::MonogramFontVC(QObject* parent) : FontCatalogueVC(monogramKind(), parent) {}

void MonogramFontVC::viewDidLoad() {
  setTitle(tr("Monograms"));
  FontCatalogueVC::viewDidLoad();
}

QSizeF MonogramFontVC::fontCellSize(double listWidth) const {
  // On a phone a 330-point list gives 160-point squares; on a tablet a 620-point list gives
  // 200-point ones. A list too narrow for the margin yields zero rather than a negative size.
  const double side = platform::DeviceIdiom::isPad() ? (listWidth - 20) / 3 : (listWidth - 10) * 0.5;
  return QSizeF(std::max(0.0, side), std::max(0.0, side));
}
