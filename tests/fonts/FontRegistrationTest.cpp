// registerFont: what the font engine accepts, what it refuses without crashing, and what the app
// offers afterwards.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QtEndian>

#include "editor/panels/TextOptionsVC.h"
#include "fonts/FontRegistration.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/platform/ui/FontFaces.h"

using namespace fonttest;

namespace {

// Writes big-endian, as font files store their numbers; the caller must keep `at` plus the value's
// size within `bytes`.
void putU16(QByteArray& bytes, int at, quint16 value) {
  qToBigEndian(value, reinterpret_cast<uchar*>(bytes.data() + at));
}
void putU32(QByteArray& bytes, int at, quint32 value) {
  qToBigEndian(value, reinterpret_cast<uchar*>(bytes.data() + at));
}

// Where the record of table `tag` lies in the table directory, or -1.
int tableRecord(const QByteArray& font, const QByteArray& tag) {
  // The table count is the 16-bit number at byte 4, and 16-byte table records start at byte 12,
  // tag first; for example, the third record lies at 12 + 2 × 16 = 44.
  const int tables = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(font.constData() + 4));
  for (int t = 0; t < tables; ++t)
    if (font.mid(12 + 16 * t, 4) == tag) return 12 + 16 * t;
  return -1;
}

// Broken font files: cut short, emptied, overwritten, and lying about their tables.
QList<QPair<QString, QByteArray>> brokenFonts() {
  const QByteArray good = readFile(kSansFontPath);
  QList<QPair<QString, QByteArray>> corpus;
  corpus.append({"empty", QByteArray()});
  corpus.append({"one byte", QByteArray(1, '\0')});
  // Cut lengths run from inside the header to half the file and to one byte short of it.
  for (const int length : {4, 12, 100, 1000, 20000, int(good.size() / 2), int(good.size() - 1)})
    corpus.append({QStringLiteral("cut at %1").arg(length), good.left(length)});
  corpus.append({"html page", QByteArray("<!DOCTYPE html><html><body><h1>404 Not Found</h1></body></html>")});
  corpus.append({"zip file", QByteArray("PK\x03\x04", 4) + QByteArray(5000, 'z')});
  corpus.append({"zeros", QByteArray(200000, '\0')});
  QByteArray noise(100000, '\0');
  // The fixed seed gives the same noise on every run.
  QRandomGenerator random(15);
  for (char& c : noise) c = char(random.bounded(256));
  corpus.append({"random bytes", noise});
  QByteArray header = noise;
  // Noise under the TrueType version tag 0x00010000, so parsing goes past the first check.
  header.replace(0, 4, QByteArray("\0\1\0\0", 4));
  corpus.append({"font header over noise", header});

  QByteArray manyTables = good;
  // Claims 65535 table records while the table directory stays the size of the real one.
  putU16(manyTables, 4, 0xFFFF);
  corpus.append({"65535 tables", manyTables});
  for (const QByteArray tag : {"name", "head", "glyf", "cmap", "loca", "maxp"}) {
    const int record = tableRecord(good, tag);
    // A tag the good font lacks adds no cases.
    if (record < 0) continue;
    QByteArray far = good;
    // The offset field (record + 8) and the length field (record + 12) are each corrupted in a
    // separate copy.
    putU32(far, record + 8, 0xFFFFFF00u);
    corpus.append({QStringLiteral("%1 table far outside").arg(QLatin1String(tag)), far});
    QByteArray long_ = good;
    putU32(long_, record + 12, 0x7FFFFFFFu);
    corpus.append({QStringLiteral("%1 table too long").arg(QLatin1String(tag)), long_});
    QByteArray scrambled = good;
    const int offset =
        int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(good.constData() + record + 8)));
    // Overwrites up to 64 bytes of the table with 0xFF, stopping at the end of the file.
    for (int i = 0; i < 64 && offset + i < scrambled.size(); ++i) scrambled[offset + i] = char(0xFF);
    corpus.append({QStringLiteral("%1 table scrambled").arg(QLatin1String(tag)), scrambled});
  }
  // The good font followed by zeros, one byte over kMaximumFontFileSize.
  QByteArray huge(kMaximumFontFileSize + 1, '\0');
  huge.replace(0, good.size(), good);
  corpus.append({"a font padded past 50 MB", huge});
  return corpus;
}

}  // namespace

TEST(FontRegistration, BrokenFontsAreRefusedWithoutHarm) {
  platform::Console::Capture console;
  int refused = 0;
  for (const auto& [name, bytes] : brokenFonts()) {
    SCOPED_TRACE(name.toStdString());
    console.clear();
    // Some damage leaves a font the engine still reads (a scrambled table it does not need to
    // name the font); such a font is registered like any other. Nothing may crash or hang.
    if (!registerFont(bytes)) {
      ++refused;
      // Each refused font prints exactly this one line, as the console is cleared before each one.
      EXPECT_EQ(console.lines(), QStringList{"Error loading font."});
    }
  }
  EXPECT_GT(refused, 20);
  for (const auto& [name, bytes] : QList<QPair<QString, QByteArray>>{
           {"empty", {}}, {"html", "<html>"}, {"over 50 MB", brokenFonts().last().second}}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(registerFont(bytes));
    EXPECT_FALSE(loadGraphicsFont(bytes).has_value());
  }
  // Damaged copies of DejaVu Sans have its family and style: one registered would be drawn in its
  // place from then on.
  const std::optional<QFont> sans = platform::FontRegistry::named(QStringLiteral("DejaVu Sans"), 12);
  // The installed DejaVu Sans must still be the file drawn, so no damaged copy has taken its
  // place.
  ASSERT_TRUE(sans.has_value());
  EXPECT_TRUE(fontfaces::drawsFile(*sans, readFile(kSansFontPath)));
}

TEST(FontRegistration, RegisteredFontIsAvailableByPostScriptNameAndOnlyOnce) {
  platform::Console::Capture console;
  const FreshFont font = freshScriptFont();
  // The font is not known before registration; a second registration still returns true but prints
  // the already-installed line.
  EXPECT_FALSE(platform::FontRegistry::font(font.postScriptName, 12).has_value());
  EXPECT_TRUE(registerFont(font.bytes));
  EXPECT_TRUE(registerFont(font.bytes));
  EXPECT_EQ(console.lines(), QStringList({"Font " + font.postScriptName + " registered successfully.",
                                          "Font " + font.postScriptName + " is already installed."}));
  const std::optional<QFont> available = platform::FontRegistry::font(font.postScriptName, 30);
  ASSERT_TRUE(available.has_value());
  EXPECT_TRUE(fontfaces::drawsFile(*available, font.bytes));
  EXPECT_EQ(available->pointSizeF(), 30);
}

TEST(FontRegistration, RegisteredFontIsOfferedByTheTextPanelOfAnEditorOpenedAfterwards) {
  const FreshFont font = freshScriptFont();
  // This panel is created before registration and is checked again at the end of the test.
  TextOptionsVC before;
  // An editor opened before registration must not offer the family yet.
  editortest::EditorHarness opened(390);
  ASSERT_TRUE(opened.editor->textOptionsVC);
  EXPECT_FALSE(opened.editor->textOptionsVC->arrayOfFonts.contains(font.family));

  ASSERT_TRUE(registerFont(font.bytes));
  editortest::EditorHarness harness(390);
  ASSERT_TRUE(harness.editor->textOptionsVC);
  EXPECT_TRUE(harness.editor->textOptionsVC->arrayOfFonts.contains(font.family));
  EXPECT_FALSE(before.arrayOfFonts.contains(font.family)) << "a panel lists the families of its creation";
}
