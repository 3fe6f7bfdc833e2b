#pragma once

#include <QColor>

#include "catalogue/CatalogueTabVC.h"

// The "Backgrounds" tab's screen: the first parent category of the background list that the home
// screen put in the shared store, as a strip of its category chips and one row per category
// (SublimationBackgroundsVerticalCVCell) with a strip of background thumbnails. There is no parent
// strip: parentCatCV stays null, currentParentCatIndex stays 0 and the other parents of the list
// are not shown here. Every thumbnail opens the PNG popup: Edit opens the background in the editor
// as the canvas background, Save stores and shares its PNG.
//
// The screen keeps no copy of the list: it reads the store's list each time it needs it, and shows
// a newer list when it next appears.
class SublimationBackgroundsVC : public CatalogueTabVC {
  Q_OBJECT

 public:
  explicit SublimationBackgroundsVC(QObject* parent = nullptr);
  ~SublimationBackgroundsVC() override;

  // The category chips' colour: 1, 178, 124 of 255.
  static QColor backgroundAccent();

  // The backgrounds opener: the design's image as the editor's canvas background.
  void openEditor(const QString& parentCatName, const QString& catName, int templateNumb) override;

 protected:
  // The store's sublimationBackgrounds.
  const std::vector<ParentCategory>& parents() const override;
};
