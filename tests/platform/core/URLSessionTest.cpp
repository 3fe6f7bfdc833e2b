/*
 * Runs URLSession data and download tasks against a loopback HTTP server and local files, then
 * checks what each completion was given and on which thread it ran. A Waiter is handed to a task
 * as its completion; when the session calls it on its worker thread, it copies the arguments into
 * an Outcome under a mutex and releases a semaphore that the test thread waits on. fetch and run
 * wrap that sequence of create, resume, wait and snapshot, and run also makes a download's file
 * body readable as data, so one set of checks covers both task kinds. LimitsScope swaps a kind's
 * transfer limits for one block and puts the defaults back when it is destroyed, so one case's
 * limits never leak into the next.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <atomic>

#include "platform/core/AtomicFile.h"
#include "platform/core/MainQueue.h"
#include "platform/core/URLSession.h"
#include "tests/support/FileModes.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using platform::TransferKind;
using platform::TransferLimits;
using platform::URLSession;
using testenv::LoopbackHttpServer;

namespace {

// The kind every task uses unless a test passes another, so LimitsScope on this kind governs
// almost all cases here.
constexpr TransferKind kKind = TransferKind::DesignFile;

// What one task's completion saw, collected on the worker thread.
struct Outcome {
  // The body of a data task; run also copies a download's file contents here.
  std::optional<QByteArray> data;
  std::optional<QUrl> location;
  QByteArray fileBody;  // what the temporary file held while the completion ran
  std::optional<platform::URLResponse> response;
  std::optional<platform::Error> error;
  // The defaults are the opposite of what a completion on the worker thread records, so a check on
  // an Outcome whose completion never came fails instead of passing by accident.
  bool onMainThread = true;
  bool onDelegateQueue = false;
  // Tests expect exactly 1, so a completion that fires twice, or never, shows up here.
  int calls = 0;
};

// The completions it hands out capture this, so the Waiter must outlive them; fetch and run keep
// it on the stack until the wait ends.
class Waiter {
 public:
  // The arguments are moved into the Outcome inside record, under its lock.
  platform::DataTaskCompletion data() {
    return [this](auto data, auto response, auto error) {
      record([&](Outcome& o) {
        o.data = std::move(data);
        o.response = std::move(response);
        o.error = std::move(error);
      });
    };
  }
  // The file is read inside the completion because the session removes it once the completion
  // returns. inside runs after that read, so it may rename the file or inspect it without losing
  // fileBody.
  platform::DownloadTaskCompletion download(std::function<void(const QUrl&)> inside = {}) {
    return [this, inside](auto location, auto response, auto error) {
      record([&](Outcome& o) {
        o.location = location;
        if (location) {
          QFile file(location->toLocalFile());
          // If the file cannot be opened, fileBody stays empty and the body checks fail.
          if (file.open(QIODevice::ReadOnly)) o.fileBody = file.readAll();
          if (inside) inside(*location);
        }
        o.response = std::move(response);
        o.error = std::move(error);
      });
    };
  }
  // Waits for the completion; false when it did not come.
  bool wait(int timeoutMs = 15000) { return done_.tryAcquire(1, timeoutMs); }
  // Returns a copy under the lock, so the caller never reads fields the worker thread may still be
  // writing.
  Outcome outcome() const {
    QMutexLocker lock(&mutex_);
    return outcome_;
  }

 private:
  // Runs on whichever thread calls the completion, so the thread flags describe where the session
  // delivered it.
  template <class F>
  void record(F fill) {
    {
      QMutexLocker lock(&mutex_);
      fill(outcome_);
      outcome_.onMainThread = platform::MainQueue::isMainThread();
      outcome_.onDelegateQueue = URLSession::shared().isDelegateQueueThread();
      outcome_.calls += 1;
    }
    // Released only after the lock is dropped and every field is set, so a waiter that wakes sees
    // a complete Outcome.
    done_.release();
  }
  // Mutable so that the const outcome() can still lock it.
  mutable QMutex mutex_;
  Outcome outcome_;
  QSemaphore done_;
};

// A failed wait is recorded with EXPECT rather than ASSERT, so a default Outcome is returned and
// the caller's own checks report what is missing.
Outcome fetch(const QUrl& url) {
  Waiter waiter;
  URLSession::shared().dataTask(url, kKind, waiter.data())->resume();
  EXPECT_TRUE(waiter.wait()) << "no completion for " << url.toString().toStdString();
  return waiter.outcome();
}

// A data task, or a download whose file's bytes are given as its data.
Outcome run(const QUrl& url, bool download, TransferKind kind = kKind) {
  // The 30 s wait is longer than fetch's 15 s because the limit and timeout cases run through
  // here.
  Waiter waiter;
  auto task = download ? URLSession::shared().downloadTask(url, kind, waiter.download())
                       : URLSession::shared().dataTask(url, kind, waiter.data());
  task->resume();
  EXPECT_TRUE(waiter.wait(30000)) << "no completion for " << url.toString().toStdString();
  Outcome o = waiter.outcome();
  // Only when a file was delivered; a failed download keeps data empty, so EXPECT_FALSE(o.data)
  // holds for both kinds.
  if (download && o.location) o.data = o.fileBody;
  return o;
}

// Other limits for a kind while it lives.
struct LimitsScope {
  // The first field is the byte maximum the limit cases vary; the timeout test also sets the
  // others.
  LimitsScope(TransferKind kind, TransferLimits limits) : kind_(kind) {
    platform::setTransferLimitsForTesting(kind, limits);
  }
  // nullopt gives the kind its default limits again, even when an ASSERT leaves the test early.
  ~LimitsScope() { platform::setTransferLimitsForTesting(kind_, std::nullopt); }
  TransferKind kind_;
};

}  // namespace

// Runs on the shared session, so the server lives only for this test but the session does not.
TEST(URLSession, DataTaskDeliversBodyAndResponseOnTheWorkerThread) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response reply;
  reply.body = "{\"a\":1}";
  reply.contentType = "application/json; charset=utf-8";
  server.route("/list.json", reply);

  const Outcome o = fetch(server.baseUrl().resolved(QUrl("list.json")));
  EXPECT_EQ(o.calls, 1);
  EXPECT_FALSE(o.error);
  ASSERT_TRUE(o.data);
  EXPECT_EQ(*o.data, "{\"a\":1}");
  ASSERT_TRUE(o.response);
  EXPECT_EQ(o.response->statusCode, 200);
  // The charset parameter is dropped: "application/json; charset=utf-8" becomes
  // "application/json".
  EXPECT_EQ(o.response->mimeType, "application/json");
  EXPECT_FALSE(o.onMainThread);
  EXPECT_TRUE(o.onDelegateQueue);
}

TEST(URLSession, ErrorStatusFailsAndStillGivesTheResponse) {
  testenv::LoopbackHttpServer server;
  server.route("/bad", "bad request page", 400);
  server.route("/broken", "server error page", 500);
  // missing.json has no route, so the server's answer for an unrouted path is expected to be 404.
  for (const auto& [path, status] : {std::pair{"missing.json", 404}, {"bad", 400}, {"broken", 500}}) {
    SCOPED_TRACE(path);
    const Outcome o = fetch(server.baseUrl().resolved(QUrl(path)));
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->domain(), "HTTPStatus");
    EXPECT_EQ(o.error->code(), status);
    EXPECT_EQ(o.error->localizedDescription(),
              QStringLiteral("The server answered with HTTP status %1.").arg(status));
    // The response is given but the error page's body is not, so callers cannot mistake it for
    // content.
    EXPECT_FALSE(o.data) << "an error page is no body";
    ASSERT_TRUE(o.response);
    EXPECT_EQ(o.response->statusCode, status);
  }
}

// The answer that counts is the last one: its status, its length and its encoding.
TEST(URLSession, RedirectIsFollowed) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response moved;
  moved.status = 302;
  moved.body = "see there";
  // An absolute URL on the same server; the 302 body "see there" must not reach the caller.
  moved.location = server.baseUrl().resolved(QUrl("new.json")).toEncoded();
  server.route("/old.json", moved);
  testenv::LoopbackHttpServer::Response compressed;
  compressed.body = LoopbackHttpServer::gzip("moved here");
  // The final answer is gzip encoded, so the caller getting "moved here" shows the encoding of the
  // last answer was used, not the first.
  compressed.contentEncoding = "gzip";
  server.route("/new.json", compressed);

  for (const bool download : {false, true}) {
    SCOPED_TRACE(download ? "download" : "data");
    const Outcome o = run(server.baseUrl().resolved(QUrl("old.json")), download);
    ASSERT_TRUE(o.data);
    EXPECT_EQ(*o.data, "moved here");
    EXPECT_EQ(o.response->url.path(), "/new.json");
  }
  // One hit per pass, data and download, each following the redirect once.
  EXPECT_EQ(server.hits("/new.json"), 2);
}

TEST(URLSession, TransportFailuresAreErrorsWithoutData) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response cut;
  cut.body = QByteArray(4000, 'x');
  // The server sends 100 of the 4000 bytes and closes, so the announced length is never met.
  cut.abortAfterBytes = 100;
  server.route("/cut", cut);

  struct Case {
    const char* name;
    QUrl url;
    // The URLError code each case must produce.
    int code;
  };
  const Case cases[] = {
      {"connection refused",
       QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(testenv::LoopbackHttpServer::closedPort())),
       platform::URLErrorCannotConnectToHost},
      {"connection closed mid-body", server.baseUrl().resolved(QUrl("cut")),
       platform::URLErrorNetworkConnectionLost},
      {"not a URL", QUrl(QStringLiteral("http://exa mple.com/")), platform::URLErrorBadURL},
      {"empty URL", QUrl(), platform::URLErrorBadURL},
      {"unsupported scheme", QUrl(QStringLiteral("ftp://127.0.0.1/file")), platform::URLErrorUnsupportedURL},
      {"missing file", QUrl::fromLocalFile(QDir::tempPath() + "/tavrin-no-such-file.json"),
       platform::URLErrorFileDoesNotExist},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = fetch(c.url);
    // Failures found before any request is sent still complete exactly once.
    EXPECT_EQ(o.calls, 1);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), c.code);
    EXPECT_FALSE(o.error->localizedDescription().isEmpty());
    EXPECT_FALSE(o.data);
    EXPECT_FALSE(o.onMainThread);
  }
}

// A local file goes through the same dataTask call, with the same kind and limits.
TEST(URLSession, FileURLIsReadLikeAnyOther) {
  QTemporaryDir dir;
  QFile file(dir.filePath("Config.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"loadUrl\":\"x\"}");
  file.close();

  const Outcome o = fetch(QUrl::fromLocalFile(file.fileName()));
  EXPECT_FALSE(o.error);
  ASSERT_TRUE(o.data);
  EXPECT_EQ(*o.data, "{\"loadUrl\":\"x\"}");
}

TEST(URLSession, DownloadLandsInATemporaryFileRemovedAfterTheCompletion) {
  testenv::LoopbackHttpServer server;
  // 300 KiB, so the body arrives in more than one read and the whole file comparison means
  // something.
  const QByteArray body(300 * 1024, 'z');
  server.route("/big.bin", body);

  Waiter waiter;
  URLSession::shared()
      .downloadTask(server.baseUrl().resolved(QUrl("big.bin")), kKind, waiter.download())
      ->resume();
  ASSERT_TRUE(waiter.wait());
  const Outcome o = waiter.outcome();
  EXPECT_FALSE(o.error);
  ASSERT_TRUE(o.location);
  EXPECT_TRUE(o.location->isLocalFile());
  EXPECT_EQ(o.fileBody, body);
  EXPECT_FALSE(o.onMainThread);
  // Looked at from the worker thread once the completion has returned.
  QSemaphore checked;
  // Written on the delegate queue and read here after the semaphore.
  std::atomic<bool> stillThere{true};
  URLSession::shared().performOnDelegateQueue([&] {
    stillThere = QFile::exists(o.location->toLocalFile());
    checked.release();
  });
  ASSERT_TRUE(checked.tryAcquire(1, 5000));
  EXPECT_FALSE(stillThere) << "the temporary file outlived its completion";
}

TEST(URLSession, DownloadedFileMovedByTheCompletionStays) {
  testenv::LoopbackHttpServer server;
  server.route("/page", "the page");
  QTemporaryDir dir;
  const QString kept = dir.filePath("kept.json");

  Waiter waiter;
  URLSession::shared()
      .downloadTask(
          server.baseUrl().resolved(QUrl("page")), kKind,
          waiter.download([&](const QUrl& location) { QFile::rename(location.toLocalFile(), kept); }))
      ->resume();
  ASSERT_TRUE(waiter.wait());
  EXPECT_EQ(waiter.outcome().response->statusCode, 200);
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "the page");
}

TEST(URLSession, DownloadIntoAGivenFolderLeavesNothingThereAfterACutTransfer) {
  testenv::LoopbackHttpServer server;
  server.route("/whole.png", QByteArray(64 * 1024, 'w'));
  testenv::LoopbackHttpServer::Response cut;
  cut.body = QByteArray(64 * 1024, 'c');
  cut.abortAfterBytes = 1000;
  server.route("/cut.png", cut);
  QTemporaryDir folder;

  Waiter whole;
  URLSession::shared()
      .downloadTask(server.baseUrl().resolved(QUrl("whole.png")), kKind, folder.path(), whole.download())
      ->resume();
  ASSERT_TRUE(whole.wait());
  ASSERT_TRUE(whole.outcome().location);
  EXPECT_EQ(QFileInfo(whole.outcome().location->toLocalFile()).absolutePath(),
            QDir(folder.path()).absolutePath())
      << "the temporary file is made where the caller will rename it";
  EXPECT_EQ(whole.outcome().fileBody.size(), 64 * 1024);

  Waiter interrupted;
  QStringList leftWhenReported;
  URLSession::shared()
      .downloadTask(server.baseUrl().resolved(QUrl("cut.png")), kKind, folder.path(),
                    [&, record = interrupted.download()](auto location, auto response, auto error) {
                      leftWhenReported = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
                      record(location, response, error);
                    })
      ->resume();
  ASSERT_TRUE(interrupted.wait());
  EXPECT_TRUE(interrupted.outcome().error);
  EXPECT_FALSE(interrupted.outcome().location);
  EXPECT_TRUE(leftWhenReported.isEmpty())
      << "reported with " << leftWhenReported.join(", ").toStdString() << " still there";
  QSemaphore checked;
  QStringList left;
  // A second look once the completion has returned, to catch a file removed late or made again.
  URLSession::shared().performOnDelegateQueue([&] {
    left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    checked.release();
  });
  ASSERT_TRUE(checked.tryAcquire(1, 5000));
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// A finished download carries the name of the app's temporary files, which the clean-up at start
// knows, and the mode a saved file gets, so that renaming it into place gives a readable file.
TEST(URLSession, DownloadedFileHasTheTemporaryNameAndTheUmasksMode) {
  testenv::LoopbackHttpServer server;
  server.route("/design.svg", QByteArray("<svg/>"));
  QTemporaryDir folder;
  const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(platform::AtomicFile::kTemporaryFileName).replace("XXXXXX", "\\w{6}")));
  // The expected mode is 0666 with the mask cleared: 0666 & ~022 = 0644, & ~027 = 0640, & ~077 =
  // 0600.
  for (const auto& [mask, mode] : {std::pair{022, 0644}, {027, 0640}, {077, 0600}}) {
    SCOPED_TRACE(mask);
    // Sets the umask for this pass only, before the download makes its file.
    const testenv::UmaskScope scope{mode_t(mask)};
    QString name;
    int modeSeen = -1;
    Waiter waiter;
    URLSession::shared()
        .downloadTask(server.baseUrl().resolved(QUrl("design.svg")), kKind, folder.path(),
                      waiter.download([&](const QUrl& location) {
                        name = QFileInfo(location.toLocalFile()).fileName();
                        // Read inside the completion, while the temporary file still exists.
                        modeSeen = testenv::fileMode(location.toLocalFile());
                      }))
        ->resume();
    ASSERT_TRUE(waiter.wait());
    EXPECT_TRUE(temporaryName.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(modeSeen, mode) << std::oct << modeSeen;
  }
}

TEST(URLSession, DownloadTransportErrorGivesNoFile) {
  Waiter waiter;
  URLSession::shared()
      .downloadTask(
          QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(testenv::LoopbackHttpServer::closedPort())), kKind,
          waiter.download())
      ->resume();
  ASSERT_TRUE(waiter.wait());
  EXPECT_TRUE(waiter.outcome().error);
  EXPECT_FALSE(waiter.outcome().location);
}

TEST(URLSession, CancelledTaskCompletesOnceWithCancelledError) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response slow;
  slow.body = "late";
  // Three seconds, longer than the 2 s wait below, so a completion within that wait can only come
  // from cancel.
  slow.delayMs = 3000;
  server.route("/slow", slow);

  Waiter running;
  auto task = URLSession::shared().dataTask(server.baseUrl().resolved(QUrl("slow")), kKind, running.data());
  task->resume();
  // Waits for the server to see the request, so cancel hits a request in flight and not one still
  // queued.
  ASSERT_TRUE(testenv::waitUntil([&] { return server.hits("/slow") == 1; })) << "the request is under way";
  task->cancel();
  ASSERT_TRUE(running.wait(2000)) << "cancel did not end the request";
  EXPECT_EQ(running.outcome().error->code(), platform::URLErrorCancelled);

  // Cancelled before it started: completes with the same error and never reaches the server.
  Waiter suspended;
  // Never resumed before cancel; the later resume must neither send a request nor complete a
  // second time.
  auto never =
      URLSession::shared().dataTask(server.baseUrl().resolved(QUrl("never")), kKind, suspended.data());
  never->cancel();
  ASSERT_TRUE(suspended.wait());
  never->resume();
  EXPECT_EQ(suspended.outcome().error->code(), platform::URLErrorCancelled);
  // A request made after it has come and gone: by then a request of its own would have arrived.
  fetch(server.baseUrl().resolved(QUrl("after")));
  EXPECT_EQ(server.hits("/after"), 1);
  EXPECT_EQ(suspended.outcome().calls, 1);
  EXPECT_EQ(server.hits("/never"), 0);
  // The cancelled running task ends as Completed, not as some other state.
  EXPECT_EQ(task->state(), platform::URLSessionTask::State::Completed);
}

TEST(URLSession, BodyBeyondTheLimitOfItsKindEndsTheTaskWithoutData) {
  testenv::LoopbackHttpServer server;
  const QByteArray body(200 * 1024, 'x');
  server.route("/body.bin", body);
  // Claims a length far beyond the limit; nothing of the body need be read to refuse it.
  LoopbackHttpServer::Response claimed;
  // 2 << 30 is 2 GiB, both announced and generated.
  claimed.announcedLength = qint64(2) << 30;
  claimed.generatedBytes = claimed.announcedLength;
  server.route("/claimed.bin", claimed);
  // Says nothing of its length and never ends.
  LoopbackHttpServer::Response endless;
  endless.chunked = true;
  endless.generatedBytes = LoopbackHttpServer::kEndless;
  server.route("/endless.bin", endless);
  QTemporaryDir dir;
  QFile file(dir.filePath("body.bin"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(body);
  file.close();

  struct Case {
    const char* name;
    QUrl url;
    qint64 maximum;
    bool download;
    bool refused;
  };
  const QUrl http = server.baseUrl().resolved(QUrl("body.bin"));
  const QUrl local = QUrl::fromLocalFile(file.fileName());
  const Case cases[] = {
      {"http, exactly the maximum", http, body.size(), false, false},
      {"http, one byte over", http, body.size() - 1, false, true},
      {"http download, far over", http, 1024, true, true},
      {"announced 2 GiB", server.baseUrl().resolved(QUrl("claimed.bin")), body.size(), false, true},
      {"announced 2 GiB, download", server.baseUrl().resolved(QUrl("claimed.bin")), body.size(), true, true},
      {"endless", server.baseUrl().resolved(QUrl("endless.bin")), body.size(), false, true},
      {"endless, download", server.baseUrl().resolved(QUrl("endless.bin")), body.size(), true, true},
      {"file, over", local, 1024, false, true},
      {"file download, over", local, 1024, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scope per case, so each case starts from the defaults plus its own maximum.
    LimitsScope limits(kKind, {c.maximum, 0, 0, 0});
    const Outcome o = run(c.url, c.download);
    EXPECT_EQ(o.calls, 1);
    if (c.refused) {
      ASSERT_TRUE(o.error);
      EXPECT_EQ(o.error->code(), platform::URLErrorDataLengthExceedsMaximum);
      EXPECT_FALSE(o.data);
      EXPECT_FALSE(o.location);
    } else {
      EXPECT_FALSE(o.error);
      ASSERT_TRUE(o.data);
      EXPECT_EQ(o.data->size(), body.size());
    }
  }
  // 16 << 20 is 16 MiB across the four cases on these two routes, each of which would otherwise
  // send 2 GiB or never stop.
  EXPECT_LT(server.bytesSent("/claimed.bin") + server.bytesSent("/endless.bin"), qint64(16) << 20)
      << "the transfers ended near the limit, not when the server stopped";
}

TEST(URLSession, BodyCutBeforeItsAnnouncedLengthIsALostConnection) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response cut;
  cut.body = QByteArray(200 * 1024, 'x');
  // 4096 of 204800 bytes, with the whole length announced.
  cut.abortAfterBytes = 4096;
  server.route("/cut", cut);
  const QUrl url = server.baseUrl().resolved(QUrl("cut"));
  // Repeated: how the cut shows up on the client varies from one transfer to the next.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // i % 2 alternates data tasks and downloads, three of each.
    const Outcome o = run(url, i % 2);
    ASSERT_TRUE(o.error);
    EXPECT_FALSE(o.data);
    EXPECT_FALSE(o.location);
  }
}

// Bodies that arrive whole however they are framed or encoded, and bodies that do not, which must
// never count as finished: a cut chunked body, a gzip stream corrupted or stopping short, a gzip
// bomb. Each goes through a data task and a download.
TEST(URLSession, OnlyAWholeBodyCounts) {
  const QByteArray text = QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>").repeated(2000);
  const QByteArray gzipped = LoopbackHttpServer::gzip(text);
  QByteArray corrupted = gzipped;
  // Flips sixteen bytes in the middle, so the stream breaks partway rather than at its header.
  for (qsizetype i = corrupted.size() / 2; i < corrupted.size() / 2 + 16; ++i)
    corrupted[i] = char(~corrupted[i]);

  struct Case {
    const char* name;
    LoopbackHttpServer::Response response;
    std::optional<QByteArray> whole;  // none: must fail
  };
  const auto answer = [](QByteArray body, bool chunked, QByteArray encoding = {}) {
    LoopbackHttpServer::Response r;
    r.body = std::move(body);
    r.chunked = chunked;
    r.contentEncoding = std::move(encoding);
    return r;
  };
  // Qt itself cannot tell a plain chunked body closed between two chunks from a whole one; its
  // compressed form can be told by the end of its stream.
  LoopbackHttpServer::Response cutChunked = answer(gzipped, true, "gzip");
  // Halfway through the compressed bytes, so the decoder sees a stream with no end.
  cutChunked.abortAfterBytes = gzipped.size() / 2;
  LoopbackHttpServer::Response bomb = answer({}, false, "gzip");
  bomb.chunked = true;
  bomb.gzipGenerated = true;
  // 2 GiB once decoded, far over the 64 MiB limit set below.
  bomb.generatedBytes = qint64(2) << 30;
  LoopbackHttpServer::Response zeros = bomb;
  // 3 MiB plus 5 bytes, 3145733 in all, under the limit, so this generated stream must arrive
  // whole.
  zeros.generatedBytes = (3 << 20) + 5;
  const Case cases[] = {
      {"length announced", answer(text, false), text},
      {"chunked", answer(text, true), text},
      {"gzip", answer(gzipped, false, "gzip"), text},
      {"gzip, chunked", answer(gzipped, true, "gzip"), text},
      {"gzip, made as it goes", zeros, QByteArray(zeros.generatedBytes, '\0')},
      {"gzip, chunked, cut", cutChunked, std::nullopt},
      {"gzip corrupted mid-stream", answer(corrupted, false, "gzip"), std::nullopt},
      {"gzip corrupted, chunked", answer(corrupted, true, "gzip"), std::nullopt},
      {"gzip stopping short", answer(gzipped.left(gzipped.size() / 2), false, "gzip"), std::nullopt},
      {"gzip stopping short, chunked", answer(gzipped.left(gzipped.size() / 2), true, "gzip"), std::nullopt},
      {"gzip bomb", bomb, std::nullopt},
  };
  LoopbackHttpServer server;
  // 64 << 20 is 64 MiB, more than any whole body here and less than the bomb.
  LimitsScope limits(kKind, {qint64(64) << 20, 0, 0, 0});
  for (const Case& c : cases) {
    // The one path is routed again for each case, so each case replaces the previous answer.
    server.route("/design.svg", c.response);
    for (const bool download : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (download ? ", download" : ""));
      const Outcome o = run(server.baseUrl().resolved(QUrl("design.svg")), download);
      EXPECT_EQ(o.calls, 1);
      if (c.whole) {
        EXPECT_FALSE(o.error) << o.error->localizedDescription().toStdString();
        ASSERT_TRUE(o.data);
        EXPECT_TRUE(*o.data == *c.whole) << o.data->size() << " bytes";
      } else {
        ASSERT_TRUE(o.error) << "stored " << (o.data ? o.data->size() : 0) << " bytes as a finished body";
        EXPECT_FALSE(o.data);
        EXPECT_FALSE(o.location);
        // A refused body still comes with the response, since the headers arrived with status 200.
        ASSERT_TRUE(o.response) << "the server did answer";
        EXPECT_EQ(o.response->statusCode, 200);
      }
    }
  }
}

// A full disk, played by a temporary file whose writes fail as on one (a link to /dev/full): the
// download fails with the system's message, whether the body had a length, was chunked or encoded.
TEST(URLSession, DownloadOntoAFullDiskFailsWithTheSystemsMessage) {
  QTemporaryDir folder;
  // Every temporary file the session opens now writes to /dev/full, so each write fails with
  // ENOSPC.
  platform::setTemporaryFileOpenerForTesting(testenv::deviceFileOpener(QStringLiteral("/dev/full")));
  const QByteArray body(100 * 1024, 'p');
  LoopbackHttpServer server;
  LoopbackHttpServer::Response chunked;
  chunked.body = body;
  chunked.chunked = true;
  LoopbackHttpServer::Response gzipped;
  gzipped.body = LoopbackHttpServer::gzip(body);
  gzipped.contentEncoding = "gzip";
  server.route("/length.png", body);
  server.route("/chunked.png", chunked);
  server.route("/gzip.png", gzipped);
  QStringList left;
  for (const char* path : {"length.png", "chunked.png", "gzip.png"}) {
    SCOPED_TRACE(path);
    Waiter waiter;
    URLSession::shared()
        .downloadTask(server.baseUrl().resolved(QUrl(path)), kKind, folder.path(), waiter.download())
        ->resume();
    ASSERT_TRUE(waiter.wait());
    const Outcome o = waiter.outcome();
    ASSERT_TRUE(o.error);
    // The text the system gives for ENOSPC, passed on as the error's description.
    EXPECT_EQ(o.error->localizedDescription(), "No space left on device");
    EXPECT_FALSE(o.location);
  }
  // Restored before the folder check, so the next tests get real files again.
  platform::setTemporaryFileOpenerForTesting({});
  QSemaphore checked;
  URLSession::shared().performOnDelegateQueue([&] {
    // System also lists special files and broken links, such as a link to the device that was left
    // behind.
    left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    checked.release();
  });
  ASSERT_TRUE(checked.tryAcquire(1, 5000));
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// A server that keeps sending, too slowly: lists have a deadline, large files a minimum rate. Both
// are shortened here; a transfer that keeps up with them is unaffected.
TEST(URLSession, TooSlowATransferTimesOut) {
  LoopbackHttpServer server;
  LoopbackHttpServer::Response trickle;
  trickle.body = QByteArray(100, '{');
  // One byte every 50 ms, so the 100-byte body would take about five seconds to send.
  trickle.trickleMs = 50;
  trickle.trickleBytes = 1;
  server.route("/slow.json", trickle);
  server.route("/fast.json", QByteArray(1000, '{'));
  LimitsScope list(TransferKind::List, {4096, 1000, 0, 0});
  LimitsScope design(TransferKind::DesignFile, {4096, 0, 1000, 100});

  // Lists go through the deadline and design files through the rate, each as a data task and as a
  // download.
  for (const TransferKind kind : {TransferKind::List, TransferKind::DesignFile}) {
    for (const bool download : {false, true}) {
      SCOPED_TRACE(std::string(kind == TransferKind::List ? "deadline" : "rate") +
                   (download ? ", download" : ""));
      const Outcome slow = run(server.baseUrl().resolved(QUrl("slow.json")), download, kind);
      ASSERT_TRUE(slow.error);
      EXPECT_EQ(slow.error->code(), platform::URLErrorTimedOut);
      EXPECT_EQ(slow.error->localizedDescription(), "The request timed out.");
      EXPECT_FALSE(slow.data);
      EXPECT_FALSE(slow.location);
      // The fast route sends 1000 bytes at once and must pass under the same shortened limits.
      const Outcome fast = run(server.baseUrl().resolved(QUrl("fast.json")), download, kind);
      EXPECT_FALSE(fast.error);
    }
  }
  // Fewer than 100 bytes across all four slow runs means none of them was read to its end.
  EXPECT_LT(server.bytesSent("/slow.json"), 100) << "the slow transfers were ended before they were done";
}
