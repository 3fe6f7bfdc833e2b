#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The asset server's base URL for the whole process: unset until the remote configuration has been
// activated, then the configured text (which ends in "/"; URL builders append their relative paths
// to it as plain text). Written and read on the main thread only.
std::optional<QString> assetBaseURL();
void setAssetBaseURL(const QString& value);

// Back to unset; for tests that run several starts in one process.
void resetAssetBaseURL();

// The URL of a text made by an asset URL builder (the base URL followed by a relative path): the
// one rule every screen, popup and save uses. The base URL is read as configured; every character
// of the relative path is taken literally, so a "%", "|", "#" or "?" in a catalogue name is part of
// the file's name on the server and is percent-encoded. A text that does not start with the base
// URL is read leniently as a whole. None for the empty text and for a text that is no URL.
std::optional<QUrl> assetURL(const QString& text);
