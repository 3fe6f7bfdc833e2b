#pragma once

#include <optional>

#include "platform/core/Error.h"
#include "platform/core/URLSession.h"

// The errors of the font downloads. "YourApp" is the app's own error domain.
platform::Error noDataReceivedError();             // the transfer ended with neither data nor an error
platform::Error noFontInstallError();              // the bytes could not be made available as a font
platform::Error folderError(const QString& path);  // a folder could not be created

// A failed download for an answer whose HTTP status is not a success (2xx); none for a success
// or for an answer without a status (a file URL).
std::optional<platform::Error> statusError(const std::optional<platform::URLResponse>& response);
