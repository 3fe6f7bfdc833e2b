// The app's font registry: Poppins and the template fonts by PostScript name, and font bytes that
// are not a font.
#include <gtest/gtest.h>

#include <QRawFont>

#include "common/BundledFonts.h"
#include "tests/tools/SampleFiles.h"

using namespace samples;

TEST(BundledFonts, RegistersPoppinsAndTheTemplateFontsUnderTheirPostScriptNames) {
  const QStringList names = BundledFonts::registerFrom(QStringLiteral(TAVRIN_RESOURCES_DIR));
  EXPECT_TRUE(names.contains(QStringLiteral("Poppins-Regular")));
  const QJsonObject sources =
      QJsonDocument::fromJson(readFile(resource(QStringLiteral("fonts/FontSources.json")))).object();
  for (const QJsonValue& wanted : sources.value(QStringLiteral("templateFonts")).toArray())
    EXPECT_TRUE(names.contains(wanted.toString())) << wanted.toString().toStdString();
  for (const QString& name : names) {
    const auto font = BundledFonts::font(name, 20);
    ASSERT_TRUE(font.has_value()) << name.toStdString();
    EXPECT_EQ(BundledFonts::postScriptName(QRawFont::fromFont(*font)).value_or(QString()), name);
    EXPECT_EQ(font->pointSizeF(), 20);
  }
}

TEST(BundledFonts, SameFontTwiceKeepsOneRegistration) {
  const QByteArray poppins = readFile(resource(QStringLiteral("fonts/Poppins-Regular.ttf")));
  EXPECT_EQ(BundledFonts::registerFontData(poppins),
            std::optional<QString>(QStringLiteral("Poppins-Regular")));
  EXPECT_EQ(BundledFonts::registerFontData(poppins),
            std::optional<QString>(QStringLiteral("Poppins-Regular")));
}

TEST(BundledFonts, BytesThatAreNotAFontGiveNoName) {
  for (const QByteArray& bytes :
       {QByteArray(), QByteArray("<html>404 Not Found</html>"), QByteArray(4096, '\0')}) {
    EXPECT_FALSE(BundledFonts::postScriptName(bytes).has_value());
    EXPECT_FALSE(BundledFonts::registerFontData(bytes).has_value());
  }
  EXPECT_FALSE(BundledFonts::font(QStringLiteral("NoSuchFont-Regular"), 12).has_value());
}
