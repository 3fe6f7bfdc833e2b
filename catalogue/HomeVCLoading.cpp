// HomeVC: the remote configuration and the catalogue list (bundled copy, download, store).
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/DataManager.h"
#include "catalogue/HomeVC.h"
#include "catalogue/ListLanding.h"
#include "catalogue/NetworkReachability.h"
#include "common/AssetBaseURL.h"
#include "common/ProgressOverlayHelpers.h"
#include "models/AssetPaths.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"

using platform::Console;

namespace {

// The same name serves as the landing file's name in the documents folder and as the last part of
// the remote path.
const QString kCatalogueFile = QLatin1String(AssetPaths::kCatalogueList);

std::optional<CategoryModal> decodeCatalogue(const QByteArray& bytes) {
  Decoded<CategoryModal> decoded =
      CategoryModal::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  // A decode failure gives no message, only an absent catalogue.
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

// Reads a whole file; on failure `error` says what went wrong, with the file's path.
std::optional<QByteArray> readFile(const QString& path, platform::Error* error) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    QByteArray bytes = file.readAll();
    // An error during the read counts as a failure too, even though some bytes came back. On
    // success `error` is left untouched.
    if (file.error() == QFileDevice::NoError) return bytes;
  }
  *error = platform::Error(QStringLiteral("File"), int(file.error()),
                           QStringLiteral("%1: %2").arg(path, file.errorString()));
  return std::nullopt;
}

}  // namespace

// --- Remote configuration ---

void HomeVC::fetchRemoteConfig() {
  platform::RemoteConfig& client = platform::RemoteConfig::shared();
  platform::RemoteConfigSettings settings;
  // A minimum interval of 0 makes each launch fetch from the server rather than reuse a cached
  // configuration.
  settings.minimumFetchInterval = 0;
  client.setConfigSettings(settings);
  const QPointer<HomeVC> screen(this);
  // The completion may outlive the screen, so it carries only the weak pointer.
  client.fetch([screen](platform::RemoteConfigFetchStatus status, std::optional<platform::Error> error) {
    remoteConfigFetched(screen, status, error);
  });
}

void HomeVC::remoteConfigFetched(const QPointer<HomeVC>& screen, platform::RemoteConfigFetchStatus status,
                                 const std::optional<platform::Error>& error) {
  if (status == platform::RemoteConfigFetchStatus::Success) {
    Console::print(QStringLiteral("Config fetched!"));
    // The activation's result and error are dropped, so the base URL is read whatever activation
    // reported.
    platform::RemoteConfig::shared().activate(
        [screen](bool, std::optional<platform::Error>) { remoteConfigActivated(screen); });
    return;
  }
  // On a failed fetch no catalogue download follows, so the bundled list applied in loadContent
  // stays on screen.
  platform::MainQueue::async([screen] {
    if (screen) screen->showNoInternetAlert();
  });
  Console::print(QStringLiteral("Config not fetched"));
  Console::print(QStringLiteral("Error: ") +
                 (error ? error->localizedDescription() : QStringLiteral("No error available.")));
}

void HomeVC::remoteConfigActivated(const QPointer<HomeVC>& screen) {
  platform::MainQueue::async([screen] {
    // A "loadUrl" that is missing or not text gives the empty base URL: set, but naming no server.
    // So does one naming a server the app does not read from (the configuration's own files from a
    // configuration served over the network, plain HTTP on another machine).
    const platform::RemoteConfig& client = platform::RemoteConfig::shared();
    const platform::RemoteConfigValue loadUrl = client.configValue(QStringLiteral("loadUrl"));
    // Only a text value that the client accepts as a server becomes the base URL.
    const bool accepted = loadUrl.isText() && client.acceptsServerURL(loadUrl.stringValue());
    setAssetBaseURL(accepted ? loadUrl.stringValue() : QString());
    // The base URL is set even when the screen is gone, so later thumbnail requests from other
    // screens still find it.
    if (screen) screen->continueAfterRemoteConfig();
  });
}

void HomeVC::continueAfterRemoteConfig() {
  // Hides the overlay that loadContent showed.
  hideProgressOverlay(this);
  // The rows on screen were handed out before there was a base URL; handing them out again
  // requests their thumbnails, whatever becomes of the catalogue download.
  VerticalCV->reloadData();
  // The download is queued for a later main-queue turn, after the reload has been handled.
  downloadCategoriesOnMain();
}

void HomeVC::showNoInternetAlert() {
  hideProgressOverlay(this);
  auto* alert = new platform::AlertController(QStringLiteral("No Internet"),
                                              QStringLiteral("No Internet Connection Available."),
                                              platform::AlertController::Style::Alert);
  alert->addAction(platform::AlertAction(QStringLiteral("OK"), platform::AlertAction::Style::Default));
  // The alert has only an OK action and no retry, so the bundled list stays until the next launch.
  present(alert, true);
}

void HomeVC::downloadCategoriesOnMain() {
  const QPointer<HomeVC> screen(this);
  platform::MainQueue::async([screen] {
    // Runs the virtual downloadCategoriesJSON only if the screen still exists on that turn.
    if (screen) screen->downloadCategoriesJSON();
  });
}

// --- Catalogue list ---

void HomeVC::loadBundledCategories() {
  const std::optional<QString> path =
      platform::Bundle::pathForResource(QStringLiteral("CategoriesV2"), QStringLiteral("json"));
  // A missing bundled resource leaves every list as it was, with no message.
  if (!path) return;
  platform::Error error;
  const std::optional<QByteArray> bytes = readFile(*path, &error);
  if (!bytes) {
    // A read failure is only logged; the lists stay as they were.
    Console::print(error.debugDescription());
    return;
  }
  std::optional<CategoryModal> catalogue = decodeCatalogue(*bytes);
  // An undecodable bundled file is dropped silently.
  if (!catalogue) return;
  applyCatalogue(std::move(catalogue->parentCategories), std::move(catalogue->cutDesigns),
                 std::move(catalogue->sublimationBackgrounds));
  // After applying, the event names the first parent of the bundled list.
  if (!parentCategores.empty()) CatalogueStrips::logTitleEvent(parentCategores.front().categoryTitle);
}

void HomeVC::applyCatalogue(std::vector<ParentCategory> parentCategories,
                            std::vector<ParentCategory> cutDesigns,
                            std::vector<ParentCategory> sublimationBackgrounds) {
  // The screen's list is written first and then the store's. Other tabs see the new store lists
  // the next time they read them.
  parentCategores = std::move(parentCategories);
  DataManager::shared().cutDesigns = std::move(cutDesigns);
  DataManager::shared().sublimationBackgrounds = std::move(sublimationBackgrounds);
  // A shorter list must not leave the selection past its end.
  if (currentParentCatIndex < 0 || std::uint64_t(currentParentCatIndex) >= parentCategores.size())
    currentParentCatIndex = 0;
  // For example, with the selection at index 4 and a new list of 3 parents, the index is 0 by now.
  // The views then reload in this order: parent chips, rows, category chips.
  parentCatCV->reloadData();
  VerticalCV->reloadData();
  categoriesCV->reloadData();
}

std::optional<QUrl> HomeVC::catalogueLandingFile() {
  const std::optional<QString> documents = platform::DocumentsFolder::path();
  // Without a documents folder there is no landing file, and the download is skipped.
  if (!documents) return std::nullopt;
  return QUrl::fromLocalFile(QDir(*documents).filePath(kCatalogueFile));
}

void HomeVC::downloadCategoriesJSON() {
  // When offline, the bundled list is applied again, and no overlay is shown.
  if (!isConnectedToNetwork()) {
    loadBundledCategories();
    return;
  }
  const std::optional<QString> base = assetBaseURL();
  // Without a base URL nothing is downloaded, and the list on screen stays.
  if (!base) return;
  const std::optional<QUrl> remote =
      assetURL(*base + QLatin1String(AssetPaths::kListsFolder) + kCatalogueFile);
  if (!remote) return;
  const std::optional<QUrl> destination = catalogueLandingFile();
  if (!destination) return;
  const QPointer<HomeVC> screen(this);
  downloadFile(*remote, *destination,
               [screen](ParentCategories parentCategories, ParentCategories cutDesigns,
                        ParentCategories sublimationBackgrounds) {
                 categoriesDownloaded(screen, std::move(parentCategories), std::move(cutDesigns),
                                      std::move(sublimationBackgrounds));
               });
}

void HomeVC::downloadFile(const QUrl& from, const QUrl& to, CategoriesCompletion completion) {
  // Each download shows the overlay. When an earlier list is already on disk, the overlay is
  // hidden again at once, but the download still goes ahead.
  showProgressOverlay(this);
  const QString path = to.toLocalFile();
  // The earlier list stays until a complete one that decodes takes its place.
  if (QFileInfo::exists(path)) {
    Console::print(QStringLiteral("File already exists in local directory."));
    hideProgressOverlay(this);
  }
  const QPointer<platform::ViewController> overlayScreen(this);
  platform::URLSession::shared()
      // Landing beside the destination, the finished list replaces the old one in one rename.
      .downloadTask(from, platform::TransferKind::List, QFileInfo(path).absolutePath(),
                    [overlayScreen, completion = std::move(completion), to](
                        std::optional<QUrl> location, std::optional<platform::URLResponse> response,
                        std::optional<platform::Error> error) {
                      categoriesDownloadCompletion(overlayScreen, completion, to, location, response, error);
                    })
      ->resume();
}

void HomeVC::categoriesDownloadCompletion(const QPointer<platform::ViewController>& overlayScreen,
                                          const CategoriesCompletion& completion, const QUrl& destination,
                                          const std::optional<QUrl>& tempURL,
                                          const std::optional<platform::URLResponse>& response,
                                          const std::optional<platform::Error>& error) {
  // land() turns the response into a decoded catalogue at the destination. landed.model is absent
  // when the transfer, the move or the decoding failed.
  ListLanding::Landed<CategoryModal> landed = ListLanding::land<CategoryModal>(
      tempURL, response, error, destination.toLocalFile(), &CategoryModal::decode);
  if (!landed.model) {
    // Anything but a whole catalogue is a failed download: the bundled list stands in.
    landed.reportFailure([&] {
      hideProgressOverlay(overlayScreen);
      completion(std::nullopt, std::nullopt, std::nullopt);
    });
    return;
  }
  // The overlay is hidden before the lists are handed over, on the session's thread.
  hideProgressOverlay(overlayScreen);
  CategoryModal& catalogue = *landed.model;
  // The three lists are moved out of the landed catalogue, so it is not used after this.
  completion(std::move(catalogue.parentCategories), std::move(catalogue.cutDesigns),
             std::move(catalogue.sublimationBackgrounds));
}

void HomeVC::categoriesDownloaded(const QPointer<HomeVC>& screen, ParentCategories parentCategories,
                                  ParentCategories cutDesigns, ParentCategories sublimationBackgrounds) {
  // An absent list in any of the three places counts as a failure, so only a whole catalogue is
  // ever applied.
  if (!parentCategories || !cutDesigns || !sublimationBackgrounds) {
    platform::MainQueue::async([screen] {
      if (screen) screen->loadBundledCategories();
    });
    return;
  }
  // The lists are moved into the main-queue closure, which is mutable so it can move them again
  // into applyCatalogue.
  platform::MainQueue::async([screen, parentCategories = std::move(*parentCategories),
                              cutDesigns = std::move(*cutDesigns),
                              sublimationBackgrounds = std::move(*sublimationBackgrounds)]() mutable {
    // If the screen is gone, the lists are dropped, and the store keeps its earlier lists, because
    // only applyCatalogue writes the store.
    if (!screen) return;
    // The event names the list shown until now.
    if (!screen->parentCategores.empty())
      CatalogueStrips::logTitleEvent(screen->parentCategores.front().categoryTitle);
    screen->applyCatalogue(std::move(parentCategories), std::move(cutDesigns),
                           std::move(sublimationBackgrounds));
  });
}
