#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string_view>

#include "models/DecodingError.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Console.h"
#include "platform/core/Error.h"
#include "platform/core/URLSession.h"

// A downloaded list (the catalogue, the font lists) landing in its file in the documents folder.
// The list counts only when the transfer succeeded with a 2xx status and the whole body decodes;
// only then does it replace the earlier landing file, in one step, so that a failed download, an
// error page or a second copy of the app downloading at the same time never loses or empties it.
namespace ListLanding {

// Which console line reports a list that did not land.
enum class Failure {
  Download,  // "Download failed: " + description: no list came (transfer, status, or not a list)
  Move,      // "Failed to move downloaded file: " + description: it could not be read or put in place
};

template <class Model>
struct Landed {
  std::optional<Model> model;
  Failure failure = Failure::Download;
  QString description;

  QString consoleLine() const {
    return (failure == Failure::Download ? QStringLiteral("Download failed: ")
                                         : QStringLiteral("Failed to move downloaded file: ")) +
           description;
  }
  // Prints the failure's console line and runs `fallBack` (overlay hidden, no list handed over) in
  // the loading's order: a failed download is printed before the fallback, a failed move after it.
  void reportFailure(const std::function<void()>& fallBack) const {
    if (failure == Failure::Download) platform::Console::print(consoleLine());
    fallBack();
    if (failure == Failure::Move) platform::Console::print(consoleLine());
  }
};

// The transfer's failure, if any: its error, a missing file ("Unknown error"), or an answer whose
// status is not a success.
std::optional<QString> transferFailure(const std::optional<QUrl>& tempURL,
                                       const std::optional<platform::URLResponse>& response,
                                       const std::optional<platform::Error>& error);
// The downloaded bytes, or why they cannot be read.
std::optional<QByteArray> readDownload(const QUrl& tempURL, QString* problem);
QString notAListDescription(const DecodingError& error);

// The download task's outcome as a model decoded by `decode`, its file put in place of `destination`.
template <class Model, class Decode>
Landed<Model> land(const std::optional<QUrl>& tempURL, const std::optional<platform::URLResponse>& response,
                   const std::optional<platform::Error>& error, const QString& destination, Decode decode) {
  Landed<Model> landed;
  if (std::optional<QString> failure = transferFailure(tempURL, response, error)) {
    landed.description = *failure;
    return landed;
  }
  const std::optional<QByteArray> bytes = readDownload(*tempURL, &landed.description);
  if (!bytes) {
    landed.failure = Failure::Move;
    return landed;
  }
  Decoded<Model> decoded = decode(std::string_view(bytes->constData(), std::size_t(bytes->size())));
  if (!decoded) {
    landed.description = notAListDescription(decoded.error());
    return landed;
  }
  if (std::optional<platform::Error> moveError =
          platform::AtomicFile::replace(tempURL->toLocalFile(), destination)) {
    landed.failure = Failure::Move;
    landed.description = moveError->localizedDescription();
    return landed;
  }
  landed.model = std::move(decoded).value();
  return landed;
}

}  // namespace ListLanding
