/*
 * Carries out the popups' save actions for one screen. Each public save call hops to a later
 * main-queue turn through onMain and runs only while both the instance and its screen exist.
 * saveTemplateFile then checks the URL and path, creates the folder, and either reuses an existing
 * file or starts a download. fileDownloadCompletion checks the download (transport error, HTTP
 * status, then content) and moves it into place, and shareFile presents the share sheet. A
 * progress overlay is shown for every save and hidden on every path out.
 */
#include "catalogue/TemplateFileSharing.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QXmlStreamReader>
#include <filesystem>
#include <system_error>

#include "catalogue/ShareCompletion.h"
#include "common/AssetBaseURL.h"
#include "common/ProgressOverlayHelpers.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ViewController.h"

namespace {

using platform::Console;

// For console lines: a NUL would end the line early on the terminal, and control characters could
// make it read other than it is.
QString printable(const QString& path) {
  QString shown;
  for (const QChar c : path) {
    if (c.isNull())
      shown += QStringLiteral("\\0");
    else
      shown += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
  }
  return shown;
}

}  // namespace

std::shared_ptr<TemplateFileSharing> TemplateFileSharing::make(platform::ViewController* screen,
                                                               std::function<QWidget*()> padAnchor,
                                                               Completion completion) {
  // The constructor is private, so make_shared cannot reach it. The instance must still be owned
  // by a shared_ptr, because onMain and saveTemplateFile call weak_from_this and shared_from_this.
  return std::shared_ptr<TemplateFileSharing>(
      new TemplateFileSharing(screen, std::move(padAnchor), completion));
}

// --- Save answers ---

void TemplateFileSharing::onMain(std::function<void(TemplateFileSharing&)> work) {
  // Only a weak reference is captured, so a queued save keeps neither the instance nor the screen
  // alive.
  const std::weak_ptr<TemplateFileSharing> weak = weak_from_this();
  const QPointer<platform::ViewController> screen = screen_;
  platform::MainQueue::async([weak, screen, work = std::move(work)] {
    const std::shared_ptr<TemplateFileSharing> self = weak.lock();
    if (self && screen) work(*self);
  });
}

void TemplateFileSharing::saveSVG(const QString& parentCatName, const QString& catName,
                                  const QString& fileNumber, const QString& urlString) {
  onMain([=](TemplateFileSharing& self) {
    self.saveTemplateFile(urlString, parentCatName, catName, fileNumber, QStringLiteral("/SVGs"),
                          QStringLiteral(".svg"));
  });
}

void TemplateFileSharing::saveThumbnail(const QString& parentCatName, const QString& catName,
                                        const QString& fileNumber, const QString& urlString) {
  onMain([=](TemplateFileSharing& self) {
    self.saveThumbnailPNG(urlString, parentCatName, catName, fileNumber);
  });
}

void TemplateFileSharing::savePNG(const QString& parentCatName, const QString& catName,
                                  const QString& fileNumber, const QString& urlString) {
  onMain([=](TemplateFileSharing& self) {
    self.saveTemplateFile(urlString, parentCatName, catName, fileNumber, QStringLiteral("/PNGs"),
                          QStringLiteral(".png"));
  });
}

void TemplateFileSharing::saveTumberWrap(const QString& parentCatName, const QString& catName,
                                         const QString& fileNumber, const QString& urlString) {
  // A tumbler wrap is saved exactly as a PNG, into the same "/PNGs" folder.
  savePNG(parentCatName, catName, fileNumber, urlString);
}

// --- Steps ---

bool TemplateFileSharing::staysInFolder(const QString& path) {
  // Control and bidirectional characters are refused anywhere in the path, before it is split into
  // segments.
  for (const QChar c : path) {
    const char16_t u = c.unicode();
    const bool bidiControl = u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
                             (u >= 0x2066 && u <= 0x2069);
    if (c.category() == QChar::Other_Control || bidiControl) return false;
  }
  // An absolute path starts with an empty segment.
  for (const QStringView segment : QStringView(path).split(QLatin1Char('/')))
    if (segment.isEmpty() || segment == u"." || segment == u"..") return false;
  return true;
}

std::optional<platform::Error> TemplateFileSharing::checkContent(const QString& path, const QString& suffix) {
  const QString domain = QStringLiteral("TemplateFile");
  if (suffix == QLatin1String("png")) {
    // The format comes from the content; the header must then read as a PNG's.
    if (QImageReader::imageFormat(path) == "png" && QImageReader(path, "png").size().isValid())
      return std::nullopt;
    return platform::Error(domain, 1, QStringLiteral("The downloaded file is not a PNG image."));
  }
  if (suffix == QLatin1String("svg")) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      // Read to the end, so that the whole document is known to be well-formed.
      QXmlStreamReader xml(&file);
      std::optional<bool> rootIsSvg;
      while (!xml.atEnd()) {
        xml.readNext();
        // Only the first start element decides whether the root is svg. The loop keeps reading so
        // that an error anywhere in the document shows up in hasError.
        if (xml.isStartElement() && !rootIsSvg) rootIsSvg = xml.name() == u"svg";
      }
      if (rootIsSvg.value_or(false) && !xml.hasError()) return std::nullopt;
    }
    return platform::Error(domain, 2, QStringLiteral("The downloaded file is not an SVG document."));
  }
  // Any other suffix is accepted without checking the content.
  return std::nullopt;
}

void TemplateFileSharing::saveThumbnailPNG(const QString& urlString, const QString& parentCatName,
                                           const QString& catName, const QString& fileNumber) {
  saveTemplateFile(urlString, parentCatName, catName, fileNumber, QStringLiteral("/Thumbnails"),
                   QStringLiteral(".png"));
}

void TemplateFileSharing::saveTemplateFile(const QString& urlString, const QString& parentCatName,
                                           const QString& catName, const QString& fileNumber,
                                           const QString& subfolder, const QString& fileExtension) {
  platform::ViewController* screen = screen_;
  // The overlay goes up first, so each return below must hide it.
  showProgressOverlay(screen);
  // E.g. parent "Animals", category "Cats", number "12" and subfolder "/PNGs" give
  // "Animals/Cats/PNGs" and "12.png".
  const QString folderPath = parentCatName + QLatin1Char('/') + catName + subfolder;
  const QString fileName = fileNumber + fileExtension;

  const QUrl url = assetURL(urlString).value_or(QUrl());
  if (url.isEmpty()) {
    Console::print(QStringLiteral("Invalid file URL"));
    hideProgressOverlay(screen);
    return;
  }
  // The names come from the downloaded catalogue: none of them may lead out of the documents folder.
  if (!staysInFolder(folderPath + QLatin1Char('/') + fileName)) {
    Console::print(QStringLiteral("Refused to save outside the documents folder: ") +
                   printable(folderPath + QLatin1Char('/') + fileName));
    hideProgressOverlay(screen);
    return;
  }

  // Whatever the documents folder lookup fails on is reported with the same "Failed to create
  // local folder" message as a directory creation failure.
  const std::optional<QString> documents = platform::DocumentsFolder::path();
  if (!documents) {
    hideProgressOverlay(screen);
    Console::print(QStringLiteral("Failed to create local folder: ") +
                   QStringLiteral("The documents folder is not available."));
    return;
  }
  const QString folder = *documents + QLatin1Char('/') + folderPath;
  if (!QFileInfo::exists(folder)) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error) {
      hideProgressOverlay(screen);
      Console::print(QStringLiteral("Failed to create local folder: ") +
                     QString::fromStdString(error.message()));
      return;
    }
    Console::print(QStringLiteral("Local folder created: ") + folder);
  }

  const QString file = folder + QLatin1Char('/') + fileName;
  // An existing file is shared as it is, without downloading again; it reached this name only
  // after passing the content check.
  if (QFileInfo::exists(file)) {
    Console::print(QStringLiteral("File already exists locally: ") + file);
    hideProgressOverlay(screen);
    shareOnMain(QUrl::fromLocalFile(file));
    return;
  }

  // The download lands in a temporary file next to its destination and is renamed once complete.
  const std::shared_ptr<TemplateFileSharing> self = shared_from_this();
  platform::URLSession::shared()
      .downloadTask(url, platform::TransferKind::DesignFile, folder,
                    [self, file](std::optional<QUrl> tempURL, std::optional<platform::URLResponse> response,
                                 std::optional<platform::Error> error) {
                      self->fileDownloadCompletion(file, std::move(tempURL), std::move(response),
                                                   std::move(error));
                    })
      ->resume();
}

void TemplateFileSharing::fileDownloadCompletion(const QString& destinationPath, std::optional<QUrl> tempURL,
                                                 std::optional<platform::URLResponse> response,
                                                 std::optional<platform::Error> error) {
  // Stored under the design's name, an error page or any other file that is not what the name
  // says would be shared again by every later save.
  if (!error) error = platform::httpStatusError(response);
  if (!error && tempURL) {
    error = checkContent(tempURL->toLocalFile(), QFileInfo(destinationPath).suffix());
    if (error) QFile::remove(tempURL->toLocalFile());  // gone before the failure is reported
  }
  if (error) {
    Console::print(QStringLiteral("Error downloading file: ") + error->localizedDescription());
    hideProgressOverlay(screen_);
    return;
  }
  if (!tempURL) {
    Console::print(QStringLiteral("Invalid temporary file URL"));
    hideProgressOverlay(screen_);
    return;
  }
  // From here on the overlay is already hidden, so a failed move only logs a message.
  hideProgressOverlay(screen_);
  if (const std::optional<platform::Error> moveError =
          platform::AtomicFile::replace(tempURL->toLocalFile(), destinationPath)) {
    Console::print(QStringLiteral("Failed to move downloaded file: ") + moveError->localizedDescription());
    return;
  }
  // This runs on the URL session's queue, so sharing is handed to the main queue and is skipped if
  // the screen has gone.
  shareOnMain(QUrl::fromLocalFile(destinationPath));
  Console::print(QStringLiteral("File downloaded and saved locally: ") + destinationPath);
}

void TemplateFileSharing::shareOnMain(const QUrl& fileURL) {
  onMain([fileURL](TemplateFileSharing& self) { self.shareFile(fileURL); });
}

void TemplateFileSharing::shareFile(const QUrl& url) {
  const QPointer<platform::ViewController> screen = screen_;
  if (!screen) return;
  auto* sheet = new platform::ActivityViewController({url});
  // On a tablet the sheet needs a view to hang from. Without a padAnchor none is set.
  if (platform::DeviceIdiom::isPad() && padAnchor_) sheet->setSourceView(padAnchor_());

  const auto present = [screen, sheet] {
    // A QPointer is used for the screen because, on the deferred path, it may be destroyed before
    // this lambda runs.
    if (screen) screen->present(sheet, true);
    // Refused (the screen is gone, or shows another screen): nobody owns the sheet.
    if (!sheet->presentingViewController()) delete sheet;
  };
  if (completion_ == Completion::ShareCompletionHandler) {
    sheet->setCompletionWithItemsHandler(shareCompletionHandler);
    // With the completion handler, the sheet is presented on a later main-queue turn; otherwise it
    // is presented within this call.
    platform::MainQueue::async(present);
  } else {
    present();
  }
}
