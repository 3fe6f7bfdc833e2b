#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <optional>

// The fonts the app carries: Poppins Regular and SemiBold from the resources folder and the fonts
// the template documents name, registered for the process by file, so that nothing depends on the
// system's font configuration. Fonts are found again by their PostScript name, as template
// documents give them.
class BundledFonts {
 public:
  // Registers resources/fonts/Poppins-Regular.ttf and Poppins-SemiBold.ttf and every font listed
  // under "templateFonts" in resources/fonts/FontSources.json (PostScript name -> font file).
  // Returns the PostScript names now available; a missing or unreadable file is skipped with a
  // console line.
  static QStringList registerFrom(const QString& resourcesPath);
  // Registers every font of FontSources.json, template fonts or not (the sample generator's need).
  static QStringList registerAllFrom(const QString& resourcesPath);

  // Registers a font from its bytes; returns its PostScript name, or none when the bytes are not a
  // font Qt can load. Registering the same PostScript name twice keeps the first registration.
  static std::optional<QString> registerFontData(const QByteArray& data);

  // The PostScript name recorded in the font's "name" table (name id 6), read through QRawFont;
  // none when the bytes are not a font or carry no such name.
  static std::optional<QString> postScriptName(const QByteArray& fontData);
  static std::optional<QString> postScriptName(const QRawFont& font);

  // A font registered through this class, by PostScript name, at `pointSize`; none for a name that
  // was never registered here.
  static std::optional<QFont> font(const QString& postScriptName, qreal pointSize);

  // The font-file map of FontSources.json: PostScript name -> path (a relative path in the file is
  // taken from the resources' fonts folder).
  static QList<QPair<QString, QString>> fontSources(const QString& resourcesPath);
};

// Registers the bundled fonts from the app's resources folder; called once at launch.
QStringList registerBundledFonts();
