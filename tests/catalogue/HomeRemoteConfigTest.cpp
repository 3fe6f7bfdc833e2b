/*
 * Tests the home screen's start-up fetch of the remote configuration from file, loopback HTTP and
 * failing sources. On success, "loadUrl" becomes the asset base URL before the catalogue download
 * is asked for, "Config fetched!" is logged and the thumbnails load. On failure two lines are
 * logged, the No Internet alert is shown, and both the base URL and the download stay untouched.
 * Each HomeHarness resets the base URL and points the shared RemoteConfig at its source, so a case
 * does not see the results of the one before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

using namespace cataloguetest;

TEST(HomeRemoteConfig, FetchedConfigurationSetsTheBaseURLAndLoadsThumbnails) {
  ThumbnailTree tree;
  testenv::LoopbackHttpServer server;
  // The same tree is served over HTTP under /assets/, and /config.json names that served copy, so
  // both sources lead to identical thumbnails.
  server.serveFolder(QStringLiteral("/assets/"), tree.path());
  const QString loopbackBase = server.baseUrl().toString() + QStringLiteral("assets/");
  server.route(QStringLiteral("/config.json"),
               QStringLiteral("{\"loadUrl\": \"%1\"}").arg(loopbackBase).toUtf8());

  struct Source {
    const char* name;
    QUrl url;
    QString expectedBase;
  };
  // Each expected base ends with '/', so relative asset paths can be added to it directly.
  const Source sources[] = {
      {"file", QUrl::fromLocalFile(tree.configPath()), tree.baseURL()},
      {"loopback", server.baseUrl().resolved(QUrl(QStringLiteral("config.json"))), loopbackBase},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    HomeHarness harness(source.url);
    // Checked straight after construction, before the fetch has finished.
    EXPECT_FALSE(assetBaseURL().has_value()) << "the base URL waits for the configuration";
    ASSERT_TRUE(waitUntil([&] { return harness.home->downloads == 1; }));
    // ObservedHomeVC records the base URL inside the download request, which proves the base URL
    // was written first.
    EXPECT_EQ(harness.home->baseURLAtDownload, source.expectedBase)
        << "the base URL is written before the catalogue download is asked for";
    EXPECT_EQ(assetBaseURL(), source.expectedBase);
    EXPECT_EQ(harness.console.lines(), QStringList{QStringLiteral("Config fetched!")});
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
    EXPECT_EQ(platform::AlertController::presentedAlert(), nullptr);

    // The bundled list stays (this home screen downloads nothing), and its Logos rows load their
    // thumbnails from the configured tree once the base URL is known.
    const QList<VerticalCVCell*> rows = visibleRows(harness.home);
    // The bundled list shows three Logos rows: Badges with 5 designs, Script with 4 and Floral
    // with 4.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->HorizontalCV->numberOfItems(0), 5);
    for (VerticalCVCell* row : rows) {
      int shown = 0;
      // The shown > 1 condition keeps a row with no visible thumbnails from passing.
      EXPECT_TRUE(waitUntil([&] { return loadedThumbnails(row, &shown) == shown && shown > 1; }))
          << "every visible thumbnail loads from the configured tree";
    }
  }
}

TEST(HomeRemoteConfig, FailedFetchShowsTheNoInternetAlertAndLeavesTheBaseURLUnset) {
  testenv::LoopbackHttpServer server;
  // The three failures are an HTTP 500, a body that is not JSON, and a file that does not exist.
  server.route(QStringLiteral("/broken.json"), QByteArray("oops"), 500);
  server.route(QStringLiteral("/notjson.json"), QByteArray("<html>"));
  const QUrl sources[] = {
      server.baseUrl().resolved(QUrl(QStringLiteral("broken.json"))),
      server.baseUrl().resolved(QUrl(QStringLiteral("notjson.json"))),
      QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("no-such-folder/RemoteConfig.json"))),
  };
  for (const QUrl& source : sources) {
    SCOPED_TRACE(source.toString().toStdString());
    HomeHarness harness(source);
    ASSERT_TRUE(waitUntil([] { return platform::AlertController::presentedAlert() != nullptr; }));
    platform::AlertController* alert = platform::AlertController::presentedAlert();
    EXPECT_EQ(alert->alertTitle(), "No Internet");
    EXPECT_EQ(alert->message(), "No Internet Connection Available.");
    ASSERT_EQ(alert->actions().size(), 1);
    EXPECT_EQ(alert->actions()[0].title(), "OK");
    EXPECT_EQ(alert->actions()[0].style(), platform::AlertAction::Style::Default);
    EXPECT_EQ(alert->presentingViewController(), harness.home.data());

    const QStringList lines = harness.console.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Config not fetched");
    EXPECT_TRUE(lines[1].startsWith("Error: ")) << lines[1].toStdString();
    EXPECT_GT(lines[1].size(), QStringLiteral("Error: ").size());
    // The second line must carry the client's own error text, not the fallback used when no error
    // is given.
    EXPECT_NE(lines[1], "Error: No error available.") << "the client's error is described";

    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
    // Lets any late step of the fetch run before the test checks that the base URL and the
    // download stay untouched.
    testenv::drainEvents();
    EXPECT_FALSE(assetBaseURL().has_value());
    EXPECT_EQ(harness.home->downloads, 0);

    // Without a base URL a design tap opens nothing.
    visibleRows(harness.home).first()->HorizontalCV->tapItem(platform::IndexPath::forItem(0));
    testenv::drainEvents();
    // The tap pushes nothing, so the home screen stays on top.
    EXPECT_EQ(harness.navigation->topViewController(), harness.home.data());

    // The alert is dismissed before the next case, so the next case's wait only succeeds on its
    // own alert.
    alert->triggerAction(QStringLiteral("OK"));
    EXPECT_TRUE(waitUntil([] { return platform::AlertController::presentedAlert() == nullptr; }));
  }
}

TEST(HomeRemoteConfig, FailureWithoutAnErrorSaysSo) {
  // A failing fetch gives a started screen; its alert is then cleared, along with the console.
  HomeHarness harness(QUrl(QStringLiteral("file:///no-such-folder/RemoteConfig.json")));
  ASSERT_TRUE(waitUntil([] { return platform::AlertController::presentedAlert() != nullptr; }));
  platform::AlertController::presentedAlert()->triggerAction(QStringLiteral("OK"));
  ASSERT_TRUE(waitUntil([] { return platform::AlertController::presentedAlert() == nullptr; }));
  harness.console.clear();

  // Calls the completion directly with Throttled status and no error, so the second line falls
  // back to "No error available."
  HomeVC::remoteConfigFetched(QPointer<HomeVC>(harness.home.data()),
                              platform::RemoteConfigFetchStatus::Throttled, std::nullopt);
  EXPECT_EQ(harness.console.lines(), (QStringList{QStringLiteral("Config not fetched"),
                                                  QStringLiteral("Error: No error available.")}));
  EXPECT_TRUE(waitUntil([] { return platform::AlertController::presentedAlert() != nullptr; }));
  platform::AlertController::presentedAlert()->triggerAction(QStringLiteral("OK"));
  waitUntil([] { return platform::AlertController::presentedAlert() == nullptr; });
}

TEST(HomeRemoteConfig, ScreenClosedBeforeTheMainQueueStepDoesNothing) {
  ThumbnailTree tree;
  struct Case {
    const char* name;
    QUrl source;
    bool fetches;
  };
  const Case cases[] = {
      {"success", QUrl::fromLocalFile(tree.configPath()), true},
      {"failure", QUrl::fromLocalFile(tree.path() + QStringLiteral("/missing.json")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetAssetBaseURL();
    platform::RemoteConfig::shared().setSourceURL(c.source);
    platform::Console::Capture console;
    auto* home = new ObservedHomeVC;
    QPointer<ObservedHomeVC> weak(home);
    // Loading the view starts the fetch; deleting the screen at once means the completion finds
    // its QPointer null.
    home->view();  // starts the fetch
    delete home;

    const QString last = c.fetches ? QStringLiteral("Config fetched!") : QStringLiteral("Config not fetched");
    ASSERT_TRUE(waitUntil([&] { return console.contains(last); }))
        << "the fetch completes without its screen";
    if (c.fetches) {
      ASSERT_TRUE(waitUntil([] { return assetBaseURL().has_value(); }))
          << "the base URL is written even with the screen gone";
      EXPECT_EQ(assetBaseURL(), tree.baseURL());
    }
    // A second drain also runs any work queued during the first one before the checks.
    testenv::drainEvents();
    testenv::drainEvents();
    EXPECT_EQ(platform::AlertController::presentedAlert(), nullptr);
    EXPECT_EQ(assetBaseURL().has_value(), c.fetches);
  }
}

TEST(HomeRemoteConfig, LoadUrlMissingNotTextOrNamingAServerNotReadFromSetsAnEmptyBaseURL) {
  testenv::LoopbackHttpServer server;
  struct Case {
    const char* name;
    QByteArray config;
  };
  const Case cases[] = {
      {"no loadUrl", R"({"other": "value"})"},
      {"null loadUrl beside a number", R"({"loadUrl": null, "minVersion": 2})"},
      {"numeric loadUrl", R"({"loadUrl": 7})"},
      {"object loadUrl", R"({"loadUrl": {"url": "http://127.0.0.1/"}})"},
      {"this machine's files from a served configuration", R"({"loadUrl": "file:///etc/"})"},
      {"plain HTTP on another network", R"({"loadUrl": "http://192.168.1.20/assets/"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Routing /config.json again replaces the previous case's body on the same server.
    server.route(QStringLiteral("/config.json"), c.config);
    HomeHarness harness(server.baseUrl().resolved(QUrl(QStringLiteral("config.json"))));
    ASSERT_TRUE(waitUntil([&] { return harness.home->downloads == 1; }));
    // Every case counts as a successful fetch, and the base URL becomes an empty string rather
    // than staying unset.
    EXPECT_EQ(assetBaseURL(), QString()) << "set, but empty";
    EXPECT_EQ(harness.console.lines(), QStringList{QStringLiteral("Config fetched!")});
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
    testenv::drainEvents();
    EXPECT_EQ(platform::AlertController::presentedAlert(), nullptr);
    EXPECT_EQ(loadedThumbnails(visibleRows(harness.home).first()), 0) << "bare relative paths load nothing";
  }
}
