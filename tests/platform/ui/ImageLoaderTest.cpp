/*
 * Exercises ImageLoader against a loopback HTTP server whose routes each test sets, with its disk
 * cache in a temporary directory; each completion's call count, image and error land in an
 * Outcome. The tests cover memory and disk caching, a newer request replacing an older one on a
 * view, failures, ETag revalidation, the disk cap, destroyed views, and decoding at the size a
 * view or bound needs. Several use a held response and then a probe request of the same URL: once
 * the probe completes, the held answer has been delivered, so a completion still not run never ran
 * for it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QNetworkDiskCache>
#include <QPainter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using platform::Image;
using platform::ImageLoader;
using platform::ImageView;
using testenv::LoopbackHttpServer;

namespace {

// An 8x8 solid square, so the pixel read at (4,4) gives its color.
QByteArray png(const QColor& color) { return testenv::pngBytes(color, QSize(8, 8)); }

// A null image gives an invalid QColor, which equals none of the colors the tests expect.
QColor colorOf(const Image& image) { return image.isNull() ? QColor() : image.qimage().pixelColor(4, 4); }

struct Outcome {
  int calls = 0;
  Image image;
  std::optional<platform::Error> error;
};

// Captures the Outcome by reference, so it must outlive every call the loader makes; the tests
// keep it alive past their waits.
ImageLoader::Completion record(Outcome& outcome) {
  return [&outcome](const Image& image, const std::optional<platform::Error>& error, const QUrl&) {
    EXPECT_TRUE(QThread::currentThread() == qApp->thread()) << "completions run on the main thread";
    ++outcome.calls;
    outcome.image = image;
    outcome.error = error;
  };
}

class ImageLoaderTest : public testing::Test {
 protected:
  // The leading slash is dropped so that resolving appends the path to the server's base URL
  // instead of replacing the base's path.
  QUrl url(const QString& path) const { return server.baseUrl().resolved(QUrl(path.mid(1))); }
  LoopbackHttpServer server;
  // Declared before the loader, which is built from its path, and destroyed after it.
  QTemporaryDir cache;
  std::unique_ptr<ImageLoader> loader = std::make_unique<ImageLoader>(cache.path());
};

}  // namespace

TEST_F(ImageLoaderTest, LoadsOnceThenServesFromMemoryAndDisk) {
  LoopbackHttpServer::Response fresh;
  fresh.body = png(Qt::red);
  fresh.cacheControl = "max-age=3600";
  server.route("/red.png", fresh);
  ImageView first, second, third;
  Outcome a, b, c;
  loader->setImage(&first, url("/red.png"), true, record(a));
  // With the third argument true, a spinner inside the view animates while the request is pending.
  ASSERT_TRUE(first.findChild<platform::ActivityIndicator*>()->isAnimating());
  ASSERT_TRUE(testenv::waitUntil([&] { return a.calls == 1; }));
  EXPECT_FALSE(a.error.has_value());
  EXPECT_EQ(colorOf(first.image()), QColor(Qt::red));
  EXPECT_FALSE(first.findChild<platform::ActivityIndicator*>()->isAnimating());

  loader->setImage(&second, url("/red.png"), false, record(b));
  // No wait is needed: calls is already 1 when setImage returns.
  EXPECT_EQ(b.calls, 1) << "a memory hit completes at once";
  EXPECT_EQ(colorOf(second.image()), QColor(Qt::red));

  // A new loader on the same disk cache: no memory, but the response is there and still fresh.
  loader = std::make_unique<ImageLoader>(cache.path());
  // The new loader starts with an empty memory cache, so this image can come only from the disk or
  // the server.
  loader->setImage(&third, url("/red.png"), false, record(c));
  ASSERT_TRUE(testenv::waitUntil([&] { return c.calls == 1; }));
  EXPECT_EQ(colorOf(third.image()), QColor(Qt::red));
  // One hit in all: max-age=3600 keeps the disk copy fresh, so the third load sends no request.
  EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageLoaderTest, NewerRequestReplacesTheOlderOnTheSameView) {
  LoopbackHttpServer::Response slow;
  slow.body = png(Qt::blue);
  slow.contentType = "image/png";
  slow.held = true;
  server.route("/old.png", slow);
  server.route("/new.png", png(Qt::green));
  ImageView view;
  // A non-null image to start with, so the next check shows that a new request clears it.
  view.setImage(Image(QImage(8, 8, QImage::Format_ARGB32)));
  Outcome older, newer;
  loader->setImage(&view, url("/old.png"), false, record(older));
  EXPECT_TRUE(view.image().isNull()) << "no placeholder: the former image goes at once";
  loader->setImage(&view, url("/new.png"), false, record(newer));
  ASSERT_TRUE(testenv::waitUntil([&] { return newer.calls == 1; }));
  // A later request of the old image gets the held answer: by its completion the replaced one's
  // would have run too.
  ImageView probe;
  Outcome probed;
  loader->setImage(&probe, url("/old.png"), false, record(probed));
  server.releaseHeld();
  ASSERT_TRUE(testenv::waitUntil([&] { return probed.calls == 1; }));
  // The replaced request's completion was dropped rather than run late.
  EXPECT_EQ(older.calls, 0);
  // The held blue answer, delivered after the green one, did not overwrite it.
  EXPECT_EQ(colorOf(view.image()), QColor(Qt::green));
}

TEST_F(ImageLoaderTest, ReusedViewWithACachedImageNeverShowsThePendingOne) {
  LoopbackHttpServer::Response slow;
  slow.body = png(Qt::blue);
  slow.held = true;
  server.route("/slow.png", slow);
  server.route("/cached.png", png(Qt::yellow));
  ImageView warm;
  Outcome warmed;
  loader->setImage(&warm, url("/cached.png"), false, record(warmed));
  ASSERT_TRUE(testenv::waitUntil([&] { return warmed.calls == 1; }));

  ImageView cell;
  // The cached image arrives from memory at once; the slow answer for the same cell arrives after
  // it and must not replace it.
  loader->setImage(&cell, url("/slow.png"));
  loader->setImage(&cell, url("/cached.png"));
  ImageView probe;
  Outcome probed;
  loader->setImage(&probe, url("/slow.png"), false, record(probed));
  server.releaseHeld();
  ASSERT_TRUE(testenv::waitUntil([&] { return probed.calls == 1; }));
  EXPECT_EQ(colorOf(cell.image()), QColor(Qt::yellow));
}

TEST_F(ImageLoaderTest, FailuresCompleteWithAnErrorAndNoImage) {
  server.route("/missing.png", QByteArray("<html>Not Found</html>"), 404);
  server.route("/garbage.png", QByteArray("not an image"));
  // Listening only to get a free port, then closing it, so a connection there is refused.
  QTcpServer closed;  // a port nobody listens on
  closed.listen(QHostAddress::LocalHost);
  const QUrl refused(QString("http://127.0.0.1:%1/x.png").arg(closed.serverPort()));
  closed.close();
  // Four ways to fail: an HTTP 404, a body that is no image, a refused connection and an invalid
  // URL.
  for (const QUrl& target : {url("/missing.png"), url("/garbage.png"), refused, QUrl("not a url")}) {
    ImageView view;
    Outcome outcome;
    loader->setImage(&view, target, true, record(outcome));
    ASSERT_TRUE(testenv::waitUntil([&] { return outcome.calls == 1; })) << target.toString().toStdString();
    EXPECT_TRUE(outcome.image.isNull());
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_FALSE(outcome.error->localizedDescription().isEmpty());
    EXPECT_TRUE(view.image().isNull());
  }
  loader.reset();  // its cache is closed
  QNetworkDiskCache disk;
  disk.setCacheDirectory(cache.path());
  // No response is stored for a failed URL, so a later load asks the server again.
  EXPECT_FALSE(disk.metaData(url("/missing.png")).isValid()) << "failures are not cached";
  EXPECT_FALSE(disk.metaData(url("/garbage.png")).isValid());
}

// Thumbnails keep their URLs when the catalogue changes them, so the disk cache asks the server
// again (If-None-Match) once the memory cache no longer has the image.
TEST_F(ImageLoaderTest, ChangedImageIsShownAfterRevalidation) {
  LoopbackHttpServer::Response first;
  first.body = png(Qt::red);
  // An ETag and no max-age, so once the memory cache misses, the disk copy is revalidated with the
  // server.
  first.etag = "\"v1\"";
  server.route("/Thumbnails/1.png", first);
  auto load = [&] {
    ImageView view;
    Outcome outcome;
    loader->setImage(&view, url("/Thumbnails/1.png"), false, record(outcome));
    EXPECT_TRUE(testenv::waitUntil([&] { return outcome.calls == 1; }));
    EXPECT_FALSE(outcome.error.has_value());
    return colorOf(view.image());
  };

  EXPECT_EQ(load(), QColor(Qt::red));
  EXPECT_EQ(load(), QColor(Qt::red)) << "from memory";
  // The second load came from memory: still only one exchange.
  ASSERT_EQ(server.exchanges("/Thumbnails/1.png").size(), 1);

  // Empty memory forces the disk path: the stored ETag is sent, the server answers 304 with no
  // body, and the cached bytes are decoded.
  loader->clearMemoryCache();
  EXPECT_EQ(load(), QColor(Qt::red)) << "unchanged: the cached bytes";
  auto exchanges = server.exchanges("/Thumbnails/1.png");
  ASSERT_EQ(exchanges.size(), 2);
  EXPECT_EQ(exchanges[1].ifNoneMatch, "\"v1\"");
  EXPECT_EQ(exchanges[1].status, 304);
  EXPECT_EQ(exchanges[1].bodyBytes, 0);

  LoopbackHttpServer::Response changed;
  changed.body = png(Qt::blue);
  changed.etag = "\"v2\"";
  server.route("/Thumbnails/1.png", changed);
  // The server now answers v2; the request still carries v1 from the disk cache, so the answer is
  // 200 with the new body.
  loader = std::make_unique<ImageLoader>(cache.path());  // the next start of the app
  EXPECT_EQ(load(), QColor(Qt::blue));
  exchanges = server.exchanges("/Thumbnails/1.png");
  ASSERT_EQ(exchanges.size(), 3);
  EXPECT_EQ(exchanges[2].ifNoneMatch, "\"v1\"");
  EXPECT_EQ(exchanges[2].status, 200);
}

TEST_F(ImageLoaderTest, DiskCacheCapEvictsTheOldestImages) {
  // Noise does not compress: every image is about 20 KB, and the cap holds about three.
  const auto noisyPng = [](int seed) {
    QImage image(80, 80, QImage::Format_RGB32);
    // Scrambles the seed so that each image starts its sequence from a different state.
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        // A linear congruential step; the upper 24 bits of the state become the pixel's RGB.
        state = state * 1664525u + 1013904223u;
        image.setPixel(x, y, state >> 8);
      }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  };
  const int count = 6;
  qsizetype size = 0;
  for (int n = 1; n <= count; ++n) {
    LoopbackHttpServer::Response response;
    response.body = noisyPng(n);
    response.cacheControl = "max-age=3600";
    // The largest body, so a cap of 3 * size holds about three images once per-entry overhead is
    // counted.
    size = std::max(size, response.body.size());
    server.route(QString("/%1.png").arg(n), response);
  }
  loader = std::make_unique<ImageLoader>(cache.path(), 3 * size);
  const auto load = [&](int n) {
    ImageView view;
    Outcome outcome;
    loader->setImage(&view, url(QString("/%1.png").arg(n)), false, record(outcome));
    EXPECT_TRUE(testenv::waitUntil([&] { return outcome.calls == 1; })) << n;
    EXPECT_FALSE(view.image().isNull()) << n;
  };
  // Loaded in order, so image 1 is the oldest on disk and image 6 the newest.
  for (int n = 1; n <= count; ++n) load(n);

  // Same directory and cap, but nothing in memory: each load below reads the disk or asks the
  // server.
  loader = std::make_unique<ImageLoader>(cache.path(), 3 * size);  // nothing in memory
  load(count);
  EXPECT_EQ(server.hits(QString("/%1.png").arg(count)), 1) << "the newest is still on disk";
  load(1);
  // A second hit for image 1 shows its entry was evicted to stay under the cap.
  EXPECT_EQ(server.hits("/1.png"), 2) << "the oldest was evicted";
}

TEST_F(ImageLoaderTest, ViewDestroyedWhileLoadingIsLeftAlone) {
  LoopbackHttpServer::Response slow;
  slow.body = png(Qt::red);
  slow.held = true;
  server.route("/slow.png", slow);
  Outcome outcome;
  {
    ImageView view;
    // The view is destroyed while its request is still held by the server.
    loader->setImage(&view, url("/slow.png"), true, record(outcome));
  }
  ImageView probe;
  Outcome probed;
  loader->setImage(&probe, url("/slow.png"), false, record(probed));
  server.releaseHeld();
  ASSERT_TRUE(testenv::waitUntil([&] { return probed.calls == 1; }));
  // The destroyed view's completion never ran, even though its answer was delivered before the
  // probe's.
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(ImageLoaderTest, SharedLoaderServesImagesToo) {
  server.route("/shared.png", png(Qt::cyan));
  ImageView view;
  Outcome outcome;
  // The same call on the process-wide loader rather than the fixture's.
  ImageLoader::shared().setImage(&view, url("/shared.png"), false, record(outcome));
  ASSERT_TRUE(testenv::waitUntil([&] { return outcome.calls == 1; }));
  EXPECT_EQ(colorOf(view.image()), QColor(Qt::cyan));
}

// A small file can declare a huge picture: each is decoded with no more pixels than its view
// shows (keeping its aspect), a larger view gets it decoded larger, and a view that grows gets it
// again, sharper, without a second request to the server.
TEST_F(ImageLoaderTest, ImagesAreDecodedAtTheSizeTheirViewShows) {
  LoopbackHttpServer::Response png;
  // A small file declaring a 5790x5790 picture.
  png.body = testenv::largePngBytes(QColor(0, 120, 0), QSize(5790, 5790));
  png.cacheControl = "max-age=3600";
  server.route("/huge.png", png);
  LoopbackHttpServer::Response svg = png;
  svg.body =
      "<svg xmlns='http://www.w3.org/2000/svg' width='2000' height='2000'>"
      "<rect width='2000' height='2000' fill='#007800'/></svg>";
  server.route("/huge.svg", svg);

  const auto side = [](const ImageView& view) {
    // A square picture covers the view when its side is the larger of the view's pixel width and
    // height: if pixelsFor gives 150x100, the decoding is 150x150.
    const QSize pixels = ImageLoader::pixelsFor(&view);
    return std::max(pixels.width(), pixels.height());  // a square picture covering the view
  };
  for (const QString path : {"/huge.png", "/huge.svg"}) {
    SCOPED_TRACE(path.toStdString());
    // A row of cells showing it at once: one request, one decoding at the cells' size.
    std::vector<std::unique_ptr<ImageView>> cells;
    std::vector<Outcome> outcomes(4);
    for (Outcome& outcome : outcomes) {
      cells.push_back(std::make_unique<ImageView>());
      cells.back()->resize(150, 100);
      loader->setImage(cells.back().get(), url(path), false, record(outcome));
    }
    // The four cells share one request, so waiting for the last completion is enough before
    // checking each cell.
    ASSERT_TRUE(testenv::waitUntil([&] { return outcomes.back().calls == 1; }));
    for (const auto& cell : cells) {
      EXPECT_EQ(cell->image().qimage().size(), QSize(side(*cell), side(*cell)));
      EXPECT_EQ(cell->image().qimage().pixelColor(2, 2), QColor(0, 120, 0));
    }
    // The decoding has few pixels, yet the image reports the picture's full size for layout.
    EXPECT_EQ(cells[0]->image().size(), path.endsWith("png") ? QSizeF(5790, 5790) : QSizeF(2000, 2000))
        << "laid out as the whole picture";

    // A larger view does not get the cells' pixels.
    ImageView large;
    large.resize(600, 600);
    Outcome outcome;
    loader->setImage(&large, url(path), false, record(outcome));
    ASSERT_TRUE(testenv::waitUntil([&] { return outcome.calls == 1; }));
    EXPECT_EQ(large.image().qimage().size(), QSize(side(large), side(large)));

    // The large view's decoding came from the cached bytes: max-age keeps the server from being
    // asked again.
    EXPECT_EQ(server.hits(path), 1) << "the bytes came from the disk cache";
    if (path.endsWith("svg")) continue;  // a drawing is drawn anew at whatever size it is shown

    // A cell that grows gets it again at its new size.
    cells[1]->show();
    cells[1]->resize(700, 700);
    // Waits until the cell holds a decoding as wide as its new side.
    ASSERT_TRUE(testenv::waitUntil([&] { return cells[1]->image().qimage().width() == side(*cells[1]); }))
        << cells[1]->image().qimage().width();
    // The sharper decoding also came from the cached bytes.
    EXPECT_EQ(server.hits(path), 1);
  }
}

// Canvas images have no view: each is decoded to cover the bound it is asked with (never beyond
// the picture), and one asked without a bound is decoded whole, even when a smaller decoding of
// it is in memory already.
TEST_F(ImageLoaderTest, CanvasImagesAreDecodedToTheirBound) {
  LoopbackHttpServer::Response photo;
  photo.body = testenv::largePngBytes(QColor(0, 0, 200), QSize(1200, 800));
  photo.cacheControl = "max-age=3600";
  server.route("/photo.png", photo);
  ImageView thumbnail;
  thumbnail.resize(60, 40);
  Outcome shown;
  // A 60x40 thumbnail of the 1200x800 photo, so a reduced decoding is in memory before the canvas
  // loads.
  loader->setImage(&thumbnail, url("/photo.png"), false, record(shown));
  ASSERT_TRUE(testenv::waitUntil([&] { return shown.calls == 1; }));
  ASSERT_TRUE(thumbnail.image().isReduced());

  const struct {
    QSize bound;
    QSize decoded;
  } cases[] = {
      {QSize(300, 300), QSize(450, 300)},
      {QSize(), QSize(1200, 800)},
      {QSize(3000, 3000), QSize(1200, 800)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound.width() << "x" << c.bound.height());
    Outcome outcome;
    loader->loadImage(url("/photo.png"), c.bound, record(outcome));
    ASSERT_TRUE(testenv::waitUntil([&] { return outcome.calls == 1; }));
    ASSERT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.image.qimage().size(), c.decoded);
    EXPECT_EQ(outcome.image.size(), QSizeF(1200, 800)) << "laid out as the whole picture";
  }
  // The thumbnail and all three canvas decodings used the bytes from a single request.
  EXPECT_EQ(server.hits("/photo.png"), 1) << "the bytes came from the disk cache";
}
