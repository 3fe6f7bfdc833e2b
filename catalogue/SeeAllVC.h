#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "catalogue/EditTemplateDelegate.h"
#include "catalogue/SaveDelegate.h"
#include "catalogue/SavePNGDelegate.h"
#include "catalogue/SaveTumberWrapDelegate.h"
#include "models/CategoryModal.h"
#include "platform/core/Error.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

class HorizontalCVCell;
class TemplateFileSharing;

// Every design of one category as a grid of thumbnails, pushed by a catalogue screen. A tap opens
// the design by the parent name's rule (the editor at once, or an action popup presented from
// here), and this screen answers the popups itself: Edit opens the editor, the save actions save
// and share the design's file.
class SeeAllVC : public platform::ViewController,
                 public platform::CollectionViewDataSource,
                 public platform::CollectionViewDelegate,
                 public SaveDelegate,
                 public SavePNGDelegate,
                 public SaveTumberWrapDelegate {
  Q_OBJECT

 public:
  explicit SeeAllVC(QObject* parent = nullptr);
  ~SeeAllVC() override;

  // --- Outlets (filled when the view loads) ---
  QPointer<platform::View> lineView;  // the share sheet's anchor on a tablet
  QPointer<platform::CollectionView> collectionView;

  // --- Set by the presenting screen ---
  platform::WeakRef<EditTemplateDelegate> delegate;  // kept for the presenter; never called here
  std::optional<ParentCategory> parentCategory;
  std::optional<Category> subCategory;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void leftBtnPressed();

  // --- Grid ---
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;
  void didSelect(int row);
  QSizeF itemSize(platform::CollectionView* collectionView) const;
  HorizontalCVCell* thumbnailCell(const platform::IndexPath& indexPath);
  static void thumbnailLoaded(const platform::Image& image, const std::optional<platform::Error>& error,
                              HorizontalCVCell* cell);

  // --- Opening ---
  void openTemplate(const QString& catName, const QString& parentCatName, int templateNumb);
  // The direct opener, on the design handed to openTemplate().
  void openEditor();
  // The image opener.
  void openEditor(const QString& parentCatName, const QString& catName, int templateNumb);
  void openEditorForPopup(const QString& parentCatName, const QString& catName, int templateNumb);

  // --- Popup answers ---
  void editDesign(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString) override;
  void saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                     const QString& urlString) override;
  void editPNG(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString) override;
  void saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                      const QString& urlString) override;

  // Saving and sharing, with the sheet anchored to `lineView` and no completion handler.
  const std::shared_ptr<TemplateFileSharing> templateFiles;

 private:
  // The design handed to openTemplate(), for the direct opener.
  QString openedParentCatName_;
  QString openedCatName_;
  int openedTemplateNumb_ = 0;
};
