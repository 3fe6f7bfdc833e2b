// The fonts the app carries, as the app and the sample generator register them: every one found by
// its PostScript name draws its own file, also where the system holds the same font as Type 1 files,
// and the fonts registered late answer every lookup as if they had been registered at once.
#include <gtest/gtest.h>

#include "platform/ui/FontRegistry.h"
#include "tests/platform/ui/FontFaces.h"
#include "tests/tools/SampleFiles.h"

using namespace samples;
using platform::FontRegistry;

TEST(BundledFonts, EveryBundledFontDrawsItsOwnFile) {
  const QString resources = QStringLiteral(TAVRIN_RESOURCES_DIR);
  FontRegistry::registerBundledFonts(resources, FontRegistry::BundledSet::All);
  // Families are listed, and named, before any font is looked up by PostScript name.
  const QStringList families = FontRegistry::families();
  for (const QString family : {"Pacifico", "Great Vibes"}) {
    EXPECT_TRUE(families.contains(family)) << family.toStdString();
    EXPECT_TRUE(FontRegistry::named(family, 12).has_value()) << family.toStdString();
  }

  QList<QPair<QString, QString>> fonts = FontRegistry::bundledFontSources(resources);
  fonts.append({QStringLiteral("Poppins-Regular"), resource(QStringLiteral("fonts/Poppins-Regular.ttf"))});
  ASSERT_GT(fonts.size(), 30);
  for (const auto& [name, path] : fonts) {
    SCOPED_TRACE(name.toStdString());
    const std::optional<QFont> font = FontRegistry::font(name, 20);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->pointSizeF(), 20);
    EXPECT_TRUE(fontfaces::drawsFile(*font, readFile(path)));
  }
}
