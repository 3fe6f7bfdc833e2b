#pragma once

#include "platform/core/Error.h"

// The errors of the font downloads. "YourApp" is the app's own error domain.
platform::Error noDataReceivedError();             // the transfer ended with neither data nor an error
platform::Error noFontInstallError();              // the bytes could not be made available as a font
platform::Error folderError(const QString& path);  // a folder could not be created
