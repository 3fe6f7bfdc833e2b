// The font registry: a name is a PostScript name before it is a family name, a face is found by
// the name in its own name table, and a registered face is the one drawn even where an installed
// font has the same family and style.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "tests/platform/ui/FontFaces.h"

using namespace fontfaces;
using platform::FontRegistry;

TEST(FontRegistry, NamesFindInstalledFacesByPostScriptNameThenByFamily) {
  struct Case {
    const char* name;
    const char* file;  // the face the name must draw; none when no font answers to it
    bool postScriptName;
  };
  const Case cases[] = {
      {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true},
      // The system holds these as OpenType and as Type 1 files: the face with that name in its name
      // table is the OpenType one.
      {"URWBookman-Demi", "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf", true},
      {"NimbusRoman-Bold", "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Bold.otf", true},
      {"LiberationSerif-Italic", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf", true},
      // A family name gives its regular face.
      {"Liberation Serif", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", false},
      {"liberation mono", "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", false},
      // No installed face has these PostScript names, whatever family and style they suggest.
      {"DejaVuSans-Book", nullptr, false},
      {"LiberationSerif-Heavy", nullptr, false},
      {"NoSuchFont-Regular", nullptr, false},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QFont> byPostScriptName = FontRegistry::font(c.name, 20);
    const std::optional<QFont> named = FontRegistry::named(c.name, 20);
    if (!c.file) {
      EXPECT_FALSE(byPostScriptName.has_value());
      EXPECT_FALSE(named.has_value());
      continue;
    }
    ASSERT_TRUE(named.has_value());
    EXPECT_TRUE(drawsFile(*named, readFontFile(c.file)));
    EXPECT_EQ(named->pointSizeF(), 20);
    EXPECT_EQ(byPostScriptName.has_value(), c.postScriptName) << "font() takes PostScript names only";
    if (c.postScriptName) EXPECT_EQ(FontRegistry::name(*named), c.name);
  }
  EXPECT_FALSE(FontRegistry::named("Liberation Serif", 0).has_value());
}

// Comfortaa's glyphs under names an installed font has or suggests: a newer file of an installed
// family and style (its PostScript name is new, its foundry another), and a PostScript name that
// only looks like an installed face's.
TEST(FontRegistry, ARegisteredFaceIsDrawnWhereAnInstalledFontSharesItsFamilyAndStyle) {
  struct Case {
    const char* family;
    const char* style;
    const char* postScriptName;
    const char* installedName;  // the installed face of that family and style
    const char* installedFile;
  };
  const Case cases[] = {
      {"Bebas Neue", "Regular", "BebasNeue-Regular", "BebasNeueRegular",
       "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"},
      {"DejaVu Serif", "Book", "DejaVuSerif-Book", "DejaVuSerif",
       "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.postScriptName);
    const QByteArray fixture = withNames(readFontFile(kComfortaaPath), c.family, c.style, c.postScriptName);
    EXPECT_FALSE(FontRegistry::font(c.postScriptName, 12).has_value());

    EXPECT_EQ(FontRegistry::registerFontData(fixture), c.postScriptName);
    for (const std::optional<QFont>& font :
         {FontRegistry::font(c.postScriptName, 30), FontRegistry::named(c.postScriptName, 30),
          FontRegistry::named(c.family, 30)}) {
      ASSERT_TRUE(font.has_value());
      EXPECT_TRUE(drawsFile(*font, fixture));
      EXPECT_EQ(font->pointSizeF(), 30);
    }
    const std::optional<QFont> installed = FontRegistry::font(c.installedName, 30);
    ASSERT_TRUE(installed.has_value());
    EXPECT_TRUE(drawsFile(*installed, readFontFile(c.installedFile)));
  }
}

TEST(FontRegistry, APostScriptNameKeepsItsFirstRegistration) {
  const QByteArray first =
      withNames(readFontFile(kComfortaaPath), "Tavrin Twice", "Regular", "TavrinTwice-Regular");
  const QByteArray second =
      withNames(readFontFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")),
                "Tavrin Twice", "Regular", "TavrinTwice-Regular");
  EXPECT_EQ(FontRegistry::registerFontData(first), "TavrinTwice-Regular");
  EXPECT_EQ(FontRegistry::registerFontData(second), "TavrinTwice-Regular");
  const std::optional<QFont> font = FontRegistry::font("TavrinTwice-Regular", 12);
  ASSERT_TRUE(font.has_value());
  EXPECT_TRUE(drawsFile(*font, first));
}

TEST(FontRegistry, BytesThatAreNoFontGiveNoName) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("<html>404 Not Found</html>"),
                                  QByteArray(4096, '\0'), readFontFile(kComfortaaPath).left(2000)}) {
    EXPECT_FALSE(FontRegistry::postScriptName(bytes).has_value());
    EXPECT_FALSE(FontRegistry::registerFontData(bytes).has_value());
  }
}

// The interface font's family is the installed one the general font resolves to, as the font
// database reports it, even where the platform names a generic family.
TEST(FontRegistry, TheSystemFamilyIsTheInstalledFamilyTheGeneralFontResolvesTo) {
  const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  EXPECT_EQ(FontRegistry::systemFamily(), QFontInfo(general).family());
  EXPECT_TRUE(QFontDatabase::families().contains(FontRegistry::systemFamily()));
  EXPECT_EQ(QFontInfo(platform::Font::systemFont(13)).family(), FontRegistry::systemFamily());
}
