#include "platform/ui/Font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform {

namespace {

QString withoutBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

}  // namespace

std::optional<QFont> Font::named(const QString& name, double pointSize) {
  if (name.isEmpty() || pointSize <= 0) return std::nullopt;
  const QStringList families = QFontDatabase::families();
  auto regular = [&](const QString& family) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    return font;
  };
  // A family name, as given or with its blanks removed, names the family's regular face.
  for (const QString& family : families) {
    if (family.compare(name, Qt::CaseInsensitive) == 0 ||
        withoutBlanks(family).compare(name, Qt::CaseInsensitive) == 0)
      return regular(family);
  }
  // "Family-Style": the family with its blanks removed, and one of its styles.
  const int dash = name.lastIndexOf(QLatin1Char('-'));
  if (dash <= 0) return std::nullopt;
  const QString familyPart = name.left(dash);
  const QString stylePart = name.mid(dash + 1);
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
  // The family the general font resolves to, so that its name can be looked up again.
  static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
  QFont font(family);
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
