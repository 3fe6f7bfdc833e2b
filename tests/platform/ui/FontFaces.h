#pragma once

// Font files for tests: which file a font really draws, and copies of a file under other names.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QtEndian>

#include "platform/ui/FontRegistry.h"

namespace fontfaces {

inline QByteArray readFontFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString kComfortaaPath =
    QStringLiteral("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf");

// True when `font` draws the face of the font file `file`: the face's own name table is the file's,
// and a line of text has the file's glyphs with the file's outlines. A face of the same family and
// style from another file fails, and so does a Type 1 copy of the file (which has no name table).
inline testing::AssertionResult drawsFile(const QFont& font, const QByteArray& file) {
  const QRawFont drawn = QRawFont::fromFont(font);
  const QRawFont expected(file, drawn.pixelSize());
  if (!drawn.isValid() || !expected.isValid()) return testing::AssertionFailure() << "not a font";
  const auto description = [&] {
    return (font.family() + " / " + font.styleName() + " draws " + drawn.familyName() + " " +
            drawn.styleName() + ", PostScript name " +
            platform::FontRegistry::postScriptName(drawn).value_or("none"))
        .toStdString();
  };
  if (drawn.fontTable("name") != expected.fontTable("name"))
    return testing::AssertionFailure() << description() << ", not the file's face";
  const QString text = QStringLiteral("Fonts speak louder than words 0123");
  const QList<quint32> glyphs = drawn.glyphIndexesForString(text);
  if (glyphs != expected.glyphIndexesForString(text))
    return testing::AssertionFailure() << description() << ": other glyphs";
  for (const quint32 glyph : glyphs) {
    const QPainterPath a = drawn.pathForGlyph(glyph);
    const QPainterPath b = expected.pathForGlyph(glyph);
    const QRectF d(a.boundingRect().topLeft() - b.boundingRect().topLeft(),
                   a.boundingRect().size() - b.boundingRect().size());
    if (a.elementCount() != b.elementCount() || std::abs(d.x()) > 0.5 || std::abs(d.y()) > 0.5 ||
        std::abs(d.width()) > 0.5 || std::abs(d.height()) > 0.5)
      return testing::AssertionFailure() << description() << ": outline of glyph " << glyph << " differs";
  }
  return testing::AssertionSuccess();
}

// `font` (the bytes of a TrueType or OpenType file) under other names: its name table replaced by
// one holding only `family`, `style`, the full name and `postScriptName`, and, when `vendor` is
// given, another vendor (which the font database takes as the foundry). The glyphs stay the file's.
inline QByteArray withNames(QByteArray font, const QString& family, const QString& style,
                            const QString& postScriptName, const QByteArray& vendor = QByteArray()) {
  const auto u16 = [&](qsizetype at) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(font.constData() + at));
  };
  const auto u32 = [&](qsizetype at) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(font.constData() + at));
  };
  const auto put16 = [](QByteArray& bytes, qsizetype at, quint16 value) {
    qToBigEndian(value, reinterpret_cast<uchar*>(bytes.data() + at));
  };
  const auto put32 = [](QByteArray& bytes, qsizetype at, quint32 value) {
    qToBigEndian(value, reinterpret_cast<uchar*>(bytes.data() + at));
  };
  // Windows platform, Unicode BMP, US English: family 1, subfamily 2, full name 4, PostScript name 6.
  const QList<QPair<quint16, QString>> names = {
      {1, family}, {2, style}, {4, family + QLatin1Char(' ') + style}, {6, postScriptName}};
  QByteArray table(6 + 12 * names.size(), '\0');
  QByteArray strings;
  put16(table, 2, quint16(names.size()));
  put16(table, 4, quint16(table.size()));
  for (qsizetype i = 0; i < names.size(); ++i) {
    QByteArray text;
    for (const QChar c : names[i].second)
      text.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const qsizetype record = 6 + 12 * i;
    put16(table, record, 3);
    put16(table, record + 2, 1);
    put16(table, record + 4, 0x409);
    put16(table, record + 6, names[i].first);
    put16(table, record + 8, quint16(text.size()));
    put16(table, record + 10, quint16(strings.size()));
    strings += text;
  }
  table += strings;
  // The new table goes at the end of the file, where the directory now points.
  while (font.size() % 4) font.append('\0');
  for (int t = 0; t < u16(4); ++t) {
    const qsizetype record = 12 + 16 * t;
    const QByteArray tag = font.mid(record, 4);
    if (tag == "name") {
      put32(font, record + 8, quint32(font.size()));
      put32(font, record + 12, quint32(table.size()));
    } else if (tag == "OS/2" && vendor.size() == 4) {
      font.replace(qsizetype(u32(record + 8)) + 58, 4, vendor);  // achVendID
    }
  }
  return font + table;
}

}  // namespace fontfaces
