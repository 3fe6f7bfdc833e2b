// Every URL the app can build from the bundled and the downloaded lists, followed to the generated
// tree: design thumbnails, PNG and SVG files, the editor's shapes and backgrounds, font thumbnails
// and font files. Also writes contact sheets of the tree for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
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

// A picture's header names a format Qt reads and a size (design pictures are too large to decode
// them all here).
void expectImage(const QString& url) {
  QImageReader reader(pathOf(url));
  EXPECT_TRUE(reader.canRead() && !reader.size().isEmpty()) << url.toStdString();
}

// The picture decoded at most `side` pixels wide or high, for the contact sheets.
QImage reduced(const QString& url, int side) {
  QImageReader reader(pathOf(url));
  reader.setScaledSize(reader.size().scaled(side, side, Qt::KeepAspectRatio));
  return reader.read();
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

// The editor's shapes, textures and gradients: each file is both its list's thumbnail and the
// picture the editor applies.
QStringList editorAssetUrls() {
  const std::pair<const char*, int> folders[] = {{"TemplatesForAllAssets/Shapes/Basic/", 15},
                                                 {"TemplatesForAllAssets/Backgrounds/General/", 10},
                                                 {"TemplatesForAllAssets/Backgrounds/Gradients/", 14}};
  QStringList urls;
  for (const auto& [folder, count] : folders)
    for (int n = 1; n <= count; ++n) urls << loadUrl() + QLatin1String(folder) + QString::number(n) + ".png";
  return urls;
}

// The biggest export of the editor canvas: its side in points, 390 on a phone and 820 on a tablet,
// at 3 pixels per point. A picture the editor places on its canvas must be at least this large in
// both directions, or exports enlarge it.
constexpr int kBiggestExport = 820 * 3;

// The pixel size from the file's header, without decoding the picture.
QSize sizeOf(const QString& url) { return QImageReader(pathOf(url)).size(); }

void expectAtLeastTheBiggestExport(const QString& url) {
  const QSize size = sizeOf(url);
  EXPECT_TRUE(size.width() >= kBiggestExport && size.height() >= kBiggestExport)
      << url.toStdString() << " is " << size.width() << "x" << size.height();
}

// The rectangle of the pixels that differ from white.
QRect inkBounds(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
  return ink;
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
      expectImage(templateUrl(d, "Thumbnails", ".png"));
      const QSize thumbnail = sizeOf(templateUrl(d, "Thumbnails", ".png"));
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
  for (const QString& url : editorAssetUrls()) expectImage(url);
  // Shapes are tinted by the editor, so they must be a silhouette on transparency.
  const QImage shape(pathOf(loadUrl() + QStringLiteral("TemplatesForAllAssets/Shapes/Basic/1.png")));
  EXPECT_EQ(qAlpha(shape.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(shape.pixel(shape.width() / 2, shape.height() / 2)), 255);
}

// A design's PNG file, what a user saves and prints, the thumbnail a design without a template
// document opens in the editor from, and the shapes, textures and gradients the editor applies are
// as large as the biggest export. Logos open from their template documents: their thumbnails stay
// within 3 pixels per catalogue point and their PNG files are the documents' renderings.
TEST(SampleAssetTree, PicturesAreAsLargeAsTheBiggestExport) {
  for (const Design& d :
       designsOf(catalogue(asset(QStringLiteral("TemplatesForAllAssets/CategoriesV2.json"))))) {
    const QString thumbnail = templateUrl(d, "Thumbnails", ".png");
    if (d.parent.categoryName == "Logos") {
      const QSize size = sizeOf(thumbnail);
      EXPECT_TRUE(size.width() <= d.parent.thumbnailWidth * 3 &&
                  size.height() <= d.parent.thumbnailHeight * 3)
          << thumbnail.toStdString() << " is " << size.width() << "x" << size.height();
      continue;
    }
    expectAtLeastTheBiggestExport(thumbnail);
    expectAtLeastTheBiggestExport(templateUrl(d, "PNGs", ".png"));
  }
  for (const QString& url : editorAssetUrls()) expectAtLeastTheBiggestExport(url);
}

// The tail of the speech bubble (shape 12) joins its body with no gap: the pixels just above and
// just below the body's bottom edge, in the middle of the tail's base, are both filled. The shape
// lies in the picture inset by 6%, its body's bottom edge at 72% of the height and its tail's base
// around 37% of the width.
TEST(SampleAssetTree, SpeechBubbleIsFilledWhereItsTailMeetsItsBody) {
  const QImage bubble(pathOf(loadUrl() + QStringLiteral("TemplatesForAllAssets/Shapes/Basic/12.png")));
  ASSERT_FALSE(bubble.isNull());
  const int x = int(bubble.width() * 0.368);
  for (double y : {0.70, 0.74})
    EXPECT_EQ(qAlpha(bubble.pixel(x, int(bubble.height() * y))), 255) << "at " << y << " of the height";
}

// A font's thumbnail shows its whole title, centred by what is drawn: the ink keeps clear of the
// picture's edges and lies as far from the left edge as from the right. A title fitted by its
// advance and clipped to a box is off-centre by what the clip cut away (a script face's last
// stroke).
TEST(SampleAssetTree, FontThumbnailsShowTheirWholeTitleCentred) {
  for (const FontUrl& url : fontUrls()) {
    const QImage thumbnail = QImage(pathOf(url.thumbnail)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(thumbnail.isNull()) << url.thumbnail.toStdString();
    const QRect ink = inkBounds(thumbnail);
    const int left = ink.left(), right = thumbnail.width() - 1 - ink.right();
    EXPECT_TRUE(thumbnail.rect().adjusted(2, 2, -2, -2).contains(ink) && std::abs(left - right) <= 2)
        << url.thumbnail.toStdString() << ": ink from " << ink.left() << "," << ink.top() << " to "
        << ink.right() << "," << ink.bottom() << " in " << thumbnail.width() << "x" << thumbnail.height();
  }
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
    if (d.number <= 3) designs.append(reduced(templateUrl(d, "Thumbnails", ".png"), 190));
    if (d.number <= 2 && (d.parent.categoryName == "Cut Files" || d.parent.categoryName == "Monograms")) {
      QSvgRenderer svg(pathOf(templateUrl(d, "SVGs", ".svg")));
      QImage image(svg.defaultSize().scaled(400, 400, Qt::KeepAspectRatio), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      svg.render(&painter);
      cutLines.append(image);
    }
  }
  for (const QString& url : editorAssetUrls()) editor.append(reduced(url, 120));
  for (const FontUrl& url : fontUrls()) fonts.append(QImage(pathOf(url.thumbnail)));
  testenv::saveScreen(sheet(designs, 9, 190), QStringLiteral("sample-design-thumbnails"));
  testenv::saveScreen(sheet(editor, 10, 120), QStringLiteral("sample-editor-assets"));
  testenv::saveScreen(sheet(fonts, 6, 200), QStringLiteral("sample-font-thumbnails"));
  testenv::saveScreen(sheet(cutLines, 8, 190), QStringLiteral("sample-cut-svgs"));
  EXPECT_GT(designs.size(), 50);
}
