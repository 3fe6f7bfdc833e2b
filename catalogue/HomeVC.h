#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "models/CategoryModal.h"
#include "platform/core/Error.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

// The "Home" tab's screen. When it loads it fetches the remote configuration, which names the asset
// server's base URL, behind the progress overlay. Its body lists the logo designs of the bundled
// catalogue, one thumbnail strip per category; a tap opens the design in the editor.
class HomeVC : public platform::ViewController,
               public platform::CollectionViewDataSource,
               public platform::CollectionViewDelegate {
  Q_OBJECT

 public:
  explicit HomeVC(QObject* parent = nullptr);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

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
  // Downloads the catalogue list once the base URL is known; the download itself is still to come.
  virtual void downloadCategoriesJSON();

  // --- Opening a design ---
  // The last tapped design.
  QString paretCatName;
  QString catName;
  int templateNumb = 0;
  void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb);
  void openTemplate();
  void openEditor();

  // --- Body ---
  // The "Logos" parent of the bundled catalogue list, when the list decodes and has one.
  std::optional<ParentCategory> logos;
  // One strip per category of `logos`, in catalogue order.
  QList<QPointer<platform::CollectionView>> logoStrips;
  // Asks every strip for its thumbnails again (they load only once the base URL is known).
  void reloadLogoStrips();

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

 private:
  void loadBundledLogos();
  QSizeF thumbnailSize() const;
  // The category a strip shows, or null.
  const Category* categoryOf(platform::CollectionView* strip) const;
};
