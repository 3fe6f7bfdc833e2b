// Peak memory of transfers whatever the server sends: the body never piles up in the reply faster
// than the session takes it, and a body beyond the limit of its kind is never read to its end.
#include <gtest/gtest.h>

#include <QFile>
#include <QSemaphore>
#include <iostream>
#include <memory>

#include "platform/core/URLSession.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/TestEnvironment.h"

using platform::TransferKind;
using platform::URLSession;
using testenv::LoopbackHttpServer;

namespace {

struct Result {
  std::optional<platform::Error> error;
  qint64 bytes = -1;
};

Result transfer(const QUrl& url, TransferKind kind, bool download) {
  QSemaphore done;
  Result result;
  auto record = [&](bool gotBody, qint64 size, const std::optional<platform::Error>& error) {
    result.error = error;
    if (gotBody) result.bytes = size;
    done.release();
  };
  auto task = download ? URLSession::shared().downloadTask(
                             url, kind,
                             [&](auto location, auto, auto error) {
                               record(location.has_value(),
                                      location ? QFile(location->toLocalFile()).size() : 0, error);
                             })
                       : URLSession::shared().dataTask(url, kind, [&](auto data, auto, auto error) {
                           record(data.has_value(), data ? data->size() : 0, error);
                         });
  task->resume();
  if (!done.tryAcquire(1, 120000)) {
    ADD_FAILURE() << "no completion for " << url.toString().toStdString();
    task->cancel();  // its completion, which still comes once, must not outlive this frame
    done.acquire();
  }
  return result;
}

}  // namespace

TEST(URLSessionMemory, PeakStaysFlatWhateverTheServerSends) {
  // The sanitizer keeps freed memory in quarantine, so the peak says nothing about the session
  // there, and gigabytes through it take minutes.
  if (kAddressSanitized) GTEST_SKIP() << "peak memory is measured without the address sanitizer";
  constexpr qint64 kGiB = qint64(1) << 30;
  LoopbackHttpServer server;
  const auto stream = [&](const QString& path, qint64 bytes, bool chunked, bool gzip = false) {
    LoopbackHttpServer::Response r;
    r.generatedBytes = bytes;
    r.chunked = chunked;
    r.gzipGenerated = gzip;
    if (gzip) r.contentEncoding = "gzip";
    if (!chunked) r.announcedLength = bytes;
    server.route(path, r);
    return server.baseUrl().resolved(QUrl(path.mid(1)));
  };
  const QUrl twoGiB = stream("/design.png", 2 * kGiB, false);
  const QUrl endless = stream("/endless.png", LoopbackHttpServer::kEndless, true);
  const QUrl bomb = stream("/bomb.svg", 2 * kGiB, true, true);

  // A design file allowed to be 2 GiB streams into a file that forgets what it is given, so that
  // only the session's own memory shows. The seams go back to normal however the test ends.
  platform::setTemporaryFileOpenerForTesting(testenv::deviceFileOpener(QStringLiteral("/dev/null")));
  const std::shared_ptr<void> restore(nullptr, [](void*) {
    platform::setTemporaryFileOpenerForTesting({});
    platform::setTransferLimitsForTesting(TransferKind::DesignFile, std::nullopt);
  });
  ASSERT_TRUE(testenv::resetPeakMemory()) << "cannot measure the peak afresh";
  const double before = testenv::peakMemoryMiB();

  platform::setTransferLimitsForTesting(TransferKind::DesignFile,
                                        platform::TransferLimits{3 * kGiB, 0, 0, 0});
  const Result whole = transfer(twoGiB, TransferKind::DesignFile, true);
  EXPECT_FALSE(whole.error) << whole.error->localizedDescription().toStdString();
  EXPECT_EQ(whole.bytes, 0) << "the file is /dev/null";
  EXPECT_EQ(server.bytesSent("/design.png"), 2 * kGiB);
  platform::setTransferLimitsForTesting(TransferKind::DesignFile, std::nullopt);

  // With the limits as they are: each ends at the limit of its kind.
  struct Case {
    const char* name;
    QUrl url;
    TransferKind kind;
    bool download;
  };
  const Case cases[] = {
      {"2 GiB design", twoGiB, TransferKind::DesignFile, true},
      {"endless design", endless, TransferKind::DesignFile, true},
      {"gzip bomb design", bomb, TransferKind::DesignFile, true},
      {"endless thumbnail", endless, TransferKind::Thumbnail, false},
      {"gzip bomb thumbnail", bomb, TransferKind::Thumbnail, false},
      {"endless list", endless, TransferKind::List, true},
      {"endless shape", endless, TransferKind::Image, false},
      {"endless font", endless, TransferKind::Font, false},
      {"endless configuration", endless, TransferKind::RemoteConfiguration, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = transfer(c.url, c.kind, c.download);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->code(), platform::URLErrorDataLengthExceedsMaximum);
    EXPECT_EQ(r.bytes, -1);
  }

  const double peak = testenv::peakMemoryMiB();
  std::cout << "peak resident memory: " << before << " MiB before, " << peak << " MiB after the transfers\n";
  EXPECT_LT(peak, 300);
}
