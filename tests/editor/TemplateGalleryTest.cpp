// Every logo template the app carries, opened in the editor as a user opens it from the catalogue,
// checked for the faults that would show (no content, no text, a text in the fallback face, a text
// fitted to nothing) and rendered for review: one picture per template and a contact sheet.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include "models/CategoryModal.h"
#include "models/LogoClass.h"
#include "platform/canvas/Render.h"
#include "platform/core/Bundle.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;

namespace {

struct BundledTemplate {
  QString category;
  int number;
  QString name() const { return category + QStringLiteral("Json") + QString::number(number); }
};

QByteArray resourceBytes(const QString& fileName) {
  QFile file(platform::Bundle::resourcesPath() + QLatin1Char('/') + fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The logo templates of the bundled catalogue, in catalogue order.
std::vector<BundledTemplate> bundledLogoTemplates() {
  const QByteArray bytes = resourceBytes(QStringLiteral("CategoriesV2.json"));
  const auto catalogue = CategoryModal::decode(std::string_view(bytes.constData(), bytes.size()));
  std::vector<BundledTemplate> templates;
  if (!catalogue) return templates;
  for (const ParentCategory& parent : catalogue->parentCategories) {
    if (parent.categoryName != "Logos") continue;
    for (const Category& category : parent.categories)
      for (int n = 1; n <= category.count; ++n)
        templates.push_back({QString::fromStdString(category.catName), n});
  }
  return templates;
}

// The font names of the document's text entries, in document order (empty for an entry without one).
QStringList documentFontNames(const QString& templateName) {
  const QByteArray bytes = resourceBytes(templateName + QStringLiteral(".json"));
  const auto decoded = templatedoc::LogoClass::decode(std::string_view(bytes.constData(), bytes.size()));
  QStringList names;
  if (!decoded || !decoded->document || !decoded->document->objects || !decoded->document->objects->view ||
      !decoded->document->objects->view->subviews || !decoded->document->objects->view->subviews->label)
    return names;
  for (const templatedoc::Label& label : *decoded->document->objects->view->subviews->label) {
    const auto& font = label.fontDescription;
    names.append(font && font->name ? QString::fromStdString(*font->name) : QString());
  }
  return names;
}

// The canvas as the canvas render routine draws it, at twice its size, over the white page a
// design is printed on.
QImage canvasPicture(const EditorVC& editor) {
  const QImage canvas = platform::canvas::snapshot(*editor.mainView, 2);
  QImage picture(canvas.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawImage(QRect(QPoint(0, 0), canvas.size()), canvas);
  return picture;
}

}  // namespace

TEST(TemplateGallery, EveryBundledLogoTemplateLoadsItsTextsInTheirOwnFittedFonts) {
  platform::FontRegistry::registerBundledFonts();
  const auto templates = bundledLogoTemplates();
  ASSERT_FALSE(templates.empty());
  const QString fallbackFamily = platform::Font::systemFont(17).family();

  const int cell = 330, columns = 5;
  QImage sheet(columns * cell, int((templates.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
  sheet.fill(QColor(0xE4, 0xE4, 0xE8));
  QPainter sheetPainter(&sheet);
  sheetPainter.setRenderHint(QPainter::SmoothPixmapTransform);

  for (std::size_t i = 0; i < templates.size(); ++i) {
    const BundledTemplate& bundled = templates[i];
    const std::string name = bundled.name().toStdString();
    SCOPED_TRACE(name);
    EditorHarness harness(390, [&](EditorVC& editor) {
      editor.catName = bundled.category;
      editor.templateNumb = bundled.number;
    });
    EditorVC& editor = *harness.editor;
    EXPECT_TRUE(editor.isTemplateLoaded);
    EXPECT_EQ(editor.mainView->bounds(), QRectF(0, 0, 390, 390));

    // Text stickers lie above the pictures in document order, so the n-th label is the n-th entry.
    std::vector<std::shared_ptr<CustomLabel>> labels;
    for (const auto& sticker : harness.stickers())
      if (auto label = EditorHarness::label(sticker)) labels.push_back(label);
    EXPECT_FALSE(labels.empty());
    const QStringList fontNames = documentFontNames(bundled.name());
    ASSERT_EQ(qsizetype(labels.size()), fontNames.size());
    for (std::size_t n = 0; n < labels.size(); ++n) {
      const QFont font = labels[n]->font();
      const std::string text = labels[n]->text().toStdString();
      EXPECT_NE(font.family(), fallbackFamily) << text << " wants " << fontNames[n].toStdString();
      const auto wanted = platform::FontRegistry::font(fontNames[n], 17);
      ASSERT_TRUE(wanted.has_value()) << fontNames[n].toStdString() << " is not a bundled font";
      EXPECT_EQ(font.family(), wanted->family()) << text;
      EXPECT_GT(font.pointSizeF(), 0) << text;
    }

    const QImage picture = canvasPicture(editor);
    testenv::saveScreen(picture, QStringLiteral("editor-template-") + bundled.name());
    sheetPainter.drawImage(
        QRect(int(i % columns) * cell + 8, int(i / columns) * cell + 8, cell - 16, cell - 16), picture);
  }
  sheetPainter.end();
  testenv::saveScreen(sheet, QStringLiteral("editor-template-contact-sheet"));
}
