#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/Error.h"

namespace platform {

// The saved photos album: the app's own folder inside the user's pictures folder
// ("<XDG pictures>/Tavrin"). Every save adds a new file and never replaces one that is there.
class PhotoLibrary {
 public:
  // The saved file's path, or why nothing was saved.
  using Completion = std::function<void(std::optional<QString> path, std::optional<Error> error)>;

  // Writes already encoded image `data` as a new file with the extension `suffix` ("png", "jpg")
  // and reports the result later on the main queue, as the platform's photo library does. The
  // file appears complete or not at all.
  static void saveImageData(const QByteArray& data, const QString& suffix, Completion completion);
  // The same work done at once, for callers that need the answer now.
  static std::optional<QString> writeImageData(const QByteArray& data, const QString& suffix,
                                               std::optional<Error>* error);

  // The album folder (not created by asking).
  static QString albumPath();
};

}  // namespace platform
