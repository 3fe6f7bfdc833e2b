#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Error.h"
#include "platform/core/URLSession.h"

class QWidget;

namespace platform {
class ViewController;
}

// The save actions of the design popups, as every catalogue screen answers them: fetch the chosen
// file of a design (its PNG, SVG or thumbnail PNG) into the documents folder, or reuse the copy
// saved there before, then offer the local file in the share sheet.
//
// Files land in <documents>/<parent>/<category>/<Thumbnails|PNGs|SVGs>/<number>.<png|svg>, names as
// the catalogue gives them (blanks kept). A file appears under its name only once it is complete,
// and is then reused by every later save of the same design and kind.
//
// A screen owns one instance and forwards its save answers to it. What differs between screens is
// given here: the view the sheet hangs from on a tablet, and whether the sheet has the share
// completion handler (presented on a later turn) or none (presented at once). A download holds the
// instance alive but its screen only weakly: a screen closed meanwhile still gets its file saved,
// and nothing is shared.
class TemplateFileSharing : public std::enable_shared_from_this<TemplateFileSharing> {
 public:
  enum class Completion { ShareCompletionHandler, None };

  static std::shared_ptr<TemplateFileSharing> make(platform::ViewController* screen,
                                                   std::function<QWidget*()> padAnchor,
                                                   Completion completion);

  // --- The save answers: each runs on a later turn of the main queue, if the screen still exists ---
  void saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString);
  void saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                     const QString& urlString);
  void savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString);
  void saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                      const QString& urlString);

  // --- The steps (main queue) ---
  // Save or reuse, then share; `subfolder` is "/PNGs", "/SVGs" or "/Thumbnails".
  void saveTemplateFile(const QString& urlString, const QString& parentCatName, const QString& catName,
                        const QString& fileNumber, const QString& subfolder, const QString& fileExtension);
  void saveThumbnailPNG(const QString& urlString, const QString& parentCatName, const QString& catName,
                        const QString& fileNumber);
  // Completion of a download into `destinationPath`; runs on the URL session's queue.
  void fileDownloadCompletion(const QString& destinationPath, std::optional<QUrl> tempURL,
                              std::optional<platform::URLResponse> response,
                              std::optional<platform::Error> error);
  // Shares on a later turn of the main queue, if the screen still exists then. Any thread.
  void shareOnMain(const QUrl& fileURL);
  // Presents the share sheet for one local file.
  void shareFile(const QUrl& url);

  // True when `path` can only name a place below the folder it is appended to: relative, without
  // empty, "." or ".." segments, and free of NUL, control characters and the bidirectional controls
  // that make a name read other than it is. "/" between segments makes nested folders; blanks,
  // accents, "%", "|" and other characters are ordinary.
  static bool staysInFolder(const QString& path);

  // Why a downloaded file is not what its name's suffix says, if it is not: "png" must be a PNG
  // image whose header reads, "svg" a well-formed XML document whose root is an <svg> element.
  static std::optional<platform::Error> checkContent(const QString& path, const QString& suffix);

 private:
  TemplateFileSharing(platform::ViewController* screen, std::function<QWidget*()> padAnchor,
                      Completion completion)
      : screen_(screen), padAnchor_(std::move(padAnchor)), completion_(completion) {}
  void onMain(std::function<void(TemplateFileSharing&)> work);

  // Set once; read from the session's queue only to be copied.
  const QPointer<platform::ViewController> screen_;
  const std::function<QWidget*()> padAnchor_;
  const Completion completion_;
};
