#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPair>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The process's fonts: those installed on the system and those registered from files or bytes.
// Every font the app draws by name is looked up here.
//
// A name is a PostScript name first: the name (id 6) in a face's own name table, read through
// QRawFont; a registered face answers before an installed one. Installed faces are searched among
// the families whose name, letters and digits only, begins the PostScript name, as PostScript names
// are made. Failing that, a name is a family name, which gives the family's regular face. A font
// handed out draws exactly the face that was found: its family carries the foundry ("Family
// [Foundry]") where the font database holds that family from several foundries, as it does once a
// downloaded font shares its family with an installed one.
//
// Lookups are cached by name and size until the next registration. Fonts downloaded by the URL
// session are registered on its thread and the sample generator draws on worker threads, so every
// function is safe from any thread; one lock guards the registry.
class FontRegistry {
 public:
  // Begins the system font configuration's start-up (reading its configuration files and font
  // caches) on a thread of its own, so that it overlaps the rest of the process's start; the
  // registry's first use waits for what is left of it instead of starting it again. For the
  // program's entry, before any other thread exists.
  static void beginStartUp();

  // Registers the font in `data` (the first face of a collection) for the rest of the process and
  // returns its PostScript name. None when the bytes carry no PostScript name or the font database
  // refuses them. A PostScript name registered before keeps its first registration.
  static std::optional<QString> registerFontData(const QByteArray& data);

  // Which font files of FontSources.json registerBundledFonts takes.
  enum class BundledSet {
    // Those listed under "templateFonts", registered by the first lookup that does not find its name
    // among the registered fonts, or that lists or names families: every lookup answers as if they
    // had been registered at once, while a start reads no more than Poppins.
    TemplateFonts,
    // All of them, registered at once, before drawing on several threads begins.
    All,
  };
  // The fonts the app carries: "fonts/Poppins-Regular.ttf" and "fonts/Poppins-SemiBold.ttf" of
  // `resourcesPath`, registered at once, and the files of "fonts/FontSources.json" ("files":
  // PostScript name -> path, absolute or relative to the fonts folder) of `set`. A missing or
  // unloadable file is skipped with a console line.
  static void registerBundledFonts(const QString& resourcesPath, BundledSet set = BundledSet::TemplateFonts);
  // From the app's own resources folder.
  static void registerBundledFonts();
  // The same, with the system font family's match and the reading of the system's fonts, on a
  // thread of its own, so that they overlap the building of the first screen; every lookup waits
  // for the bundled faces' registration. On the main thread, once the application object exists.
  static void beginLoading();
  // The file map of FontSources.json: PostScript name -> path of the font file.
  static QList<QPair<QString, QString>> bundledFontSources(const QString& resourcesPath);

  // The face whose PostScript name is `postScriptName` at `pointSize`; none when no face has it.
  static std::optional<QFont> font(const QString& postScriptName, double pointSize);
  // A PostScript name, as font() takes it, or else a family name (as families() lists it, or
  // without its foundry) for the family's regular face, at `pointSize`. None when the name names
  // neither or the size is not positive.
  static std::optional<QFont> named(const QString& name, double pointSize);
  // The PostScript name of the face that `font` draws; its family for a face without one.
  static QString name(const QFont& font);
  // The font database's family names, installed and registered, as QFontDatabase lists them.
  static QStringList families();
  // The installed family that the platform's general font stands for (it may name a generic family
  // such as "Sans Serif"), as QFontInfo would report it.
  static QString systemFamily();

  // The PostScript name in a font's name table, read through QRawFont; none when the bytes are not
  // a font or carry no such name.
  static std::optional<QString> postScriptName(const QByteArray& fontData);
  static std::optional<QString> postScriptName(const QRawFont& font);
};

}  // namespace platform
