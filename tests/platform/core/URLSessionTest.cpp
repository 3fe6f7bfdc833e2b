#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "platform/core/MainQueue.h"
#include "platform/core/URLSession.h"
#include "tests/support/LoopbackHttpServer.h"

using platform::URLSession;

namespace {

// What one task's completion saw, collected on the worker thread.
struct Outcome {
  std::optional<QByteArray> data;
  std::optional<QUrl> location;
  QByteArray fileBody;  // what the temporary file held while the completion ran
  std::optional<platform::URLResponse> response;
  std::optional<platform::Error> error;
  bool onMainThread = true;
  bool onDelegateQueue = false;
  int calls = 0;
};

class Waiter {
 public:
  platform::DataTaskCompletion data() {
    return [this](auto data, auto response, auto error) {
      record([&](Outcome& o) {
        o.data = std::move(data);
        o.response = std::move(response);
        o.error = std::move(error);
      });
    };
  }
  platform::DownloadTaskCompletion download(std::function<void(const QUrl&)> inside = {}) {
    return [this, inside](auto location, auto response, auto error) {
      record([&](Outcome& o) {
        o.location = location;
        if (location) {
          QFile file(location->toLocalFile());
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
  Outcome outcome() const {
    QMutexLocker lock(&mutex_);
    return outcome_;
  }

 private:
  template <class F>
  void record(F fill) {
    {
      QMutexLocker lock(&mutex_);
      fill(outcome_);
      outcome_.onMainThread = platform::MainQueue::isMainThread();
      outcome_.onDelegateQueue = URLSession::shared().isDelegateQueueThread();
      outcome_.calls += 1;
    }
    done_.release();
  }
  mutable QMutex mutex_;
  Outcome outcome_;
  QSemaphore done_;
};

Outcome fetch(const QUrl& url) {
  Waiter waiter;
  URLSession::shared().dataTask(url, waiter.data())->resume();
  EXPECT_TRUE(waiter.wait()) << "no completion for " << url.toString().toStdString();
  return waiter.outcome();
}


}  // namespace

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
  EXPECT_EQ(o.response->mimeType, "application/json");
  EXPECT_FALSE(o.onMainThread);
  EXPECT_TRUE(o.onDelegateQueue);
}

TEST(URLSession, ErrorStatusIsAnAnswerWhoseBodyArrivesAsData) {
  testenv::LoopbackHttpServer server;
  server.route("/bad", "bad request page", 400);
  server.route("/broken", "server error page", 500);
  struct Case {
    const char* path;
    int status;
    QByteArray body;
  };
  for (const Case& c : {Case{"missing.json", 404, "<html><body><h1>404 Not Found</h1></body></html>"},
                        Case{"bad", 400, "bad request page"}, Case{"broken", 500, "server error page"}}) {
    SCOPED_TRACE(c.path);
    const Outcome o = fetch(server.baseUrl().resolved(QUrl(c.path)));
    EXPECT_FALSE(o.error) << o.error->localizedDescription().toStdString();
    ASSERT_TRUE(o.data);
    EXPECT_EQ(*o.data, c.body);
    ASSERT_TRUE(o.response);
    EXPECT_EQ(o.response->statusCode, c.status);
  }
}

TEST(URLSession, RedirectIsFollowed) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response moved;
  moved.status = 302;
  moved.location = server.baseUrl().resolved(QUrl("new.json")).toEncoded();
  server.route("/old.json", moved);
  server.route("/new.json", "moved here");

  const Outcome o = fetch(server.baseUrl().resolved(QUrl("old.json")));
  ASSERT_TRUE(o.data);
  EXPECT_EQ(*o.data, "moved here");
  EXPECT_EQ(o.response->url.path(), "/new.json");
  EXPECT_EQ(server.hits("/new.json"), 1);
}

TEST(URLSession, TransportFailuresAreErrorsWithoutData) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response cut;
  cut.body = QByteArray(4000, 'x');
  cut.abortAfterBytes = 100;
  server.route("/cut", cut);

  struct Case {
    const char* name;
    QUrl url;
    int code;
  };
  const Case cases[] = {
      {"connection refused", QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(testenv::LoopbackHttpServer::closedPort())),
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
    EXPECT_EQ(o.calls, 1);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code(), c.code);
    EXPECT_FALSE(o.error->localizedDescription().isEmpty());
    EXPECT_FALSE(o.data);
    EXPECT_FALSE(o.onMainThread);
  }
}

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
  const QByteArray body(300 * 1024, 'z');
  server.route("/big.bin", body);

  Waiter waiter;
  URLSession::shared().downloadTask(server.baseUrl().resolved(QUrl("big.bin")), waiter.download())->resume();
  ASSERT_TRUE(waiter.wait());
  const Outcome o = waiter.outcome();
  EXPECT_FALSE(o.error);
  ASSERT_TRUE(o.location);
  EXPECT_TRUE(o.location->isLocalFile());
  EXPECT_EQ(o.fileBody, body);
  EXPECT_FALSE(o.onMainThread);
  // Looked at from the worker thread once the completion has returned.
  QSemaphore checked;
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
  server.route("/page", "not found page", 404);
  QTemporaryDir dir;
  const QString kept = dir.filePath("kept.json");

  Waiter waiter;
  URLSession::shared()
      .downloadTask(server.baseUrl().resolved(QUrl("page")), waiter.download([&](const QUrl& location) {
        QFile::rename(location.toLocalFile(), kept);
      }))
      ->resume();
  ASSERT_TRUE(waiter.wait());
  EXPECT_EQ(waiter.outcome().response->statusCode, 404);
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "not found page");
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
      .downloadTask(server.baseUrl().resolved(QUrl("whole.png")), folder.path(), whole.download())
      ->resume();
  ASSERT_TRUE(whole.wait());
  ASSERT_TRUE(whole.outcome().location);
  EXPECT_EQ(QFileInfo(whole.outcome().location->toLocalFile()).absolutePath(), QDir(folder.path()).absolutePath())
      << "the temporary file is made where the caller will rename it";
  EXPECT_EQ(whole.outcome().fileBody.size(), 64 * 1024);

  Waiter interrupted;
  URLSession::shared()
      .downloadTask(server.baseUrl().resolved(QUrl("cut.png")), folder.path(), interrupted.download())
      ->resume();
  ASSERT_TRUE(interrupted.wait());
  EXPECT_TRUE(interrupted.outcome().error);
  EXPECT_FALSE(interrupted.outcome().location);
  QSemaphore checked;
  QStringList left;
  URLSession::shared().performOnDelegateQueue([&] {
    left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    checked.release();
  });
  ASSERT_TRUE(checked.tryAcquire(1, 5000));
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

TEST(URLSession, DownloadTransportErrorGivesNoFile) {
  Waiter waiter;
  URLSession::shared()
      .downloadTask(QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(testenv::LoopbackHttpServer::closedPort())), waiter.download())
      ->resume();
  ASSERT_TRUE(waiter.wait());
  EXPECT_TRUE(waiter.outcome().error);
  EXPECT_FALSE(waiter.outcome().location);
}

TEST(URLSession, CancelledTaskCompletesOnceWithCancelledError) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response slow;
  slow.body = "late";
  slow.delayMs = 3000;
  server.route("/slow", slow);

  Waiter running;
  auto task = URLSession::shared().dataTask(server.baseUrl().resolved(QUrl("slow")), running.data());
  task->resume();
  QThread::msleep(100);
  task->cancel();
  ASSERT_TRUE(running.wait(2000)) << "cancel did not end the request";
  EXPECT_EQ(running.outcome().error->code(), platform::URLErrorCancelled);

  // Cancelled before it started: completes with the same error and never reaches the server.
  Waiter suspended;
  auto never = URLSession::shared().dataTask(server.baseUrl().resolved(QUrl("never")), suspended.data());
  never->cancel();
  ASSERT_TRUE(suspended.wait());
  never->resume();
  EXPECT_EQ(suspended.outcome().error->code(), platform::URLErrorCancelled);
  QThread::msleep(200);
  EXPECT_EQ(suspended.outcome().calls, 1);
  EXPECT_EQ(server.hits("/never"), 0);
  EXPECT_EQ(task->state(), platform::URLSessionTask::State::Completed);
}

TEST(URLSession, BodyBeyondTheMaximumEndsTheTaskWithoutData) {
  testenv::LoopbackHttpServer server;
  const QByteArray body(200 * 1024, 'x');
  server.route("/body.bin", body);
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
      {"file, over", local, 1024, false, true},
      {"file download, over", local, 1024, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Waiter waiter;
    auto task = c.download ? URLSession::shared().downloadTask(c.url, waiter.download())
                           : URLSession::shared().dataTask(c.url, waiter.data());
    task->setMaximumContentLength(c.maximum);
    task->resume();
    ASSERT_TRUE(waiter.wait());
    const Outcome o = waiter.outcome();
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
}

TEST(URLSession, BodyCutBeforeItsAnnouncedLengthIsALostConnection) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response cut;
  cut.body = QByteArray(200 * 1024, 'x');
  cut.abortAfterBytes = 4096;
  server.route("/cut", cut);
  const QUrl url = server.baseUrl().resolved(QUrl("cut"));
  // Repeated: how the cut shows up on the client varies from one transfer to the next.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Waiter waiter;
    auto task = i % 2 ? URLSession::shared().downloadTask(url, waiter.download())
                      : URLSession::shared().dataTask(url, waiter.data());
    task->resume();
    ASSERT_TRUE(waiter.wait());
    const Outcome o = waiter.outcome();
    ASSERT_TRUE(o.error);
    EXPECT_FALSE(o.data);
    EXPECT_FALSE(o.location);
  }
}
