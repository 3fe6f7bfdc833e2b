#pragma once

#include <QByteArray>
#include <QRawFont>
#include <optional>

#include "platform/core/TransferLimits.h"

// Font files larger than a font download may be are refused before the font engine reads them.
inline constexpr qint64 kMaximumFontFileSize = platform::transfer::kFontBytes;

// The font in `data` as the font engine reads it; none when the bytes are empty, larger than
// kMaximumFontFileSize, or not a font the engine loads.
std::optional<QRawFont> loadGraphicsFont(const QByteArray& data);

// Makes the font in `data` available to the app for the rest of the process. True when it is
// available afterwards: registered now, or a font of the same PostScript name already was (installed
// or registered). False, with a console line, when the bytes are not a font with a PostScript name
// or the registration is refused. Callable from any thread.
bool registerFont(const QByteArray& data);
