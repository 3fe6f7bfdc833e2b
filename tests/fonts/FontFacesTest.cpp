// Which face the app draws for a font it knows by name: a downloaded font that shares its family and
// style with an installed one, in the preview and in the editor; and the face an undone font change
// brings back.
#include <gtest/gtest.h>

#include "fonts/FontsVC.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/platform/ui/FontFaces.h"

using namespace fonttest;
using editortest::EditorHarness;
using fontfaces::drawsFile;
using platform::FontRegistry;

namespace {

// An editor opened on a logo template whose one text names the font `postScriptName`.
std::unique_ptr<EditorHarness> editorWithTextIn(const editortest::FixtureResources& resources,
                                                const QString& postScriptName) {
  const QString label =
      QStringLiteral(R"({"rect": %1, "_text": "Fonts speak", "fontDescription": {"_name": "%2", )"
                     R"("_pointSize": "40"}})")
          .arg(editortest::rectJson("100", "300", "800", "200"), postScriptName);
  resources.writeDocument(QStringLiteral("FacesJson1"), editortest::templateDocument({}, {label}));
  return std::make_unique<EditorHarness>(390, [](EditorVC& editor) {
    editor.catName = QStringLiteral("Faces");
    editor.templateNumb = 1;
    editor.templateType = TemplateType::Logos;
  });
}

}  // namespace

// Comfortaa's glyphs under the names of a newer file of an installed family and style (a new
// PostScript name, another foundry), and under a PostScript name no installed face has although an
// installed family and style suggest it. Both must be registered and then drawn as downloaded.
TEST(FontFaces, ADownloadedFontSharingAnInstalledFamilyAndStyleIsTheFaceDrawnInThePreviewAndTheEditor) {
  struct Case {
    const char* family;
    const char* style;
    const char* postScriptName;
  };
  for (const Case& c : {Case{"Bebas Neue", "Regular", "BebasNeue-Regular"},
                        Case{"DejaVu Serif", "Book", "DejaVuSerif-Book"}}) {
    SCOPED_TRACE(c.postScriptName);
    const QString name = QString::fromLatin1(c.postScriptName);
    const QByteArray fixture =
        fontfaces::withNames(fontfaces::readFontFile(fontfaces::kComfortaaPath), c.family, c.style, name);
    {
      FontEnvironment env;
      env.server.route(QStringLiteral("/FontsApp/Fonts/Display/FontFiles/") + name + QStringLiteral(".ttf"),
                       fixture);
      auto harness = screenWith(env, QStringLiteral("Display"), {name});
      tapFont(*harness, 0);
      ASSERT_TRUE(waitUntil([&] { return harness->preview() && harness->preview()->isAppeared(); }));
      EXPECT_EQ(harness->console.lines().value(0),
                QStringLiteral("Font ") + name + " registered successfully.");
      ShareFontVC* preview = harness->preview();
      EXPECT_TRUE(drawsFile(preview->textView->font(), fixture));
      preview->sizeSliderView->setValue(60);
      preview->sizeSlider(preview->sizeSliderView);
      EXPECT_EQ(preview->textView->font().pointSizeF(), 60);
      EXPECT_TRUE(drawsFile(preview->textView->font(), fixture)) << "the slider keeps the face";
    }

    editortest::FixtureResources resources;
    auto editor = editorWithTextIn(resources, name);
    ASSERT_EQ(editor->stickers().size(), 1u);
    const auto label = EditorHarness::label(editor->stickers().at(0));
    ASSERT_TRUE(label);
    EXPECT_TRUE(drawsFile(label->font(), fixture)) << "a template that names the font";
    editor->editor->edits.setFont(QStringLiteral("Liberation Mono"), editor->stickers().at(0));
    testenv::drainEvents();
    editor->editor->edits.setFont(name, editor->stickers().at(0));
    EXPECT_TRUE(drawsFile(label->font(), fixture)) << "the font chosen by name";
  }
}

// Undo puts back the face that was there, whatever a name would find again: a bold face of a family
// held from two foundries, a face made bold by weight alone, and a plain bold face.
TEST(FontFaces, UndoOfAFontChangeRestoresTheWholeFace) {
  struct Case {
    const char* name;
    std::function<QFont()> face;
    const char* file;
  };
  const Case cases[] = {
      {"P052 Bold (OpenType and Type 1 files installed)",
       [] { return FontRegistry::font(QStringLiteral("P052-Bold"), 30).value_or(QFont()); },
       "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf"},
      {"DejaVu Serif made bold by weight",
       [] {
         QFont font(QStringLiteral("DejaVu Serif"), 30);
         font.setWeight(QFont::Bold);
         return font;
       },
       "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
      {"Liberation Sans Bold",
       [] { return FontRegistry::font(QStringLiteral("LiberationSans-Bold"), 30).value_or(QFont()); },
       "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto harness = std::make_unique<EditorHarness>(
        390, [](EditorVC& editor) { editor.catName = QStringLiteral("NoSuchCategory"); });
    EditorVC& editor = *harness->editor;
    editor.addText();
    const auto sticker = harness->stickers().at(0);
    const auto label = EditorHarness::label(sticker);
    label->setFont(c.face());
    const QByteArray file = fontfaces::readFontFile(c.file);
    ASSERT_TRUE(drawsFile(label->font(), file));

    editor.edits.setFont(QStringLiteral("Liberation Mono"), sticker);
    testenv::drainEvents();
    ASSERT_FALSE(drawsFile(label->font(), file));
    editor.undoBtnPressed();
    EXPECT_TRUE(drawsFile(label->font(), file));
    EXPECT_EQ(label->font().pointSizeF(), 30);
    editor.redoBtnPressed();
    EXPECT_TRUE(drawsFile(
        label->font(),
        fontfaces::readFontFile("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf")));
  }
}
