#include "platform/ui/Font.h"

#include <QApplication>
#include <QFontDatabase>

namespace platform {

namespace {

QString withoutBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

}  // namespace

std::optional<QFont> Font::named(const QString& name, double pointSize) {
  if (name.isEmpty() || pointSize <= 0) return std::nullopt;
  const QStringList families = QFontDatabase::families();
  // A family name as given, with its regular face.
  for (const QString& family : families) {
    if (family.compare(name, Qt::CaseInsensitive) == 0) {
      QFont font(family);
      font.setPointSizeF(pointSize);
      return font;
    }
  }
  // "Family-Style": the family with its blanks removed, and one of its styles.
  const int dash = name.lastIndexOf(QLatin1Char('-'));
  const QString familyPart = dash > 0 ? name.left(dash) : name;
  const QString stylePart = dash > 0 ? name.mid(dash + 1) : QStringLiteral("Regular");
  for (const QString& family : families) {
    if (withoutBlanks(family).compare(familyPart, Qt::CaseInsensitive) != 0) continue;
    for (const QString& style : QFontDatabase::styles(family)) {
      if (withoutBlanks(style).compare(stylePart, Qt::CaseInsensitive) != 0) continue;
      QFont font = QFontDatabase::font(family, style, 12);
      font.setPointSizeF(pointSize);
      return font;
    }
  }
  return std::nullopt;
}

QFont Font::systemFont(double pointSize) {
  QFont font = QApplication::font();
  font.setPointSizeF(pointSize);
  return font;
}

QString Font::name(const QFont& font) {
  const QString family = withoutBlanks(font.family());
  const QString style = withoutBlanks(font.styleName());
  return style.isEmpty() ? family : family + QLatin1Char('-') + style;
}

QFont Font::withSize(const QFont& font, double pointSize) {
  QFont sized = font;
  if (pointSize > 0) sized.setPointSizeF(pointSize);
  return sized;
}

}  // namespace platform
