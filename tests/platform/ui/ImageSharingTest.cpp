#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/Image.h"

using platform::Image;

namespace {

const QByteArray kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";

struct ResourcesFolder {
  ResourcesFolder() {
    QDir(folder.path()).mkpath("images");
    qputenv("TAVRIN_RESOURCES", folder.path().toUtf8());
  }
  ~ResourcesFolder() { qunsetenv("TAVRIN_RESOURCES"); }
  QString path(const QString& name) const { return folder.path() + "/images/" + name; }
  QTemporaryDir folder;
};

}  // namespace

// A bundled image is decoded once and shared by every caller, until its file changes.
TEST(ImageSharing, NamedImagesAreDecodedOnceUntilTheirFileChanges) {
  ResourcesFolder resources;
  QImage dot(4, 2, QImage::Format_ARGB32);
  dot.fill(Qt::red);
  ASSERT_TRUE(dot.save(resources.path("dot.png")));
  const Image first = Image::named("dot");
  EXPECT_EQ(Image::named("dot").cacheKey(), first.cacheKey()) << "the same pixels, not a new decoding";

  QFile::remove(resources.path("dot.png"));
  ASSERT_TRUE(dot.scaled(6, 3).save(resources.path("dot.png")));
  EXPECT_EQ(Image::named("dot").size(), QSizeF(6, 3)) << "a replaced file is read again";

  QFile::remove(resources.path("dot.png"));
  EXPECT_TRUE(Image::named("dot").isNull()) << "a removed file names no image";
}

// Every view of a drawing at one size shares one rendering; another size is drawn anew.
TEST(ImageSharing, RenderingsAreSharedPerImageAndSize) {
  ResourcesFolder resources;
  QFile svg(resources.path("square.svg"));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write(kSquare);
  svg.close();
  const Image square = Image::named("square");
  ASSERT_TRUE(square.isVector());
  const QImage at28 = square.rendered(QSize(28, 28));
  EXPECT_EQ(Image::named("square").rendered(QSize(28, 28)).cacheKey(), at28.cacheKey());
  const QImage at56 = square.rendered(QSize(56, 56));
  EXPECT_EQ(at56.size(), QSize(56, 56));
  EXPECT_NE(at56.cacheKey(), at28.cacheKey());
  EXPECT_EQ(qAlpha(at56.pixel(55, 55)), 255) << "drawn at that size, not scaled";
}

// A bundled drawing answers as the same drawing read from its bytes does, whenever its bitmap is
// drawn: size, density, bitmap, tinted and rendered forms; copies share the one bitmap.
TEST(ImageSharing, NamedDrawingsMatchDrawingsReadFromTheirBytes) {
  ResourcesFolder resources;
  const QByteArray badge =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="9"><circle cx="5" cy="4" r="3.5" fill="#c03"/>)"
      R"(<rect x="8" y="1" width="5" height="7" fill="#06c" opacity="0.5"/></svg>)";
  for (const auto& [name, bytes] :
       {std::pair{QString("badge"), badge}, std::pair{QString("square"), kSquare}}) {
    QFile svg(resources.path(name + ".svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(bytes);
  }
  const Image read = Image::fromData(badge);
  const Image named = Image::named("badge");
  const Image copy = named;
  ASSERT_FALSE(named.isNull());
  EXPECT_TRUE(named.isVector());
  EXPECT_EQ(named.size(), read.size());
  EXPECT_EQ(named.scale(), read.scale());
  EXPECT_EQ(named.rendered(QSize(28, 18)), read.rendered(QSize(28, 18)));
  EXPECT_EQ(named.tinted(Qt::green), read.tinted(Qt::green));
  EXPECT_EQ(named.qimage(), read.qimage());
  EXPECT_EQ(named.qimage().devicePixelRatio(), read.qimage().devicePixelRatio());
  EXPECT_EQ(copy.qimage().cacheKey(), named.qimage().cacheKey()) << "one bitmap for every copy";
  EXPECT_EQ(named.rendered(named.qimage().size()).cacheKey(), named.qimage().cacheKey());

  const Image square = Image::named("square");
  EXPECT_TRUE(copy == named);
  EXPECT_FALSE(square == named);
  EXPECT_FALSE(read == named);
  EXPECT_NE(square.cacheKey(), named.cacheKey());
  EXPECT_EQ(square.size(), QSizeF(10, 10));
}

// An image handed over whole keeps its pixels where they are when it takes its scale, as a photo
// shrunk while decoding does; one still held elsewhere is left as it was.
TEST(ImageSharing, AnImageHandedOverTakesItsScaleWithoutCopyingItsPixels) {
  QImage pixels(40, 20, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::blue);
  const uchar* const bits = pixels.constBits();
  const Image taken(std::move(pixels), 2.0);
  EXPECT_EQ(taken.qimage().constBits(), bits);
  EXPECT_EQ(taken.qimage().devicePixelRatio(), 2.0);
  EXPECT_EQ(taken.size(), QSizeF(20, 10));

  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(Qt::green);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  ASSERT_TRUE(photo.save(&buffer, "JPG"));
  const Image shrunk = Image::fromData(jpeg, QSize(16, 12));
  EXPECT_EQ(shrunk.size(), QSizeF(64, 48)) << "the size in points of the whole photo";
  EXPECT_LT(shrunk.qimage().width(), 64);

  QImage held(8, 8, QImage::Format_ARGB32_Premultiplied);
  held.fill(Qt::red);
  const Image copied(held, 2.0);
  EXPECT_EQ(held.devicePixelRatio(), 1.0);
  EXPECT_EQ(copied.qimage().devicePixelRatio(), 2.0);
}
