#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/CatalogueTabVC.h"
#include "catalogue/SaveDelegate.h"
#include "catalogue/SaveTumberWrapDelegate.h"
#include "models/CategoryModal.h"
#include "platform/core/Error.h"
#include "platform/core/URLSession.h"
#include "platform/services/RemoteConfig.h"

// The "Home" tab's screen, the main catalogue: a strip of parent-category chips, a strip of the
// selected parent's category chips, and one row per category with a strip of design thumbnails.
// It also starts the remote configuration (the asset server's base URL) and loads the catalogue
// list: the bundled copy at once, then the one downloaded from the asset server.
class HomeVC : public CatalogueTabVC, public SaveDelegate, public SaveTumberWrapDelegate {
  Q_OBJECT

 public:
  explicit HomeVC(QObject* parent = nullptr);
  ~HomeVC() override;

  // The home catalogue; written only by applyCatalogue().
  std::vector<ParentCategory> parentCategores;

  void leftBtnPressed() override;
  void openSettingsMenu();

  // --- The three collection views, by the names the home screen gives them ---
  using CatalogueTabVC::numberOfItems;
  int numberOfItems(platform::CollectionView* collectionView);
  platform::CollectionViewCell* cell(platform::CollectionView* collectionView,
                                     const platform::IndexPath& indexPath);
  QSizeF itemSize(platform::CollectionView* collectionView, const platform::IndexPath& indexPath);
  void setUpCollectionViews();

  // --- Row taps ---
  // A design tapped opens by the template opening rule: the editor at once, or one of the popups.
  void openTemplate() override;
  // The direct opener, on the last design tapped.
  using CatalogueTabVC::openEditor;
  void openEditor();

  // --- Popup answers ---
  void editDesign(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString) override;
  void saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                     const QString& urlString) override;
  void saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                      const QString& urlString) override;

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

 protected:
  const std::vector<ParentCategory>& parents() const override;
  // The bundled list at once, the progress overlay, and the remote configuration, which later
  // hides the overlay and starts the catalogue download.
  void loadContent() override;
};
