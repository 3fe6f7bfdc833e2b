#pragma once

#include <QString>
#include <optional>

// The asset server's base URL for the whole process: unset until the remote configuration has been
// activated, then the configured text (which ends in "/"; URL builders append their relative paths
// to it as plain text). Written and read on the main thread only.
std::optional<QString> assetBaseURL();
void setAssetBaseURL(const QString& value);

// Back to unset; for tests that run several starts in one process.
void resetAssetBaseURL();
