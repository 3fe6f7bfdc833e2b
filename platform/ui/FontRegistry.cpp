#include "platform/ui/FontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <utility>

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"

namespace platform {

namespace {

// --- Name tables

constexpr quint16 kPostScriptNameId = 6;
constexpr quint16 kSubfamilyNameId = 2;
constexpr quint16 kTypographicSubfamilyNameId = 17;

quint16 readU16(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

quint32 readU32(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

QString decodeNameRecord(const QByteArray& raw, quint16 platformId) {
  // Platform 1 (Macintosh) stores single-byte text; platforms 0 and 3 store UTF-16 big-endian.
  if (platformId == 1) return QString::fromLatin1(raw);
  QString text;
  for (qsizetype i = 0; i + 1 < raw.size(); i += 2) text.append(QChar(readU16(raw, i)));
  return text;
}

// Name `nameId` of a name table: the Windows record where there is one, else the first other.
std::optional<QString> nameRecord(const QByteArray& table, quint16 nameId) {
  if (table.size() < 6) return std::nullopt;
  const quint16 count = readU16(table, 2);
  const quint16 storage = readU16(table, 4);
  std::optional<QString> fallback;
  for (quint16 i = 0; i < count; ++i) {
    const qsizetype record = 6 + qsizetype(i) * 12;
    if (record + 12 > table.size()) break;
    if (readU16(table, record + 6) != nameId) continue;
    const quint16 platformId = readU16(table, record);
    const quint16 length = readU16(table, record + 8);
    const qsizetype start = qsizetype(storage) + readU16(table, record + 10);
    if (start + length > table.size()) continue;
    const QString name = decodeNameRecord(table.mid(start, length), platformId);
    if (name.isEmpty()) continue;
    if (platformId == 3) return name;
    if (!fallback) fallback = name;
  }
  return fallback;
}

// The table `tag` of an sfnt font (of the first face of a collection), read from `device` without
// loading the font; empty when there is none or the directory does not fit the file.
QByteArray sfntTable(QIODevice& device, const QByteArray& tag) {
  const qint64 size = device.size();
  auto readAt = [&](qint64 at, qint64 length) {
    if (at < 0 || length < 0 || at + length > size || !device.seek(at)) return QByteArray();
    QByteArray bytes = device.read(length);
    return bytes.size() == length ? bytes : QByteArray();
  };
  qint64 directory = 0;
  const QByteArray header = readAt(0, 16);
  if (header.size() < 16) return {};
  if (header.startsWith("ttcf")) directory = readU32(header, 12);
  const QByteArray offsetTable = readAt(directory, 12);
  if (offsetTable.isEmpty()) return {};
  const QByteArray records = readAt(directory + 12, qint64(readU16(offsetTable, 4)) * 16);
  for (qsizetype record = 0; record + 16 <= records.size(); record += 16) {
    if (records.mid(record, 4) != tag) continue;
    return readAt(readU32(records, record + 8), readU32(records, record + 12));
  }
  return {};
}

QByteArray sfntTable(const QByteArray& font, const QByteArray& tag) {
  QBuffer buffer;
  buffer.setData(font);
  return buffer.open(QIODevice::ReadOnly) ? sfntTable(buffer, tag) : QByteArray();
}

// --- Names

// "Family [Foundry]" without its foundry.
QString withoutFoundry(const QString& family) {
  const qsizetype bracket = family.lastIndexOf(QLatin1String(" ["));
  return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

// Letters and digits only, in lower case: how a family name appears in its PostScript names.
QString nameKey(const QString& name) {
  QString key;
  for (const QChar c : name)
    if (c.isLetterOrNumber()) key.append(c.toLower());
  return key;
}

bool hasBlank(const QString& name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); });
}

// The face the font database gives for `family` and `style`, with the family as given (its
// foundry included).
QFont databaseFace(const QString& family, const QString& style) {
  return QFontDatabase::font(family, style, 12);
}

bool drawsPostScriptName(const QFont& font, const QString& postScriptName) {
  return FontRegistry::postScriptName(QRawFont::fromFont(font)) == postScriptName;
}

// --- The registry's state

struct Registered {
  int id = -1;
  QString family;     // as the font database registered it
  QString styleName;  // from the font's name table: which style to try first
};

enum class LookUp : char { PostScriptName = 'p', Named = 'n' };

struct Registry {
  QMutex mutex;
  QHash<QString, Registered> registered;       // by PostScript name
  QList<QPair<QString, QString>> pending;      // bundled files not read yet: PostScript name, path
  std::optional<QStringList> families;         // the font database's, until the next registration
  QHash<QString, std::optional<QFont>> faces;  // lookup kind + name -> the face found
  QHash<QPair<QString, double>, std::optional<QFont>> sized;  // lookup kind + name, size -> font
  QHash<QString, QString> postScriptNames;  // a font's key at 12 points -> the name it draws

  void forgetLookups() {
    families.reset();
    faces.clear();
    sized.clear();
    postScriptNames.clear();
  }

  const QStringList& familyList() {
    if (!families) families = QFontDatabase::families();
    return *families;
  }

  std::optional<QString> add(int id, const QString& postScriptName, const QByteArray& nameTable) {
    if (id < 0) return std::nullopt;
    Registered face;
    face.id = id;
    face.family = QFontDatabase::applicationFontFamilies(id).value(0);
    face.styleName = nameRecord(nameTable, kTypographicSubfamilyNameId)
                         .value_or(nameRecord(nameTable, kSubfamilyNameId).value_or(QString()));
    registered.insert(postScriptName, face);
    forgetLookups();
    return postScriptName;
  }

  std::optional<QString> registerData(const QByteArray& data) {
    const QByteArray table = sfntTable(data, "name");
    const std::optional<QString> name = nameRecord(table, kPostScriptNameId);
    if (!name) return std::nullopt;
    if (registered.contains(*name)) return name;
    return add(QFontDatabase::addApplicationFontFromData(data), *name, table);
  }

  std::optional<QString> registerFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray table = sfntTable(file, "name");
    file.close();
    const std::optional<QString> name = nameRecord(table, kPostScriptNameId);
    if (!name) return std::nullopt;
    if (registered.contains(*name)) return name;
    return add(QFontDatabase::addApplicationFont(path), *name, table);
  }

  // Registers the bundled files still waiting.
  void registerPending() {
    const QList<QPair<QString, QString>> files = std::exchange(pending, {});
    for (const auto& [name, path] : files) {
      if (registered.contains(name)) continue;
      if (!QFile::exists(path))
        Console::print(QStringLiteral("Bundled font missing: ") + path);
      else if (!registerFile(path))
        Console::print(QStringLiteral("Bundled font not loadable: ") + path);
    }
  }

  // The registered face `postScriptName`, among the families and styles the database lists it
  // under; when Qt cannot tell it from another face there, the first of its family and style.
  QFont registeredFace(const QString& postScriptName, const Registered& face) {
    QStringList candidates;
    for (const QString& family : familyList())
      if (withoutFoundry(family) == face.family) candidates.append(family);
    if (candidates.isEmpty()) candidates.append(face.family);
    // One family from one foundry listing the face's style once holds no other face of that style:
    // a later registration of the same family, foundry and style takes the earlier one's place.
    if (candidates.size() == 1 && QFontDatabase::styles(candidates.first()).count(face.styleName) == 1)
      return databaseFace(candidates.first(), face.styleName);
    for (const bool styleNamed : {true, false})
      for (const QString& family : candidates)
        for (const QString& style : QFontDatabase::styles(family)) {
          if ((style == face.styleName) != styleNamed) continue;
          const QFont candidate = databaseFace(family, style);
          if (drawsPostScriptName(candidate, postScriptName)) return candidate;
        }
    return databaseFace(candidates.first(), face.styleName);
  }

  std::optional<QFont> installedFace(const QString& postScriptName) {
    const QString key = nameKey(postScriptName);
    if (key.isEmpty() || hasBlank(postScriptName)) return std::nullopt;
    QList<QPair<QString, qsizetype>> candidates;  // family, length of its key
    for (const QString& family : familyList()) {
      const QString familyKey = nameKey(withoutFoundry(family));
      if (!familyKey.isEmpty() && key.startsWith(familyKey)) candidates.append({family, familyKey.size()});
    }
    // The longest family name first: "DejaVuSansMono-Bold" is more likely DejaVu Sans Mono's.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& candidate : candidates)
      for (const QString& style : QFontDatabase::styles(candidate.first)) {
        const QFont face = databaseFace(candidate.first, style);
        if (drawsPostScriptName(face, postScriptName)) return face;
      }
    return std::nullopt;
  }

  std::optional<QFont> postScriptFace(const QString& postScriptName) {
    if (!registered.contains(postScriptName)) registerPending();
    const auto it = registered.constFind(postScriptName);
    if (it != registered.constEnd()) return registeredFace(postScriptName, *it);
    return installedFace(postScriptName);
  }

  std::optional<QFont> familyFace(const QString& name) {
    registerPending();
    QStringList matches;
    for (const QString& family : familyList()) {
      if (family.compare(name, Qt::CaseInsensitive) == 0) return QFont(family);
      if (withoutFoundry(family).compare(name, Qt::CaseInsensitive) == 0) matches.append(family);
    }
    if (matches.isEmpty()) return std::nullopt;
    // The family from several foundries: the one holding a registered face.
    for (auto it = registered.constBegin(); it != registered.constEnd(); ++it) {
      if (it->family.compare(name, Qt::CaseInsensitive) != 0) continue;
      const QString family = registeredFace(it.key(), *it).family();
      if (matches.contains(family)) return QFont(family);
    }
    return QFont(matches.first());
  }

  std::optional<QFont> face(LookUp kind, const QString& name) {
    const QString key = QChar(char(kind)) + name;
    const auto cached = faces.constFind(key);
    if (cached != faces.constEnd()) return *cached;
    std::optional<QFont> found = postScriptFace(name);
    if (!found && kind == LookUp::Named) found = familyFace(name);
    // A lookup above may have registered the bundled fonts, which empties the caches.
    faces.insert(key, found);
    return found;
  }

  std::optional<QFont> font(LookUp kind, const QString& name, double pointSize) {
    if (name.isEmpty() || !std::isfinite(pointSize) || pointSize <= 0) return std::nullopt;
    const QPair<QString, double> key(QChar(char(kind)) + name, pointSize);
    const auto cached = sized.constFind(key);
    if (cached != sized.constEnd()) return *cached;
    std::optional<QFont> found = face(kind, name);
    if (found) found->setPointSizeF(pointSize);
    // Sizes come from sliders and fitting too; a bounded cache keeps the usual ones.
    if (sized.size() >= 4096) sized.clear();
    sized.insert(key, found);
    return found;
  }
};

// The font configuration's start-up begun by beginStartUp, if it was.
std::shared_future<void>& configurationStartUp() {
  static std::shared_future<void> startUp;
  return startUp;
}

// The loading begun by beginLoading, if it was: its thread, and whether it has registered the
// bundled faces yet.
struct Loading {
  std::future<void> thread;
  std::shared_future<void> registered;
};
Loading& loading() {
  static Loading state;
  return state;
}
thread_local bool onLoadingThread = false;

// The registry lives as long as the process, like the font database it mirrors; it is never
// destroyed, so no font outlives the application object in a static destructor.
Registry& registry() {
  static Registry* instance = [] {
    // The font database would start the configuration anew if it found it still starting.
    if (configurationStartUp().valid()) configurationStartUp().wait();
    return new Registry;
  }();
  return *instance;
}

// The registry, once the loading thread, if one was begun, has registered the bundled faces.
Registry& readyRegistry() {
  if (!onLoadingThread && loading().registered.valid()) loading().registered.wait();
  return registry();
}

QJsonObject readSources(const QString& resourcesPath) {
  QFile file(QDir(resourcesPath).filePath(QStringLiteral("fonts/FontSources.json")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

QString sourcePath(const QString& resourcesPath, const QString& path) {
  if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
  return QDir(resourcesPath).filePath(QStringLiteral("fonts/") + path);
}

// The installed family the font configuration matches `family` (a name the font database may not
// know, such as a generic "Sans Serif") to, or nothing.
QString matchedFamily(const QString& family) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return QString();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString matched;
  FcChar8* found = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch)
    matched = QString::fromUtf8(reinterpret_cast<const char*>(found));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return matched;
}

}  // namespace

void FontRegistry::beginStartUp() {
  if (!configurationStartUp().valid())
    configurationStartUp() = std::async(std::launch::async, [] { FcInit(); }).share();
}

std::optional<QString> FontRegistry::registerFontData(const QByteArray& data) {
  Registry& r = readyRegistry();
  QMutexLocker lock(&r.mutex);
  return r.registerData(data);
}

void FontRegistry::registerBundledFonts(const QString& resourcesPath, BundledSet set) {
  const QJsonObject sources = readSources(resourcesPath);
  const QJsonObject files = sources.value(QStringLiteral("files")).toObject();
  QStringList wanted;
  if (set == BundledSet::TemplateFonts) {
    for (const QJsonValue& name : sources.value(QStringLiteral("templateFonts")).toArray())
      wanted.append(name.toString());
  } else {
    wanted = files.keys();
  }
  Registry& r = readyRegistry();
  QMutexLocker lock(&r.mutex);
  // The app's text and title faces are on the first screen, so they are read at once.
  for (const char* face : {"fonts/Poppins-Regular.ttf", "fonts/Poppins-SemiBold.ttf"}) {
    const QString poppins = QDir(resourcesPath).filePath(QLatin1String(face));
    if (!QFile::exists(poppins))
      Console::print(QStringLiteral("Bundled font missing: ") + poppins);
    else if (!r.registerFile(poppins))
      Console::print(QStringLiteral("Bundled font not loadable: ") + poppins);
  }
  for (const QString& name : wanted) {
    const QString path = sourcePath(resourcesPath, files.value(name).toString());
    if (!path.isEmpty()) r.pending.append({name, path});
  }
  if (set == BundledSet::All) r.registerPending();
  // Listing or naming families must see the waiting fonts too.
  r.forgetLookups();
}

void FontRegistry::registerBundledFonts() { registerBundledFonts(Bundle::resourcesPath()); }

void FontRegistry::beginLoading() {
  Loading& state = loading();
  if (state.thread.valid()) return;
  auto registered = std::make_shared<std::promise<void>>();
  state.registered = registered->get_future().share();
  state.thread = std::async(std::launch::async, [registered, resources = Bundle::resourcesPath()] {
    onLoadingThread = true;
    registerBundledFonts(resources);
    {
      // The system's fonts, read once the bundled faces are in, and where the database lists those
      // faces: what the first screen's first lookups need.
      Registry& r = registry();
      QMutexLocker lock(&r.mutex);
      for (const QString& postScriptName : r.registered.keys())
        r.face(LookUp::PostScriptName, postScriptName);
    }
    registered->set_value();
    systemFamily();  // one font match, wanted by the first label drawn in the interface font
  });
  // The thread uses the font database, which goes with the application object.
  qAddPostRoutine([] {
    if (loading().thread.valid()) loading().thread.wait();
  });
}

QList<QPair<QString, QString>> FontRegistry::bundledFontSources(const QString& resourcesPath) {
  QList<QPair<QString, QString>> sources;
  const QJsonObject files = readSources(resourcesPath).value(QStringLiteral("files")).toObject();
  for (auto it = files.begin(); it != files.end(); ++it)
    sources.append({it.key(), sourcePath(resourcesPath, it.value().toString())});
  return sources;
}

std::optional<QFont> FontRegistry::font(const QString& postScriptName, double pointSize) {
  Registry& r = readyRegistry();
  QMutexLocker lock(&r.mutex);
  return r.font(LookUp::PostScriptName, postScriptName, pointSize);
}

std::optional<QFont> FontRegistry::named(const QString& name, double pointSize) {
  Registry& r = readyRegistry();
  QMutexLocker lock(&r.mutex);
  return r.font(LookUp::Named, name, pointSize);
}

QString FontRegistry::name(const QFont& font) {
  QFont face = font;
  face.setPointSizeF(12);
  const QString key = face.key();
  Registry& r = readyRegistry();
  QMutexLocker lock(&r.mutex);
  r.registerPending();
  const auto cached = r.postScriptNames.constFind(key);
  if (cached != r.postScriptNames.constEnd()) return *cached;
  const QString name = postScriptName(QRawFont::fromFont(face)).value_or(QFontInfo(face).family());
  r.postScriptNames.insert(key, name);
  return name;
}

QStringList FontRegistry::families() {
  Registry& r = readyRegistry();
  QMutexLocker lock(&r.mutex);
  r.registerPending();
  return r.familyList();
}

QString FontRegistry::systemFamily() {
  // The font database answers for a generic name only by loading a font for it and for its
  // fallbacks; the font configuration gives the same family with one match, without the font
  // database having read the system's fonts yet. Without a match, the font database answers.
  static const QString family = [] {
    registry();  // the configuration has finished starting
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString matched = matchedFamily(general.family());
    return matched.isEmpty() ? QFontInfo(general).family() : matched;
  }();
  return family;
}

std::optional<QString> FontRegistry::postScriptName(const QByteArray& fontData) {
  return postScriptName(QRawFont(fontData, 12));
}

std::optional<QString> FontRegistry::postScriptName(const QRawFont& font) {
  if (!font.isValid()) return std::nullopt;
  return nameRecord(font.fontTable("name"), kPostScriptNameId);
}

}  // namespace platform
