#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/EditTemplateDelegate.h"
#include "catalogue/SaveDelegate.h"
#include "catalogue/SavePNGDelegate.h"
#include "catalogue/SaveTumberWrapDelegate.h"
#include "common/SettingsMenu.h"
#include "models/CategoryModal.h"
#include "platform/core/Error.h"
#include "platform/core/URLSession.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

class TemplateFileSharing;
class VerticalCVCell;

// The "Home" tab's screen, the main catalogue: a strip of parent-category chips, a strip of the
// selected parent's category chips, and one row per category with a strip of design thumbnails.
// It also starts the remote configuration (the asset server's base URL) and loads the catalogue
// list: the bundled copy at once, then the one downloaded from the asset server.
class HomeVC : public platform::ViewController,
               public platform::CollectionViewDataSource,
               public platform::CollectionViewDelegate,
               public EditTemplateDelegate,
               public SaveDelegate,
               public SavePNGDelegate,
               public SaveTumberWrapDelegate,
               public MenuButtonTarget {
  Q_OBJECT

 public:
  explicit HomeVC(QObject* parent = nullptr);
  ~HomeVC() override;

  QPointer<platform::CollectionView> parentCatCV;
  QPointer<platform::CollectionView> categoriesCV;
  QPointer<platform::CollectionView> VerticalCV;
  // The home catalogue; written only by applyCatalogue().
  std::vector<ParentCategory> parentCategores;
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
  int numberOfItems(platform::CollectionView* collectionView);
  platform::CollectionViewCell* cell(platform::CollectionView* collectionView,
                                     const platform::IndexPath& indexPath);
  QSizeF itemSize(platform::CollectionView* collectionView, const platform::IndexPath& indexPath);
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  void setUpCollectionViews();
  void reloadRowStrip(VerticalCVCell* cell);
  void openSeeAll();
  void openSettingsMenu();

  // --- Row taps ---
  void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void seeAll(const ParentCategory& parentCategory, const Category& subCategory) override;
  void openTemplate();
  // The direct opener, on the last design tapped.
  void openEditor();
  // The image opener, for Edit in a popup.
  void openEditor(const QString& parentCatName, const QString& catName, int templateNumb);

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
  // Saving and sharing, with the sheet anchored to the category chips on a tablet.
  const std::shared_ptr<TemplateFileSharing> templateFiles;

  // --- Remote configuration ---
  void fetchRemoteConfig();
  // The fetch and activation completions run on the client's worker thread and keep going whether
  // or not the screen still exists, so they take it weakly and touch it only on the main queue.
  static void remoteConfigFetched(const QPointer<HomeVC>& screen, platform::RemoteConfigFetchStatus status,
                                  const std::optional<platform::Error>& error);
  static void remoteConfigActivated(const QPointer<HomeVC>& screen);
  void continueAfterRemoteConfig();
  void showNoInternetAlert();
  void downloadCategoriesOnMain();

  // --- Catalogue list ---
  using ParentCategories = std::optional<std::vector<ParentCategory>>;
  // The three lists of a loaded catalogue, or three absent lists when loading failed.
  using CategoriesCompletion =
      std::function<void(ParentCategories parentCategories, ParentCategories cutDesigns,
                         ParentCategories sublimationBackgrounds)>;
  void loadBundledCategories();
  void applyCatalogue(std::vector<ParentCategory> parentCategories, std::vector<ParentCategory> cutDesigns,
                      std::vector<ParentCategory> sublimationBackgrounds);
  virtual void downloadCategoriesJSON();
  void downloadFile(const QUrl& from, const QUrl& to, CategoriesCompletion completion);
  // The download task's handler, on the URL session's thread: it touches only files and the
  // progress overlay of `overlayScreen` (the screen, held weakly).
  static void categoriesDownloadCompletion(const QPointer<platform::ViewController>& overlayScreen,
                                           const CategoriesCompletion& completion, const QUrl& destination,
                                           const std::optional<QUrl>& tempURL,
                                           const std::optional<platform::URLResponse>& response,
                                           const std::optional<platform::Error>& error);
  // The catalogue download's completion, from any thread: applies the lists (or the bundled copy
  // when there are none) on the main queue, if the screen still exists then.
  static void categoriesDownloaded(const QPointer<HomeVC>& screen, ParentCategories parentCategories,
                                   ParentCategories cutDesigns, ParentCategories sublimationBackgrounds);

  // The landing file of the downloaded list: "CategoriesV2.json" in the documents folder.
  static std::optional<QUrl> catalogueLandingFile();

 private:
  // The selected parent, or null when the list is empty.
  const ParentCategory* selectedParent() const;
  void fitChipStrips();
};
