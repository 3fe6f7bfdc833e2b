// The journey over TLS, as every deployment serves it: nginx with a certificate from an authority
// made for the test, which the test process trusts (the app is given nothing). The start (remote
// configuration, catalogue, thumbnails) and a design save go over it, lists and drawings
// compressed; a server whose certificate signs itself, or names another host, is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "catalogue/PopupVC.h"
#include "common/AssetBaseURL.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/URLSession.h"
#include "platform/ui/ActivityViewController.h"
#include "tests/journey/JourneyScreens.h"
#include "tests/journey/TestAuthority.h"

namespace journey {
namespace {

const QString kCutFiles = QStringLiteral("TemplatesForAllAssets/Templates/Cut+Files/");

// Names `loadUrl` as the asset server in the remote configuration `app` serves.
bool pointConfigurationAt(RunningApp& app, const QUrl& loadUrl) {
  QFile file(app.server().extraFolder() + QStringLiteral("/RemoteConfig.json"));
  return file.open(QIODevice::WriteOnly) &&
         file.write(QJsonDocument(QJsonObject{{QStringLiteral("loadUrl"), loadUrl.toString()}}).toJson()) > 0;
}

}  // namespace

// A list reloaded while the first connection's handshake is still going cancels most of the
// thumbnails its cells had asked for; the ones still wanted are sent and answered all the same.
TEST(JourneyTls, CancellingSomeRequestsLeavesTheOthersToComplete) {
  TestAuthority authority;
  const std::optional<TestAuthority::Certificate> certificate =
      authority.issue(QStringLiteral("asset-server"), QStringLiteral("IP:127.0.0.1"));
  ASSERT_TRUE(certificate) << qPrintable(authority.error());
  const TestAuthority::Trust trust(authority);
  NginxServer server{QStringLiteral(TAVRIN_ASSETS_DIR)};
  server.setTls(certificate->certificate, certificate->key);
  QString error;
  ASSERT_TRUE(server.start(&error)) << qPrintable(error);

  std::atomic<int> answered{0}, refused{0};
  std::vector<std::shared_ptr<platform::URLSessionTask>> kept, cancelled;
  platform::URLSession session;  // goes first: no completion runs after the counters have gone
  const QStringList rows = {QStringLiteral("Badges"), QStringLiteral("Script"), QStringLiteral("Floral")};
  for (const QString& row : rows) {
    for (int item = 1; item <= 3; ++item) {
      const QString path =
          QStringLiteral("TemplatesForAllAssets/Templates/Logos/%1/Thumbnails/%2.png").arg(row).arg(item);
      auto task =
          session.dataTask(server.baseUrl().resolved(QUrl(path)), platform::TransferKind::Thumbnail,
                           [&](std::optional<QByteArray> data, auto, std::optional<platform::Error> e) {
                             if (data && !data->isEmpty() && !e) ++answered;
                             if (e && e->code() == platform::URLErrorCancelled) ++refused;
                           });
      (item == 1 ? kept : cancelled).push_back(task);
      task->resume();
    }
  }
  for (const auto& task : cancelled) task->cancel();

  EXPECT_TRUE(waitFor([&] { return answered == int(kept.size()) && refused == int(cancelled.size()); }))
      << answered << " of " << kept.size() << " answered, " << refused << " of " << cancelled.size()
      << " cancelled";
}

TEST(JourneyTls, StartAndADesignSaveGoOverTls) {
  TestAuthority authority;
  const std::optional<TestAuthority::Certificate> certificate =
      authority.issue(QStringLiteral("asset-server"), QStringLiteral("IP:127.0.0.1,DNS:localhost"));
  ASSERT_TRUE(certificate) << qPrintable(authority.error());
  const TestAuthority::Trust trust(authority);
  // Compressed as static hosts serve lists and drawings: chunked, decoded by the app.
  RunningApp app(QStringLiteral("gzip on; gzip_min_length 1; gzip_types application/json image/svg+xml;"));
  app.server().setTls(certificate->certificate, certificate->key);
  ASSERT_TRUE(app.startServer());
  ASSERT_EQ(app.server().baseUrl().scheme(), QStringLiteral("https"));
  ASSERT_TRUE(app.launch());
  HomeVC* home = app.home();

  ASSERT_TRUE(waitFor([&] { return listsCategory(home->parentCategores, "Tumbler Wrap", "Pumpkin Spice"); }))
      << "the downloaded catalogue did not replace the bundled one";
  EXPECT_EQ(assetBaseURL(), app.server().baseUrl().toString());
  EXPECT_EQ(app.server().requests(QStringLiteral("/journey/RemoteConfig.json"), 1), 1);
  const QByteArray catalogue = fileBytes(servedFile("TemplatesForAllAssets/CategoriesV2.json"));
  EXPECT_EQ(fileBytes(platform::DocumentsFolder::path().value() + "/CategoriesV2.json"), catalogue);
  EXPECT_EQ(app.server().requests(QStringLiteral("/TemplatesForAllAssets/CategoriesV2.json"), 1), 1);
  for (const AccessLogEntry& entry : app.server().accessLog())
    if (entry.path == QStringLiteral("/TemplatesForAllAssets/CategoriesV2.json"))
      EXPECT_LT(entry.bodyBytesSent, catalogue.size()) << "sent compressed";
  ASSERT_TRUE(waitFor([&] { return thumbnailsShown(home->VerticalCV); }));
  ASSERT_TRUE(waitFor([&] { return noOverlay(app.window()); }));
  screenshot(app.window(), 95, QStringLiteral("tls-home"));

  chooseParent(home, QStringLiteral("Cut Files"));
  if (HasFatalFailure()) return;
  const QString category = QString::fromStdString(firstRow(home)->subCategory->catName);
  const QString remote = kCutFiles + QString(category).replace(' ', '+') + QStringLiteral("/SVGs/1.svg");
  const QString local =
      platform::DocumentsFolder::path().value() + QStringLiteral("/Cut Files/") + category + "/SVGs/1.svg";
  clickItem(firstRow(home)->HorizontalCV, 0);
  auto* popup = waitForPresented<PopupVC>(home);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(waitFor([&] { return !popup->thumbnailImage->image().isNull(); }));
  click(popup->savebtn);
  auto* sheet = waitForPresented<platform::ActivityViewController>(home);
  ASSERT_NE(sheet, nullptr) << "the save did not end in the share sheet";
  EXPECT_TRUE(app.console().contains(QStringLiteral("File downloaded and saved locally: ") + local));
  EXPECT_EQ(fileBytes(local), fileBytes(servedFile(remote)));
  EXPECT_FALSE(fileBytes(local).isEmpty());
  EXPECT_EQ(app.server().requests(RunningApp::assetPath(remote), 1), 1);
  click(sheet->sheet()->cancelButton());
  ASSERT_TRUE(waitUntilNothingPresented(home));
}

// The configuration comes from a server the app trusts and names one it must not: the catalogue
// falls back to the bundled list, a design save fails with its console line, nothing is stored,
// and no request gets past the handshake.
TEST(JourneyTls, ServerWhoseCertificateIsNotTrustedIsRefused) {
  TestAuthority authority;
  const std::optional<TestAuthority::Certificate> trusted =
      authority.issue(QStringLiteral("config-server"), QStringLiteral("IP:127.0.0.1"));
  const std::optional<TestAuthority::Certificate> otherName =
      authority.issue(QStringLiteral("other-host"), QStringLiteral("DNS:other.example"));
  const std::optional<TestAuthority::Certificate> selfSigned =
      authority.selfSigned(QStringLiteral("self-signed"));
  ASSERT_TRUE(trusted && otherName && selfSigned) << qPrintable(authority.error());
  const TestAuthority::Trust trust(authority);

  for (const auto& [what, certificate] :
       {std::pair{"self-signed", *selfSigned}, std::pair{"for another name", *otherName}}) {
    SCOPED_TRACE(what);
    NginxServer untrusted{QStringLiteral(TAVRIN_ASSETS_DIR)};
    untrusted.setTls(certificate.certificate, certificate.key);
    QString error;
    ASSERT_TRUE(untrusted.start(&error)) << qPrintable(error);
    RunningApp app;
    app.server().setTls(trusted->certificate, trusted->key);
    ASSERT_TRUE(app.startServer());
    ASSERT_TRUE(pointConfigurationAt(app, untrusted.baseUrl()));
    ASSERT_TRUE(app.launch());
    HomeVC* home = app.home();
    ASSERT_TRUE(waitFor([&] {
      return linesStartingWith(app.console(), QStringLiteral("Download failed: ")) == 1;
    })) << "the catalogue download was not refused";
    EXPECT_EQ(assetBaseURL(), untrusted.baseUrl().toString());
    EXPECT_FALSE(listsCategory(home->parentCategores, "Tumbler Wrap", "Pumpkin Spice"))
        << "the bundled list stays";
    ASSERT_TRUE(waitFor([&] { return noOverlay(app.window()); }));

    chooseParent(home, QStringLiteral("Cut Files"));
    if (HasFatalFailure()) return;
    clickItem(firstRow(home)->HorizontalCV, 0);
    auto* popup = waitForPresented<PopupVC>(home);
    ASSERT_NE(popup, nullptr);
    click(popup->savebtn);
    ASSERT_TRUE(waitFor([&] {
      return linesStartingWith(app.console(), QStringLiteral("Error downloading file: ")) == 1;
    })) << "the design save was not refused";
    EXPECT_EQ(linesStartingWith(app.console(), QStringLiteral("File downloaded and saved locally: ")), 0);
    ASSERT_TRUE(waitFor([&] { return noOverlay(app.window()) && !home->presentedViewController(); }));
    EXPECT_TRUE(filesBelow(platform::DocumentsFolder::path().value()).isEmpty())
        << "stored: " << qPrintable(filesBelow(platform::DocumentsFolder::path().value()).join(", "));
    EXPECT_TRUE(untrusted.accessLog().isEmpty()) << "a request got past the handshake";
  }
}

}  // namespace journey
