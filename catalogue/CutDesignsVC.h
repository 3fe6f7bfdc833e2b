#pragma once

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

class CutDesignsVerticalCVCel;
class TemplateFileSharing;

// The "Cut Designs" tab's screen: the cut-design catalogue that the home screen put in the shared
// store, as a strip of parent chips, a strip of the selected parent's category chips, and one row
// per category with a strip of design thumbnails. Every thumbnail opens the PNG popup, whatever its
// parent is called: Edit opens the design's image in the editor, Save stores and shares its PNG.
//
// The screen keeps no copy of the list: it reads the store's list each time it needs it, and shows
// a newer list when it next appears or a parent chip is tapped (only those reload its views).
class CutDesignsVC : public platform::ViewController,
                     public platform::CollectionViewDataSource,
                     public platform::CollectionViewDelegate,
                     public EditTemplateDelegate,
                     public SavePNGDelegate,
                     public MenuButtonTarget {
  Q_OBJECT

 public:
  explicit CutDesignsVC(QObject* parent = nullptr);
  ~CutDesignsVC() override;

  QPointer<platform::CollectionView> parentCatCV;
  QPointer<platform::CollectionView> categoriesCV;
  QPointer<platform::CollectionView> VerticalCV;
  // Index of the selected parent in the store's cutDesigns.
  std::int64_t currentParentCatIndex = 0;
  // The last design tapped.
  QString paretCatName;
  QString catName;
  int templateNumb = 0;
  // The last see-all request.
  std::optional<ParentCategory> parentCatForSeeAll;
  std::optional<Category> subCatForSeeAll;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void leftBtnPressed() override;

  // --- The three collection views ---
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  void setupCollectionViews();
  // A handed-out row's strip, on the next turn: reloaded and back at its first item.
  void reloadRowStrip(CutDesignsVerticalCVCel* cell);
  void openSeeAll();
  void openSavePNGPopup();

  // --- Row taps ---
  void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void seeAll(const ParentCategory& parentCategory, const Category& subCategory) override;

  // --- PNG popup answers ---
  void editPNG(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString) override;
  // The image opener: the design's image as one sticker in the editor.
  void openEditor(const QString& parentCatName, const QString& catName, int templateNumb);

  // Saving and sharing, with the sheet anchored to the category chips on a tablet.
  const std::shared_ptr<TemplateFileSharing> templateFiles;

 private:
  // The store's cut-design list at this moment.
  static const std::vector<ParentCategory>& cutDesigns();
  // The selected parent, or null while the list is empty. A newer, shorter list than the selected
  // index brings the selection back to the first parent.
  const ParentCategory* selectedParent();
  void fitChipStrips();
};
