// The bundled logo template documents: each "Logos" category of the catalogue finds its documents
// by the editor's resource name, every document decodes, names only pictures that the resources
// hold and fonts that the app registers, and uses both forms of the lenient lists. Renders of every
// document are written for a person to look at.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <nlohmann/json.hpp>
#include <set>

#include "models/LogoClass.h"
#include "platform/ui/FontRegistry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/SampleFiles.h"
#include "tools/TemplateRenderer.h"

using namespace samples;

namespace {

// One logo template document. raw holds the same bytes as plain JSON, so tests can see which form
// each list took before decoding.
struct TemplateFile {
  QString name;  // catName + "Json" + number
  templatedoc::LogoClass document;
  nlohmann::json raw;
};

// Loads every numbered document of every Logos category; a count of 3 reads catName + "Json1.json"
// through catName + "Json3.json". A document that fails to decode fails the expectation and is
// left out, so later checks see only decoded documents. Each test calls this anew.
std::vector<TemplateFile> logoTemplates() {
  std::vector<TemplateFile> files;
  const CategoryModal list = catalogue(resource(QStringLiteral("CategoriesV2.json")));
  for (const ParentCategory& parent : list.parentCategories) {
    if (parent.categoryName != "Logos") continue;
    for (const Category& category : parent.categories) {
      for (int n = 1; n <= category.count; ++n) {
        const QString name = q(category.catName) + QStringLiteral("Json") + QString::number(n);
        const QByteArray bytes = readFile(resource(name + QStringLiteral(".json")));
        auto decoded = templatedoc::LogoClass::decode(view(bytes));
        EXPECT_TRUE(decoded.has_value()) << name.toStdString();
        if (decoded) files.push_back({name, *decoded, nlohmann::json::parse(view(bytes))});
      }
    }
  }
  return files;
}

class TemplateDocuments : public testing::Test {
 protected:
  // Registers the fonts once for the whole suite, before any test looks up a label's font.
  static void SetUpTestSuite() {
    platform::FontRegistry::registerBundledFonts(QStringLiteral(TAVRIN_RESOURCES_DIR));
  }
};

}  // namespace

// Requires at least 12 documents spread over at least 3 categories. Each category is recovered as
// the part of the name before the first "Json".
TEST_F(TemplateDocuments, EveryLogoCategoryHasDecodableDocuments) {
  const auto files = logoTemplates();
  EXPECT_GE(files.size(), 12u);
  std::set<QString> categories;
  for (const TemplateFile& file : files) {
    categories.insert(file.name.section(QStringLiteral("Json"), 0, 0));
    // view is asserted before its fields are read, because the checks that follow dereference it.
    // imageView and label must both be present and non-empty.
    const auto& view = file.document.document->objects->view;
    ASSERT_TRUE(view.has_value()) << file.name.toStdString();
    EXPECT_TRUE(view->color.has_value()) << file.name.toStdString();
    ASSERT_TRUE(view->subviews.has_value()) << file.name.toStdString();
    EXPECT_TRUE(view->subviews->imageView && !view->subviews->imageView->empty()) << file.name.toStdString();
    EXPECT_TRUE(view->subviews->label && !view->subviews->label->empty()) << file.name.toStdString();
  }
  EXPECT_GE(categories.size(), 3u);
}

TEST_F(TemplateDocuments, NameOnlyPicturesAmongTheResources) {
  for (const TemplateFile& file : logoTemplates()) {
    // Each image view's name is looked up as images/<name>.png. QImage is null when the file is
    // missing or cannot be decoded.
    for (const templatedoc::ImageView& image : *file.document.document->objects->view->subviews->imageView) {
      ASSERT_TRUE(image.image.has_value()) << file.name.toStdString();
      const QImage picture(resource(QStringLiteral("images/") + q(*image.image) + QStringLiteral(".png")));
      EXPECT_FALSE(picture.isNull()) << file.name.toStdString() << " names " << *image.image;
    }
  }
}

TEST_F(TemplateDocuments, NameOnlyFontsTheAppRegistersByPostScriptName) {
  // A label's font must both appear in this templateFonts list and be found by the registry.
  const QJsonArray templateFonts =
      QJsonDocument::fromJson(readFile(resource(QStringLiteral("fonts/FontSources.json"))))
          .object()
          .value(QStringLiteral("templateFonts"))
          .toArray();
  for (const TemplateFile& file : logoTemplates()) {
    for (const templatedoc::Label& label : *file.document.document->objects->view->subviews->label) {
      ASSERT_TRUE(label.fontDescription && label.fontDescription->name) << file.name.toStdString();
      const QString name = q(*label.fontDescription->name);
      EXPECT_TRUE(templateFonts.contains(name)) << file.name.toStdString() << " names " << name.toStdString();
      const auto font = platform::FontRegistry::font(name, 40);
      ASSERT_TRUE(font.has_value()) << file.name.toStdString() << " names " << name.toStdString();
      // The face Qt picks for the font is the very file registered under that name.
      EXPECT_EQ(platform::FontRegistry::postScriptName(QRawFont::fromFont(*font)).value_or(QString()), name);
      // Every text fits its frame at a size a person can read on a phone canvas.
      const double k = 390.0 / 1000;
      const QSizeF frame(TemplateRenderer::number(label.rect->width) * k,
                         TemplateRenderer::number(label.rect->height) * k);
      EXPECT_GE(TemplateRenderer::fittingSize(q(*label.text), *font, frame), 9) << file.name.toStdString();
    }
  }
}

// Uses the raw JSON because decoding hides which form was used. single is set when any imageView
// or label key holds one object, and list when one holds an array.
TEST_F(TemplateDocuments, UseBothFormsOfTheLenientLists) {
  bool single = false, list = false;
  for (const TemplateFile& file : logoTemplates()) {
    const auto& subviews = file.raw["document"]["objects"]["view"]["subviews"];
    for (const char* key : {"imageView", "label"}) {
      single |= subviews[key].is_object();
      list |= subviews[key].is_array();
    }
  }
  EXPECT_TRUE(single);
  EXPECT_TRUE(list);
}

// The sheet has 5 columns of 330-pixel cells and just enough rows. For 12 files, (12 + 4) / 5 = 3
// rows, which gives a 1650 by 990 sheet. Each render is scaled into its cell with an 8-pixel
// margin, at 314 by 314.
TEST_F(TemplateDocuments, RendersForReview) {
  const auto files = logoTemplates();
  const int cell = 330, columns = 5;
  QImage sheet(columns * cell, int((files.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
  sheet.fill(QColor(0xE4, 0xE4, 0xE8));
  QPainter p(&sheet);
  for (size_t i = 0; i < files.size(); ++i) {
    const QImage render =
        TemplateRenderer::render(files[i].document, 780, 1000, resource(QStringLiteral("images")));
    testenv::saveScreen(render, QStringLiteral("template-") + files[i].name);
    p.drawImage(QRect(int(i % columns) * cell + 8, int(i / columns) * cell + 8, cell - 16, cell - 16),
                render);
    // Not a blank canvas: the ground colour covers well under the whole picture.
    const QRgb ground = render.pixel(3, 3);
    int other = 0, samples = 0;
    for (int y = 0; y < render.height(); y += 13)
      for (int x = 0; x < render.width(); x += 13, ++samples) other += render.pixel(x, y) != ground;
    EXPECT_GT(other, samples / 50) << files[i].name.toStdString();
  }
  testenv::saveScreen(sheet, QStringLiteral("template-contact-sheet"));
}

// A text is converted only as a whole: sign, decimal point and exponent are read. A leading blank,
// a trailing unit, a comma decimal, an empty text and an absent value each give 0.
TEST(TemplateNumberRule, ConvertsWholeTextsOnly) {
  const std::pair<std::optional<std::string>, double> cases[] = {{"24", 24},   {"-5", -5}, {"12.5", 12.5},
                                                                 {"1e2", 100}, {" 24", 0}, {"24px", 0},
                                                                 {"12,5", 0},  {"", 0},    {std::nullopt, 0}};
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(TemplateRenderer::number(text), expected) << text.value_or("none");
}
