#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "tests/support/LoopbackHttpServer.h"

using platform::Image;
using platform::ImageLoader;
using platform::ImageView;
using testenv::LoopbackHttpServer;

namespace {

QByteArray png(const QColor& color) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QColor colorOf(const Image& image) { return image.isNull() ? QColor() : image.qimage().pixelColor(4, 4); }

struct Outcome {
  int calls = 0;
  Image image;
  std::optional<platform::Error> error;
};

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
  QUrl url(const QString& path) const { return server.baseUrl().resolved(QUrl(path.mid(1))); }
  LoopbackHttpServer server;
  QTemporaryDir cache;
  std::unique_ptr<ImageLoader> loader = std::make_unique<ImageLoader>(cache.path());
};

}  // namespace

TEST_F(ImageLoaderTest, LoadsOnceThenServesFromMemoryAndDisk) {
  server.route("/red.png", png(Qt::red));
  ImageView first, second, third;
  Outcome a, b, c;
  loader->setImage(&first, url("/red.png"), true, record(a));
  ASSERT_TRUE(first.findChild<platform::ActivityIndicator*>()->isAnimating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.calls == 1; }, 5000));
  EXPECT_FALSE(a.error.has_value());
  EXPECT_EQ(colorOf(first.image()), QColor(Qt::red));
  EXPECT_FALSE(first.findChild<platform::ActivityIndicator*>()->isAnimating());

  loader->setImage(&second, url("/red.png"), false, record(b));
  EXPECT_EQ(b.calls, 1) << "a memory hit completes at once";
  EXPECT_EQ(colorOf(second.image()), QColor(Qt::red));

  // A new loader on the same disk cache: no memory, but the file is there.
  loader = std::make_unique<ImageLoader>(cache.path());
  loader->setImage(&third, url("/red.png"), false, record(c));
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.calls == 1; }, 5000));
  EXPECT_EQ(colorOf(third.image()), QColor(Qt::red));
  EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageLoaderTest, NewerRequestReplacesTheOlderOnTheSameView) {
  LoopbackHttpServer::Response slow;
  slow.body = png(Qt::blue);
  slow.contentType = "image/png";
  slow.delayMs = 400;
  server.route("/old.png", slow);
  server.route("/new.png", png(Qt::green));
  ImageView view;
  view.setImage(Image(QImage(8, 8, QImage::Format_ARGB32)));
  Outcome older, newer;
  loader->setImage(&view, url("/old.png"), false, record(older));
  EXPECT_TRUE(view.image().isNull()) << "no placeholder: the former image goes at once";
  loader->setImage(&view, url("/new.png"), false, record(newer));
  ASSERT_TRUE(QTest::qWaitFor([&] { return newer.calls == 1; }, 5000));
  QTest::qWait(600);  // past the slow answer
  EXPECT_EQ(older.calls, 0);
  EXPECT_EQ(colorOf(view.image()), QColor(Qt::green));
}

TEST_F(ImageLoaderTest, ReusedViewWithACachedImageNeverShowsThePendingOne) {
  LoopbackHttpServer::Response slow;
  slow.body = png(Qt::blue);
  slow.delayMs = 300;
  server.route("/slow.png", slow);
  server.route("/cached.png", png(Qt::yellow));
  ImageView warm;
  Outcome warmed;
  loader->setImage(&warm, url("/cached.png"), false, record(warmed));
  ASSERT_TRUE(QTest::qWaitFor([&] { return warmed.calls == 1; }, 5000));

  ImageView cell;
  loader->setImage(&cell, url("/slow.png"));
  loader->setImage(&cell, url("/cached.png"));
  QTest::qWait(500);
  EXPECT_EQ(colorOf(cell.image()), QColor(Qt::yellow));
}

TEST_F(ImageLoaderTest, FailuresCompleteWithAnErrorAndNoImage) {
  server.route("/missing.png", QByteArray("<html>Not Found</html>"), 404);
  server.route("/garbage.png", QByteArray("not an image"));
  QTcpServer closed;  // a port nobody listens on
  closed.listen(QHostAddress::LocalHost);
  const QUrl refused(QString("http://127.0.0.1:%1/x.png").arg(closed.serverPort()));
  closed.close();
  for (const QUrl& target : {url("/missing.png"), url("/garbage.png"), refused, QUrl("not a url")}) {
    ImageView view;
    Outcome outcome;
    loader->setImage(&view, target, true, record(outcome));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls == 1; }, 5000)) << target.toString().toStdString();
    EXPECT_TRUE(outcome.image.isNull());
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_FALSE(outcome.error->localizedDescription().isEmpty());
    EXPECT_TRUE(view.image().isNull());
  }
  EXPECT_TRUE(QDir(cache.path()).isEmpty()) << "failures are not cached";
}

TEST_F(ImageLoaderTest, ViewDestroyedWhileLoadingIsLeftAlone) {
  LoopbackHttpServer::Response slow;
  slow.body = png(Qt::red);
  slow.delayMs = 200;
  server.route("/slow.png", slow);
  Outcome outcome;
  {
    ImageView view;
    loader->setImage(&view, url("/slow.png"), true, record(outcome));
  }
  QTest::qWait(400);
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(ImageLoaderTest, SharedLoaderServesImagesToo) {
  server.route("/shared.png", png(Qt::cyan));
  ImageView view;
  Outcome outcome;
  ImageLoader::shared().setImage(&view, url("/shared.png"), false, record(outcome));
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.calls == 1; }, 5000));
  EXPECT_EQ(colorOf(view.image()), QColor(Qt::cyan));
}
