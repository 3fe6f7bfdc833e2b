// Font download and registration of the font catalogue screens.
#include <QDir>
#include <QFile>

#include "common/AssetBaseURL.h"
#include "common/ProgressOverlayHelpers.h"
#include "fonts/FontCatalogueVC.h"
#include "fonts/FontDownloadErrors.h"
#include "fonts/FontRegistration.h"
#include "fonts/ShareFontVC.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace {

// A name as a console line can show it, control characters made visible.
QString printable(const QString& name) {
  QString shown;
  for (const QChar c : name)
    shown += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

}  // namespace

void FontCatalogueVC::downloadSelectedFont() {
  if (!assetBaseURL()) return;
  // Names from a downloaded list become a local file name and a server path: one that would leave
  // its folder is refused before anything is fetched or written.
  for (const QString& name : {fontParentCatName, fontNameToDownload}) {
    if (!isSafeFileName(name)) {
      platform::Console::print(QStringLiteral("Refused unsafe font name: ") + printable(name));
      return;
    }
  }
  const std::optional<QUrl> remoteURL =
      assetURL(fontFileURL(fontParentCatName, fontNameToDownload).value_or(QString()));
  if (!remoteURL) return;
  showProgressOverlay(this);
  const WeakScreen screen(this);
  downloadFont(fontNameToDownload, *remoteURL,
               [screen](const FontDownloadResult& result) { fontDownloadFinished(screen, result); });
}

void FontCatalogueVC::downloadFont(const QString& name, const QUrl& remoteURL,
                                   FontDownloadCompletion completion) {
  const std::optional<QString> documents = platform::DocumentsFolder::path();
  const QString folder = documents ? QDir(*documents).filePath(kind_.localFontFolder) : kind_.localFontFolder;
  if (!documents || !QDir().mkpath(folder)) {
    const platform::Error error = folderError(folder);
    platform::Console::print(QStringLiteral("Error creating fonts folder: ") + error.localizedDescription());
    hideProgressOverlay(this);
    completion(FontDownloadResult::failure(error));
    return;
  }
  const QUrl localFile = QUrl::fromLocalFile(QDir(folder).filePath(name + QStringLiteral(".ttf")));
  // The earlier file stays until the new one is complete.
  if (QFile::exists(localFile.toLocalFile()))
    platform::Console::print(QStringLiteral("Font file already exists."));

  const WeakScreen screen(this);
  auto task = platform::URLSession::shared().dataTask(
      remoteURL, platform::TransferKind::Font,
      [screen, completion, localFile](std::optional<QByteArray> data,
                                      std::optional<platform::URLResponse> response,
                                      std::optional<platform::Error> error) {
        fontDataReceived(data, response, error, screen, completion, localFile);
      });
  task->resume();
}

void FontCatalogueVC::fontDataReceived(const std::optional<QByteArray>& data,
                                       const std::optional<platform::URLResponse>& response,
                                       const std::optional<platform::Error>& error, const WeakScreen& screen,
                                       const FontDownloadCompletion& completion, const QUrl& localFile) {
  if (error && error->domain() == QLatin1String("URLError") &&
      error->code() == platform::URLErrorDataLengthExceedsMaximum) {
    // Too big to be a font: the same outcome as bytes that are not one.
    hideProgressOverlay(screen);
    platform::Console::print(QStringLiteral("Error loading font."));
    completion(FontDownloadResult::failure(noFontInstallError()));
    return;
  }
  // An error page is a failed download: it is neither written nor registered.
  const std::optional<platform::Error> failure = error ? error : platform::httpStatusError(response);
  if (failure) {
    completion(FontDownloadResult::failure(*failure));
    hideProgressOverlay(screen);
    return;
  }
  if (!data) {
    hideProgressOverlay(screen);
    completion(FontDownloadResult::failure(noDataReceivedError()));
    return;
  }
  hideProgressOverlay(screen);

  // Registered from the bytes first, and only then written beside the destination and renamed into
  // place, so that bytes that are not a font never replace a good earlier file.
  if (!registerFont(*data)) {
    completion(FontDownloadResult::failure(noFontInstallError()));
    return;
  }
  if (const std::optional<platform::Error> writeError =
          platform::AtomicFile::write(localFile.toLocalFile(), *data)) {
    platform::Console::print(QStringLiteral("Error saving font file: ") + writeError->localizedDescription());
    completion(FontDownloadResult::failure(*writeError));
    return;
  }
  completion(FontDownloadResult::success(localFile));
}

void FontCatalogueVC::fontDownloadFinished(const WeakScreen& screen, const FontDownloadResult& result) {
  if (!result.isSuccess()) {
    const platform::Error error = result.error.value_or(platform::Error());
    platform::Console::print(QStringLiteral("Font download failed with error: ") + error.debugDescription());
    return;
  }
  const QUrl fileURL = *result.fileURL;
  platform::Console::print(QStringLiteral("Font downloaded and saved at: ") + fileURL.toLocalFile());
  platform::MainQueue::async([screen, fileURL] {
    FontCatalogueVC* catalogue = alive(screen);
    if (!catalogue) return;
    catalogue->downloadedFont = fileURL;
    catalogue->openShareFont();
  });
}

void FontCatalogueVC::openShareFont() {
  auto* preview = platform::Storyboard::main().instantiate<ShareFontVC>(QStringLiteral("ShareFontVC"));
  preview->url = downloadedFont;
  preview->fontName = fontTitle;
  preview->setHidesBottomBarWhenPushed(true);
  platform::NavigationController* navigation = navigationController();
  if (!navigation) {
    // Nobody would own the preview.
    delete preview;
    return;
  }
  navigation->pushViewController(preview, true);
}
