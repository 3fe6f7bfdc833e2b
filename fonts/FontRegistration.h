#pragma once

#include <QByteArray>
#include <QRawFont>
#include <optional>

// Font files larger than this are refused before the font engine reads them.
inline constexpr qint64 kMaximumFontFileSize = 50LL * 1024 * 1024;

// The font in `data` as the font engine reads it; none when the bytes are empty, larger than
// kMaximumFontFileSize, or not a font the engine loads.
std::optional<QRawFont> loadGraphicsFont(const QByteArray& data);

// Makes the font in `data` available to the app for the rest of the process. True when it is
// available afterwards: registered now, or a font of the same PostScript name already was (installed
// or registered). False, with a console line, when the bytes are not a font with a PostScript name
// or the registration is refused. Callable from any thread.
bool registerFont(const QByteArray& data);
