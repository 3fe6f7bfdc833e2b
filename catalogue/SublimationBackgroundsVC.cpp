#include "catalogue/SublimationBackgroundsVC.h"

#include "catalogue/DataManager.h"
#include "catalogue/SublimationBackgroundsVerticalCVCell.h"
#include "catalogue/TemplateOpening.h"
#include "platform/ui/Palette.h"

SublimationBackgroundsVC::SublimationBackgroundsVC(QObject* parent)
    : CatalogueTabVC(
          {
              .title = tr("Backgrounds"),
              .rowIdentifier = QStringLiteral("SublimationBackgroundsVerticalCVCell"),
              .rowFactory = [] { return new SublimationBackgroundsVerticalCVCell; },
              .categoryChipPointSize = 12,
              .categoryChipColor = backgroundAccent(),
              .phoneRowExtra = 70,
              .padRowExtra = 70 + 70,
          },
          parent) {}

SublimationBackgroundsVC::~SublimationBackgroundsVC() = default;

QColor SublimationBackgroundsVC::backgroundAccent() { return platform::Palette::accent(); }

const std::vector<ParentCategory>& SublimationBackgroundsVC::parents() const {
  return DataManager::shared().sublimationBackgrounds;
}

void SublimationBackgroundsVC::openEditor(const QString& parentCatName, const QString& catName,
                                          int templateNumb) {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Backgrounds, this, parentCatName, catName,
                              templateNumb);
}
