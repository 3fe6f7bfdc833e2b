// Every URL the app can build from the bundled and the downloaded lists, followed to the generated
// tree: design thumbnails, PNG and SVG files, the editor's shapes and backgrounds, font thumbnails
// and font files.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QSvgRenderer>

#include "platform/ui/FontRegistry.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/SampleTreeUrls.h"

using namespace samples;

namespace {

// A picture's header names a format Qt reads and a size (design pictures are too large to decode
// them all here).
void expectImage(const QString& url) {
  QImageReader reader(pathOf(url));
  EXPECT_TRUE(reader.canRead() && !reader.size().isEmpty()) << url.toStdString();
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
