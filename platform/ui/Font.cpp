#include "platform/ui/Font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform {

QFont Font::systemFont(double pointSize) {
  // The family the general font resolves to, so that its name can be looked up again.
  static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
  QFont font(family);
  font.setPointSizeF(pointSize);
  return font;
}

QFont Font::withSize(const QFont& font, double pointSize) {
  QFont sized = font;
  if (pointSize > 0) sized.setPointSizeF(pointSize);
  return sized;
}

}  // namespace platform
