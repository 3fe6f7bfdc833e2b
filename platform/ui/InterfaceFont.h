#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The interface is laid out in points, and a point is one layout (device-independent) pixel: an
// interface font of N points is N layout pixels in em on every screen, whatever logical dpi the
// screen reports. Qt would turn a point size into pixels at that dpi (96 on most desktops, making
// text 4/3 of its size, and more where the desktop raises it), so interface fonts are sized in
// pixels here. Fonts are made and handed around in points (Font::named, Font::systemFont); the
// widgets that lay out and draw text, and the code that measures it for a layout, take them
// through shown(). The editor canvas is not the interface: its text keeps its own reference device.
namespace InterfaceFont {

// `font` with an em of `points` layout pixels. Qt sizes fonts in whole pixels, so the size is
// rounded to one.
QFont sized(QFont font, qreal points);
// A font sized in points (a pixel-sized font is taken as it is), as the interface lays it out.
QFont shown(const QFont& font);
// The one-line width of `text` set in `font` (sized in points), in layout pixels.
qreal textWidth(const QString& text, const QFont& font);

}  // namespace InterfaceFont

}  // namespace platform
