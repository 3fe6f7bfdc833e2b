#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/EditTemplateDelegate.h"
#include "catalogue/SavePNGDelegate.h"
#include "common/SettingsMenu.h"
#include "models/CategoryModal.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

class SublimationBackgroundsVerticalCVCell;
class TemplateFileSharing;

// The "Backgrounds" tab's screen: the first parent category of the background list that the home
// screen put in the shared store, as a strip of its category chips and one row per category with a
// strip of background thumbnails. There is no parent strip: the other parents of the list are not
// shown here. Every thumbnail opens the PNG popup: Edit opens the background in the editor as the
// canvas background, Save stores and shares its PNG.
//
// The screen keeps no copy of the list: it reads the store's list each time it needs it, and shows
// a newer list when it next appears.
class SublimationBackgroundsVC : public platform::ViewController,
                                 public platform::CollectionViewDataSource,
                                 public platform::CollectionViewDelegate,
                                 public EditTemplateDelegate,
                                 public SavePNGDelegate,
                                 public MenuButtonTarget {
  Q_OBJECT

 public:
  explicit SublimationBackgroundsVC(QObject* parent = nullptr);
  ~SublimationBackgroundsVC() override;

  QPointer<platform::CollectionView> categoriesCV;
  QPointer<platform::CollectionView> VerticalCV;
  // Index of the shown parent in the store's sublimationBackgrounds; nothing changes it.
  std::int64_t currentParentCatIndex = 0;
  // The last background tapped.
  QString paretCatName;
  QString catName;
  int templateNumb = 0;
  // The last see-all request.
  std::optional<ParentCategory> parentCatForSeeAll;
  std::optional<Category> subCatForSeeAll;

  // The category chips' colour: 1, 178, 124 of 255.
  static QColor backgroundAccent();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void leftBtnPressed() override;

  // --- The two collection views ---
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  void setupCollectionViews();
  // A handed-out row's strip, on the next turn: reloaded and back at its first item.
  void reloadRowStrip(SublimationBackgroundsVerticalCVCell* cell);
  void openSeeAll();
  void openSavePNGPopup();

  // --- Row taps ---
  void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void seeAll(const ParentCategory& parentCategory, const Category& subCategory) override;

  // --- PNG popup answers ---
  void editPNG(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString) override;
  // The backgrounds opener: the design's image as the editor's canvas background.
  void openEditor(const QString& parentCatName, const QString& catName, int templateNumb);

  // Saving and sharing, with the sheet anchored to the category chips on a tablet.
  const std::shared_ptr<TemplateFileSharing> templateFiles;

 private:
  // The shown parent of the store's background list at this moment, or null while it is empty.
  const ParentCategory* shownParent() const;
  void fitChipStrips();
};
