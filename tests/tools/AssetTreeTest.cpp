// Every URL the app can build from the bundled and the downloaded lists, followed to the generated
// tree: design thumbnails, PNG and SVG files, the editor's shapes and backgrounds, font thumbnails
// and font files. Also writes contact sheets of the tree for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/ui/FontRegistry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/SampleFiles.h"

using namespace samples;

namespace {

struct Design {
  ParentCategory parent;
  QString category;  // as the app builds the URL: extended for the Insta Post / Real Estate pair
  int number;
};

std::vector<Design> designsOf(const CategoryModal& list) {
  std::vector<Design> designs;
  for (const auto* group : {&list.parentCategories, &list.cutDesigns, &list.sublimationBackgrounds}) {
    for (const ParentCategory& parent : *group) {
      for (const Category& category : parent.categories) {
        QStringList names = {q(category.catName)};
        if (parent.categoryName == "Insta Post" && category.catName == "Real Estate")
          names.append(q(category.catName) + QStringLiteral(" Insta Posts"));
        for (const QString& name : names)
          for (int n = 1; n <= category.count; ++n) designs.push_back({parent, name, n});
      }
    }
  }
  return designs;
}

QString templateUrl(const Design& d, const char* kind, const char* extension) {
  return loadUrl() + QStringLiteral("TemplatesForAllAssets/Templates/") + plus(q(d.parent.categoryName)) +
         QLatin1Char('/') + plus(d.category) + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') +
         QString::number(d.number) + QLatin1String(extension);
}

void expectImage(const QString& url) {
  const QImage image(pathOf(url));
  EXPECT_FALSE(image.isNull()) << url.toStdString();
}

struct FontUrl {
  QString thumbnail, file;
};

std::vector<FontUrl> fontUrls() {
  std::vector<FontUrl> urls;
  const std::pair<const char*, const char*> lists[] = {{"FontList-V1.json", "FontsApp/Fonts/"},
                                                       {"MongramFonts.json", "FontsApp/MonogramFonts/"}};
  for (const auto& [list, folder] : lists) {
    for (const FontsCateegory& category : fontList(resource(list)).fontsCateegories) {
      for (const FontList& font : category.fontList) {
        const QString base = QLatin1String(folder) + q(category.fontName);
        urls.push_back({loadUrl() + plus(base + QStringLiteral("/Thumbnails/") + q(font.fontName) +
                                         QStringLiteral(".png")),
                        loadUrl() + plus(base + QStringLiteral("/FontFiles/") + q(font.fontName) +
                                         QStringLiteral(".ttf"))});
      }
    }
  }
  return urls;
}

// A grid of images, each scaled into a square cell, for the contact sheets.
QImage sheet(const QList<QImage>& images, int columns, int cell) {
  const int rows = int((images.size() + columns - 1) / columns);
  QImage out(columns * cell, std::max(1, rows) * cell, QImage::Format_RGB32);
  out.fill(QColor(0xF0, 0xF0, 0xF2));
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < images.size(); ++i) {
    const QRect box((i % columns) * cell + 6, (i / columns) * cell + 6, cell - 12, cell - 12);
    const QSize fitted = images[i].size().scaled(box.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), images[i]);
  }
  return out;
}

}  // namespace

TEST(SampleAssetTree, RemoteConfigurationPointsAtTheTreeByFileUrl) {
  const QString url = loadUrl();
  EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << url.toStdString();
  EXPECT_TRUE(url.endsWith(QLatin1Char('/')));
  EXPECT_EQ(QDir(pathOf(url)).canonicalPath(), QDir(QStringLiteral(TAVRIN_ASSETS_DIR)).canonicalPath());
}

TEST(SampleAssetTree, EveryDesignUrlOfBothCataloguesResolves) {
  for (const QString& list : {resource(QStringLiteral("CategoriesV2.json")),
                              asset(QStringLiteral("TemplatesForAllAssets/CategoriesV2.json"))}) {
    const auto designs = designsOf(catalogue(list));
    ASSERT_FALSE(designs.empty());
    for (const Design& d : designs) {
      const QImage thumbnail(pathOf(templateUrl(d, "Thumbnails", ".png")));
      ASSERT_FALSE(thumbnail.isNull()) << templateUrl(d, "Thumbnails", ".png").toStdString();
      // The strips size their cells from the catalogue's thumbnail size, so the picture keeps its
      // proportions.
      EXPECT_EQ(thumbnail.width() * d.parent.thumbnailHeight, thumbnail.height() * d.parent.thumbnailWidth)
          << templateUrl(d, "Thumbnails", ".png").toStdString();
      expectImage(templateUrl(d, "PNGs", ".png"));
      if (d.parent.categoryName == "Cut Files" || d.parent.categoryName == "Monograms") {
        QSvgRenderer svg(pathOf(templateUrl(d, "SVGs", ".svg")));
        EXPECT_TRUE(svg.isValid()) << templateUrl(d, "SVGs", ".svg").toStdString();
      }
    }
  }
}

TEST(SampleAssetTree, EditorShapesTexturesAndGradientsResolve) {
  const std::pair<const char*, int> folders[] = {{"TemplatesForAllAssets/Shapes/Basic/", 15},
                                                 {"TemplatesForAllAssets/Backgrounds/General/", 10},
                                                 {"TemplatesForAllAssets/Backgrounds/Gradients/", 14}};
  for (const auto& [folder, count] : folders)
    for (int n = 1; n <= count; ++n)
      expectImage(loadUrl() + QLatin1String(folder) + QString::number(n) + ".png");
  // Shapes are tinted by the editor, so they must be a silhouette on transparency.
  const QImage shape(pathOf(loadUrl() + QStringLiteral("TemplatesForAllAssets/Shapes/Basic/1.png")));
  EXPECT_EQ(qAlpha(shape.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(shape.pixel(shape.width() / 2, shape.height() / 2)), 255);
}

TEST(SampleAssetTree, EveryFontThumbnailAndFontFileResolves) {
  const auto urls = fontUrls();
  ASSERT_FALSE(urls.empty());
  for (const FontUrl& url : urls) {
    expectImage(url.thumbnail);
    EXPECT_TRUE(platform::FontRegistry::postScriptName(readFile(pathOf(url.file))).has_value())
        << url.file.toStdString();
  }
}

TEST(SampleAssetTree, ContactSheetsForReview) {
  QList<QImage> designs, editor, fonts, cutLines;
  const CategoryModal list = catalogue(asset(QStringLiteral("TemplatesForAllAssets/CategoriesV2.json")));
  for (const Design& d : designsOf(list)) {
    if (d.number <= 3) designs.append(QImage(pathOf(templateUrl(d, "Thumbnails", ".png"))));
    if (d.number <= 2 && (d.parent.categoryName == "Cut Files" || d.parent.categoryName == "Monograms")) {
      QSvgRenderer svg(pathOf(templateUrl(d, "SVGs", ".svg")));
      QImage image(svg.defaultSize().scaled(400, 400, Qt::KeepAspectRatio), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      svg.render(&painter);
      cutLines.append(image);
    }
  }
  const std::pair<const char*, int> folders[] = {{"TemplatesForAllAssets/Shapes/Basic/", 15},
                                                 {"TemplatesForAllAssets/Backgrounds/General/", 10},
                                                 {"TemplatesForAllAssets/Backgrounds/Gradients/", 14}};
  for (const auto& [folder, count] : folders)
    for (int n = 1; n <= count; ++n)
      editor.append(QImage(pathOf(loadUrl() + QLatin1String(folder) + QString::number(n) + ".png")));
  for (const FontUrl& url : fontUrls()) fonts.append(QImage(pathOf(url.thumbnail)));
  testenv::saveScreen(sheet(designs, 9, 190), QStringLiteral("sample-design-thumbnails"));
  testenv::saveScreen(sheet(editor, 10, 120), QStringLiteral("sample-editor-assets"));
  testenv::saveScreen(sheet(fonts, 6, 200), QStringLiteral("sample-font-thumbnails"));
  testenv::saveScreen(sheet(cutLines, 8, 190), QStringLiteral("sample-cut-svgs"));
  EXPECT_GT(designs.size(), 50);
}
