/*
 * Registers the font files shipped with the app into the process's Qt font database, and keeps a
 * table from each font's PostScript name to the family, style name, weight and italic flag needed
 * to build a QFont for it again. The two Poppins files and the name-to-file map in
 * fonts/FontSources.json feed registerSources, which resolves each path and hands the bytes to
 * registerFontData. The PostScript name is parsed straight from the font's name table, so it keys
 * the table before Qt registers anything. The table and its mutex are function-local statics
 * shared by registerFontData and font, and font finds only names registered earlier.
 */
#include "common/BundledFonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <QtEndian>

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"

namespace {

// What QFont needs to pick exactly one registered face again.
struct Face {
  QString family;
  QString styleName;
  int weight = QFont::Normal;
  bool italic = false;
};

// Function-local statics are built on first call, so the mutex and the table exist before any
// registration, whatever the static initialisation order.
QMutex& registryMutex() {
  static QMutex mutex;
  return mutex;
}

QHash<QString, Face>& registry() {
  static QHash<QString, Face> faces;
  return faces;
}

// Reads two bytes at `at` as a big-endian unsigned value, so bytes 0x01 0x2C give 300; every
// caller here checks that at + 2 lies inside the array first.
quint16 readU16(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

QString decodeNameRecord(const QByteArray& raw, quint16 platformId) {
  // Platform 1 (Macintosh) stores single-byte text; platforms 0 and 3 store UTF-16 big-endian.
  if (platformId == 1) return QString::fromLatin1(raw);
  QString text;
  // The loop reads whole pairs only, so an odd trailing byte is dropped and five bytes give two
  // characters.
  for (qsizetype i = 0; i + 1 < raw.size(); i += 2) text.append(QChar(readU16(raw, i)));
  return text;
}

QJsonObject readSources(const QString& resourcesPath) {
  QFile file(QDir(resourcesPath).filePath(QStringLiteral("fonts/FontSources.json")));
  // A missing or unreadable map gives an empty object, which leaves only the Poppins faces
  // registered.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // JSON that fails to parse, or whose top level is not an object, also yields an empty object.
  return QJsonDocument::fromJson(file.readAll()).object();
}

// A font file of FontSources.json: absolute, or relative to the fonts folder of the resources.
QString sourcePath(const QString& resourcesPath, const QString& path) {
  // An empty path is passed through unchanged, so registerSources can skip a name the map gives no
  // file for.
  if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
  return QDir(resourcesPath).filePath(QStringLiteral("fonts/") + path);
}

std::optional<QString> registerFontFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    platform::Console::print(QStringLiteral("Bundled font missing: ") + path);
    return std::nullopt;
  }
  auto name = BundledFonts::registerFontData(file.readAll());
  if (!name) platform::Console::print(QStringLiteral("Bundled font not loadable: ") + path);
  return name;
}

QStringList registerSources(const QString& resourcesPath, bool templateFontsOnly) {
  QStringList names;
  // The two Poppins files are registered on every call, whatever the JSON map holds.
  for (const char* face : {"fonts/Poppins-Regular.ttf", "fonts/Poppins-SemiBold.ttf"})
    if (auto poppins = registerFontFile(QDir(resourcesPath).filePath(QLatin1String(face))))
      names.append(*poppins);
  const QJsonObject sources = readSources(resourcesPath);
  const QJsonObject files = sources.value(QStringLiteral("files")).toObject();
  QStringList wanted;
  if (templateFontsOnly) {
    // A non-string entry becomes an empty name, whose lookup in files gives an empty path that is
    // skipped below.
    for (const QJsonValue& v : sources.value(QStringLiteral("templateFonts")).toArray())
      wanted.append(v.toString());
  } else {
    wanted = files.keys();
  }
  for (const QString& wantedName : wanted) {
    const QString path = sourcePath(resourcesPath, files.value(wantedName).toString());
    if (path.isEmpty()) continue;
    if (auto name = registerFontFile(path)) names.append(*name);
  }
  return names;
}

}  // namespace

std::optional<QString> BundledFonts::postScriptName(const QByteArray& fontData) {
  return postScriptName(QRawFont(fontData, 12));
}

std::optional<QString> BundledFonts::postScriptName(const QRawFont& raw) {
  if (!raw.isValid()) return std::nullopt;
  const QByteArray table = raw.fontTable("name");
  // The name table starts with three 16-bit fields: the format, the record count at byte 2 and the
  // offset of the string storage at byte 4.
  if (table.size() < 6) return std::nullopt;
  const quint16 count = readU16(table, 2);
  const quint16 storage = readU16(table, 4);
  std::optional<QString> fallback;
  for (quint16 i = 0; i < count; ++i) {
    // Each record is 12 bytes after the 6-byte header, with the platform id at +0, the name id at
    // +6, the length at +8 and the offset into storage at +10; record 2 starts at 6 + 24 = 30.
    const qsizetype record = 6 + qsizetype(i) * 12;
    if (record + 12 > table.size()) break;
    const quint16 platformId = readU16(table, record);
    const quint16 nameId = readU16(table, record + 6);
    const quint16 length = readU16(table, record + 8);
    const quint16 offset = readU16(table, record + 10);
    if (nameId != 6) continue;
    const qsizetype start = qsizetype(storage) + offset;
    // A record whose text runs past the end of the table is skipped rather than cut short.
    if (start + length > table.size()) continue;
    const QString name = decodeNameRecord(table.mid(start, length), platformId);
    if (name.isEmpty()) continue;
    if (platformId == 3) return name;  // the Windows record is the authoritative one
    // Without a Windows record, the first non-empty PostScript name from another platform is
    // returned; the result is none when no record has name id 6.
    if (!fallback) fallback = name;
  }
  return fallback;
}

std::optional<QString> BundledFonts::registerFontData(const QByteArray& data) {
  const auto name = postScriptName(data);
  if (!name) return std::nullopt;
  QMutexLocker lock(&registryMutex());
  // A name seen before returns at once and its bytes are not added to the font database again, so
  // the first registration's face stays.
  if (registry().contains(*name)) return name;
  const int id = QFontDatabase::addApplicationFontFromData(data);
  // When Qt cannot register the data, the table is left unchanged.
  if (id < 0) return std::nullopt;
  QRawFont raw(data, 12);
  Face face;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  // Qt's family name for the registered data is preferred; the raw font's family is used only when
  // Qt reports none.
  face.family = families.isEmpty() ? raw.familyName() : families.first();
  face.styleName = raw.styleName();
  face.weight = raw.weight();
  // Both italic and oblique styles count as italic.
  face.italic = raw.style() != QFont::StyleNormal;
  registry().insert(*name, face);
  return name;
}

std::optional<QFont> BundledFonts::font(const QString& postScriptName, qreal pointSize) {
  QMutexLocker lock(&registryMutex());
  // This is the same lock that guards inserts in registerFontData.
  const auto it = registry().constFind(postScriptName);
  if (it == registry().constEnd()) return std::nullopt;
  QFont font(it->family);
  font.setStyleName(it->styleName);
  font.setWeight(QFont::Weight(it->weight));
  font.setItalic(it->italic);
  // A size of zero or less keeps QFont's default point size.
  if (pointSize > 0) font.setPointSizeF(pointSize);
  return font;
}

QList<QPair<QString, QString>> BundledFonts::fontSources(const QString& resourcesPath) {
  QList<QPair<QString, QString>> sources;
  const QJsonObject files = readSources(resourcesPath).value(QStringLiteral("files")).toObject();
  // Entries come in QJsonObject's key order, which is sorted by key.
  for (auto it = files.begin(); it != files.end(); ++it)
    sources.append({it.key(), sourcePath(resourcesPath, it.value().toString())});
  return sources;
}

QStringList BundledFonts::registerFrom(const QString& resourcesPath) {
  return registerSources(resourcesPath, true);
}

QStringList BundledFonts::registerAllFrom(const QString& resourcesPath) {
  return registerSources(resourcesPath, false);
}

QStringList registerBundledFonts() { return BundledFonts::registerFrom(platform::Bundle::resourcesPath()); }
