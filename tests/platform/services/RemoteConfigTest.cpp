/*
 * Tests drive RemoteConfig against a loopback HTTP server and temporary files: each test sets a
 * source URL, fetches, blocks until the callback arrives, and usually activates before reading
 * values. Fetched values stay hidden until activation publishes them, and a failed fetch leaves
 * the active values intact. The tests also check which server URLs are accepted depending on where
 * the active configuration came from. They cover the minimum fetch interval, throttling after an
 * HTTP 429 answer, and the order in which the setter, the "remoteConfigUrl" user default and the
 * bundled default choose the source.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>

#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/RemoteConfig.h"
#include "tests/support/LoopbackHttpServer.h"

using platform::RemoteConfig;
using Status = platform::RemoteConfigFetchStatus;

namespace {

// The defaults describe a fetch whose callback never ran: status NoFetchYet and no error.
struct FetchResult {
  Status status = Status::NoFetchYet;
  std::optional<platform::Error> error;
  bool onMainThread = true;
};

// Blocks the test thread for up to 15 seconds on the completion callback. The tests expect that
// callback to run off the main thread, so the mutex guards `result` between the writing thread and
// the reader.
FetchResult fetchAndWait(RemoteConfig& config) {
  QSemaphore done;
  QMutex mutex;
  FetchResult result;
  config.fetch([&](Status status, std::optional<platform::Error> error) {
    QMutexLocker lock(&mutex);
    // The thread is checked inside the callback, since the test thread that reads `result` is not
    // the one to judge.
    result = {status, std::move(error), platform::MainQueue::isMainThread()};
    done.release();
  });
  // On timeout a failure is recorded but the test goes on with the default result (NoFetchYet).
  EXPECT_TRUE(done.tryAcquire(1, 15000)) << "fetch did not complete";
  QMutexLocker lock(&mutex);
  return result;
}

// Uses the same wait as fetchAndWait and returns whether activation changed the active values; the
// activation error is ignored.
bool activateAndWait(RemoteConfig& config) {
  QSemaphore done;
  bool changed = false;
  config.activate([&](bool c, std::optional<platform::Error>) {
    changed = c;
    done.release();
  });
  EXPECT_TRUE(done.tryAcquire(1, 15000)) << "activation did not complete";
  return changed;
}

// A client that asks its source on every fetch, as the home screen sets it up.
struct FreshClient {
  RemoteConfig config;
  explicit FreshClient(const QUrl& source) {
    config.setSourceURL(source);
    // An interval of 0 makes every fetch reach the source, so no fetch is served from an earlier
    // one; the MinimumFetchInterval test shows this.
    config.setConfigSettings(platform::RemoteConfigSettings{0});
  }
};

}  // namespace

TEST(RemoteConfig, FetchedValuesBecomeVisibleOnlyAfterActivation) {
  testenv::LoopbackHttpServer server;
  server.route("/config.json", R"({"loadUrl":"https://assets.example/","other":"x"})");
  FreshClient client(server.baseUrl().resolved(QUrl("config.json")));

  const FetchResult fetched = fetchAndWait(client.config);
  EXPECT_EQ(fetched.status, Status::Success);
  // Pins the enum's numeric value as well as its name.
  EXPECT_EQ(int(fetched.status), 1);
  EXPECT_FALSE(fetched.error);
  EXPECT_FALSE(fetched.onMainThread);
  // Before activation the key reads as an empty string, just like a key that is absent.
  EXPECT_EQ(client.config.configValue("loadUrl").stringValue(), "");

  EXPECT_TRUE(activateAndWait(client.config));
  EXPECT_EQ(client.config.configValue("loadUrl").stringValue(), "https://assets.example/");
  EXPECT_TRUE(client.config.configValue("loadUrl").exists());
  EXPECT_EQ(client.config.configValue("absent").stringValue(), "");
  EXPECT_FALSE(client.config.configValue("absent").exists());
  // A second activation with nothing newly fetched returns false.
  EXPECT_FALSE(activateAndWait(client.config)) << "activating the same values again changes nothing";
}

TEST(RemoteConfig, FileSourceIsAccepted) {
  QTemporaryDir dir;
  QFile file(dir.filePath("RemoteConfig.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"loadUrl":"file:///srv/assets/"})");
  file.close();
  FreshClient client(QUrl::fromLocalFile(file.fileName()));

  EXPECT_EQ(fetchAndWait(client.config).status, Status::Success);
  activateAndWait(client.config);
  EXPECT_EQ(client.config.configValue("loadUrl").stringValue(), "file:///srv/assets/");
}

// A server URL in the configuration is accepted as https, as http on this machine, or as a file
// URL only when the configuration itself came from a file: a configuration from the network cannot
// point the app at local files or at a plain-HTTP server elsewhere.
TEST(RemoteConfig, ServerURLsAreAcceptedByTheirSchemeHostAndTheConfigurationsSource) {
  testenv::LoopbackHttpServer server;
  server.route("/config.json", R"({"loadUrl":"https://assets.example/"})");
  QTemporaryDir dir;
  QFile file(dir.filePath("RemoteConfig.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"loadUrl":"file:///srv/assets/"})");
  file.close();
  FreshClient fromNetwork(server.baseUrl().resolved(QUrl("config.json")));
  FreshClient fromFile(QUrl::fromLocalFile(file.fileName()));
  // Has no active configuration, so it must answer like the network-sourced client: no file URLs.
  RemoteConfig neverFetched;
  for (FreshClient* client : {&fromNetwork, &fromFile}) {
    ASSERT_EQ(fetchAndWait(client->config).status, Status::Success);
    activateAndWait(client->config);
  }

  struct Case {
    const char* url;
    bool fromNetwork;
    bool fromFile;
  };
  // The expectations show that the scheme is matched case-insensitively and that any 127.x.x.x
  // address, ::1 and localhost count as this machine. A host that only begins with loopback
  // digits, an empty host, a relative path and the empty string are rejected.
  const Case cases[] = {
      {"https://assets.example/", true, true},
      {"HTTPS://assets.example/cdn/", true, true},
      {"http://127.0.0.1:8080/assets/", true, true},
      {"http://127.8.9.10/", true, true},
      {"http://[::1]:8080/", true, true},
      {"http://localhost:8080/", true, true},
      {"file:///srv/assets/", false, true},
      {"file:///etc/", false, true},
      {"http://192.168.1.20/assets/", false, false},
      {"http://assets.example/", false, false},
      {"http://127.0.0.1.assets.example/", false, false},
      {"ftp://assets.example/", false, false},
      {"https:///no-host/", false, false},
      {"javascript:alert(1)", false, false},
      {"/srv/assets/", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(fromNetwork.config.acceptsServerURL(c.url), c.fromNetwork);
    EXPECT_EQ(fromFile.config.acceptsServerURL(c.url), c.fromFile);
    EXPECT_EQ(neverFetched.acceptsServerURL(c.url), c.fromNetwork) << "nothing active: no file URL";
  }
}

// Strings keep their text. Other JSON values get a compact JSON text and report isText false. Null
// still exists but reads as an empty string with a null jsonValue.
TEST(RemoteConfig, ValuesOfAnyJsonTypeAreKeptWithATextForm) {
  testenv::LoopbackHttpServer server;
  server.route("/config.json", R"({"loadUrl": null, "minVersion": 2, "ratio": 0.25, "big": 9007199254740993,
                                    "beta": true, "list": [1, "a"], "nested": {"k": false}, "name": "x"})");
  FreshClient client(server.baseUrl().resolved(QUrl("config.json")));
  const FetchResult fetched = fetchAndWait(client.config);
  ASSERT_EQ(fetched.status, Status::Success)
      << (fetched.error ? fetched.error->localizedDescription().toStdString() : std::string());
  activateAndWait(client.config);

  struct Case {
    const char* key;
    const char* text;
    bool isText;
  };
  const Case cases[] = {
      {"name", "x", true},
      {"minVersion", "2", false},
      {"ratio", "0.25", false},
      {"big", "9007199254740993", false},
      {"beta", "true", false},
      {"list", R"([1,"a"])", false},
      {"nested", R"({"k":false})", false},
      {"loadUrl", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const platform::RemoteConfigValue value = client.config.configValue(c.key);
    EXPECT_TRUE(value.exists());
    EXPECT_EQ(value.stringValue(), c.text);
    EXPECT_EQ(value.isText(), c.isText);
  }
  // Null keeps its JSON type even though its text is empty.
  EXPECT_TRUE(client.config.configValue("loadUrl").jsonValue().isNull());
  // An absent key is not text.
  EXPECT_FALSE(client.config.configValue("absent").isText());
}

TEST(RemoteConfig, BadSourcesFailWithAnErrorAndKeepTheActiveValues) {
  testenv::LoopbackHttpServer server;
  server.route("/good.json", R"({"loadUrl":"https://kept/"})");
  server.route("/text.json", "loadUrl=https://x/");
  server.route("/array.json", R"(["loadUrl"])");
  // Listening on port 0 gets a free port; closing right away leaves a port with nothing listening,
  // for the unreachable-host case.
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 closedPort = closed.serverPort();
  closed.close();

  FreshClient client(server.baseUrl().resolved(QUrl("good.json")));
  // A good fetch and activation first, so each failure below can be checked against kept values.
  ASSERT_EQ(fetchAndWait(client.config).status, Status::Success);
  activateAndWait(client.config);

  const QUrl base = server.baseUrl();
  const std::pair<const char*, QUrl> cases[] = {
      {"not JSON", base.resolved(QUrl("text.json"))},
      {"not an object", base.resolved(QUrl("array.json"))},
      {"error page", base.resolved(QUrl("missing.json"))},
      {"unreachable host", QUrl(QStringLiteral("http://127.0.0.1:%1/c.json").arg(closedPort))},
      {"plain http off the loopback address", QUrl("http://example.com/c.json")},
      {"other scheme", QUrl("ftp://127.0.0.1/c.json")},
      {"not a URL", QUrl("not a url")},
  };
  // Every bad source must yield Failure with a non-empty error delivered off the main thread and
  // update lastFetchStatus. Activating afterwards must leave loadUrl at the earlier value.
  for (const auto& [name, url] : cases) {
    SCOPED_TRACE(name);
    client.config.setSourceURL(url);
    const FetchResult result = fetchAndWait(client.config);
    EXPECT_EQ(result.status, Status::Failure);
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.error->localizedDescription().isEmpty());
    EXPECT_FALSE(result.onMainThread);
    EXPECT_EQ(client.config.lastFetchStatus(), Status::Failure);
    activateAndWait(client.config);
    EXPECT_EQ(client.config.configValue("loadUrl").stringValue(), "https://kept/");
  }
}

TEST(RemoteConfig, MinimumFetchIntervalReusesTheLastFetch) {
  testenv::LoopbackHttpServer server;
  server.route("/config.json", R"({"loadUrl":"https://a/"})");
  RemoteConfig config;
  config.setSourceURL(server.baseUrl().resolved(QUrl("config.json")));

  // With a 3600-second interval the second fetch reuses the first one's result: one server hit.
  config.setConfigSettings(platform::RemoteConfigSettings{3600});
  EXPECT_EQ(fetchAndWait(config).status, Status::Success);
  EXPECT_EQ(fetchAndWait(config).status, Status::Success);
  EXPECT_EQ(server.hits("/config.json"), 1);

  // With interval 0 both fetches go to the server: 1 + 2 = 3 hits.
  config.setConfigSettings(platform::RemoteConfigSettings{0});
  EXPECT_EQ(fetchAndWait(config).status, Status::Success);
  EXPECT_EQ(fetchAndWait(config).status, Status::Success);
  EXPECT_EQ(server.hits("/config.json"), 3);
}

// A 429 answer yields Throttled with an error. The second fetch is also Throttled without reaching
// the server, even though FreshClient sets the interval to 0: hits stay at 1.
TEST(RemoteConfig, SourceAskingForFewerFetchesThrottlesTheNextOnes) {
  testenv::LoopbackHttpServer server;
  server.route("/config.json", "slow down", 429);
  FreshClient client(server.baseUrl().resolved(QUrl("config.json")));

  const FetchResult first = fetchAndWait(client.config);
  EXPECT_EQ(first.status, Status::Throttled);
  EXPECT_TRUE(first.error);
  const FetchResult second = fetchAndWait(client.config);
  EXPECT_EQ(second.status, Status::Throttled);
  EXPECT_TRUE(second.error);
  EXPECT_EQ(server.hits("/config.json"), 1);
}

TEST(RemoteConfig, SourceComesFromTheSetterThenTheSettingThenTheSampleAssets) {
  RemoteConfig config;
  EXPECT_EQ(config.sourceURL(), RemoteConfig::defaultSourceURL());
  EXPECT_TRUE(RemoteConfig::defaultSourceURL().isLocalFile());
  EXPECT_TRUE(RemoteConfig::defaultSourceURL().toLocalFile().endsWith("/assets/RemoteConfig.json"));

  // Writes to the shared standard UserDefaults; the key is removed at the end so later tests see
  // the default again.
  platform::UserDefaults::standard().setString("remoteConfigUrl", "https://config.example/app.json");
  EXPECT_EQ(config.sourceURL(), QUrl("https://config.example/app.json"));

  config.setSourceURL(QUrl("http://127.0.0.1:9/c.json"));
  EXPECT_EQ(config.sourceURL(), QUrl("http://127.0.0.1:9/c.json"));

  // An empty URL clears the setter's override, so the lookup falls back to the setting and then to
  // the default.
  config.setSourceURL(QUrl());
  platform::UserDefaults::standard().removeObject("remoteConfigUrl");
  EXPECT_EQ(config.sourceURL(), RemoteConfig::defaultSourceURL());
}
