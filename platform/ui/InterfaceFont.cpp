#include "platform/ui/InterfaceFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace platform::InterfaceFont {

QFont sized(QFont font, qreal points) {
  if (!(points > 0)) return font;
  // Bounded before it becomes an int: a size from a slider or a document may be absurd.
  font.setPixelSize(int(std::max<qreal>(1, std::round(std::min<qreal>(points, 16384)))));
  return font;
}

QFont shown(const QFont& font) { return font.pointSizeF() > 0 ? sized(font, font.pointSizeF()) : font; }

qreal textWidth(const QString& text, const QFont& font) {
  return QFontMetricsF(shown(font)).horizontalAdvance(text);
}

}  // namespace platform::InterfaceFont
