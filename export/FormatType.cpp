/*
 * Turns each format and quality value into the name the option list shows.
 */
#include "export/FormatType.h"

QString text(FormatType format) {
  switch (format) {
    case FormatType::JPG:
      return QStringLiteral("JPG");
    case FormatType::PNG:
      return QStringLiteral("PNG");
    case FormatType::PDF:
      return QStringLiteral("PDF");
  }
  // A value outside the enum gets an empty name.
  return {};
}

QString text(QualityType quality) {
  switch (quality) {
    case QualityType::Low:
      return QStringLiteral("Low");
    case QualityType::Medium:
      return QStringLiteral("Medium");
    case QualityType::High:
      return QStringLiteral("High");
  }
  // The same empty name for an unlisted quality.
  return {};
}
