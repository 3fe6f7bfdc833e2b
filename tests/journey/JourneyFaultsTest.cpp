// The journey when the asset server fails the user: gone after the remote configuration, answering
// a design file with its 404 page, cutting a font file off in the middle of the transfer.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QDeadlineTimer>
#include <QThread>

#include "catalogue/PopupVC.h"
#include "common/AssetBaseURL.h"
#include "fonts/FontsVC.h"
#include "fonts/FontsVCCVCell.h"
#include "fonts/ShareFontVC.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "tests/journey/JourneyScreens.h"

namespace journey {
namespace {

// Waits without letting the app handle a single event.
bool holdUntil(const std::function<bool()>& condition, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(2);
  }
  return true;
}

// The bytes this process's open connections to `port` on 127.0.0.1 have received so far, headers
// included, as the kernel counts them.
qint64 bytesReceivedFrom(quint16 port) {
  qint64 total = 0;
  for (const QString& name :
       QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
    const int fd = name.toInt();
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
        ntohs(peer.sin_port) != port)
      continue;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) == 0) total += qint64(info.tcpi_bytes_received);
  }
  return total;
}

}  // namespace

TEST(JourneyFaults, ServerGoneAfterTheRemoteConfigurationLeavesTheBundledCatalogue) {
  RunningApp app;
  ASSERT_TRUE(app.startServer());
  // The configuration arrives while the app has not yet handled its next event, so the catalogue
  // download, which starts on the main queue after it, finds the server gone.
  ASSERT_TRUE(app.launch([&] {
    EXPECT_TRUE(holdUntil([&] { return app.console().contains(QStringLiteral("Config fetched!")); }, 15000))
        << "the remote configuration was not fetched";
    app.server().stop();
  }));
  HomeVC* home = app.home();
  const std::vector<ParentCategory> bundled = home->parentCategores;
  ASSERT_TRUE(
      waitFor([&] { return linesStartingWith(app.console(), QStringLiteral("Download failed: ")) == 1; }));
  EXPECT_EQ(assetBaseURL(), app.server().baseUrl().toString());
  EXPECT_TRUE(waitFor([&] { return noOverlay(app.window()); }));
  EXPECT_EQ(home->parentCategores.size(), bundled.size());
  for (std::size_t i = 0; i < bundled.size() && i < home->parentCategores.size(); ++i)
    EXPECT_EQ(home->parentCategores[i].categories.size(), bundled[i].categories.size());
  EXPECT_TRUE(filesBelow(platform::DocumentsFolder::path().value()).isEmpty())
      << "left behind: " << qPrintable(filesBelow(platform::DocumentsFolder::path().value()).join(", "));
  screenshot(app.window(), 91, QStringLiteral("fault-server-gone"));
}

TEST(JourneyFaults, ADesignFileAnsweredByA404PageIsNotStoredAndAskedForAgain) {
  const QString missing = QStringLiteral("/TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/SVGs/2.svg");
  RunningApp app(QStringLiteral("location = %1 { return 404; }").arg(missing));
  ASSERT_TRUE(app.startServer());
  ASSERT_TRUE(app.launch());
  HomeVC* home = app.home();
  ASSERT_TRUE(waitFor([&] { return assetBaseURL().has_value() && noOverlay(app.window()); }));
  const QString folder = platform::DocumentsFolder::path().value() + QStringLiteral("/Cut Files/Real Estate");

  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    chooseParent(home, QStringLiteral("Cut Files"));
    ASSERT_TRUE(firstRow(home)->subCategory && firstRow(home)->subCategory->catName == "Real Estate");
    clickItem(firstRow(home)->HorizontalCV, 1);
    auto* popup = waitForPresented<PopupVC>(home);
    ASSERT_NE(popup, nullptr);
    click(popup->savebtn);
    ASSERT_TRUE(waitFor([&] {
      return linesStartingWith(app.console(), QStringLiteral("Error downloading file: ")) == attempt;
    })) << "the 404 page was not reported as a failed download";
    EXPECT_TRUE(app.console().contains(
        QStringLiteral("Error downloading file: The server answered with HTTP status 404.")));
    ASSERT_TRUE(waitFor([&] { return noOverlay(app.window()) && !home->presentedViewController(); }));
    EXPECT_EQ(app.server().requests(missing, attempt), attempt) << "the second save must ask the server again";
    EXPECT_FALSE(filesBelow(folder).contains(QStringLiteral("SVGs/2.svg")));
    EXPECT_TRUE(filesBelow(folder).isEmpty()) << "left behind: " << qPrintable(filesBelow(folder).join(", "));
  }
  screenshot(app.window(), 92, QStringLiteral("fault-404"));
}

TEST(JourneyFaults, AFontFileCutOffMidTransferLeavesNoBrokenFontAndTheNextTapWorks) {
  const QString fontFile = QStringLiteral("FontsApp/Fonts/Script+Fonts/FontFiles/DancingScript-Bold.ttf");
  RunningApp app(QStringLiteral("location = /%1 { limit_rate 8k; }").arg(fontFile));
  ASSERT_TRUE(app.startServer());
  ASSERT_TRUE(app.launch());
  ASSERT_TRUE(waitFor([&] { return assetBaseURL().has_value() && noOverlay(app.window()); }));
  click(app.tabbar()->tabButton(3));
  platform::NavigationController* nav = app.navigation(3);
  auto* fonts = waitForTop<FontsVC>(nav);
  ASSERT_NE(fonts, nullptr);
  ASSERT_TRUE(waitFor([&] { return !fonts->fontData.empty() && noOverlay(app.window()); }));
  const auto [category, row] = findFont(fonts, QStringLiteral("DancingScript-Bold"));
  ASSERT_GE(row, 0);
  clickItem(fonts->parentCV, category);
  const QString local = platform::DocumentsFolder::path().value() + QStringLiteral("/fonts");

  // The transfer starts (the overlay covers the screen), a part of it arrives, then the server stops.
  // The thumbnails are in first, so that what arrives from the server next is the font.
  ASSERT_TRUE(waitFor([&] {
    for (platform::CollectionViewCell* cell : fonts->collectionView->visibleCells())
      if (static_cast<FontsVCCVCell*>(cell)->thunbnailImage->image().isNull()) return false;
    return true;
  }));
  const qint64 before = bytesReceivedFrom(app.server().port());
  clickItem(fonts->collectionView, row);
  ASSERT_TRUE(waitFor([&] { return !noOverlay(app.window()); }));
  const qint64 part = 8 * 1024;
  ASSERT_TRUE(waitFor([&] { return bytesReceivedFrom(app.server().port()) - before >= part; }))
      << "no part of the font arrived";
  screenshot(app.window(), 93, QStringLiteral("fault-font-transfer"), Settle::No);
  const qint64 arrived = bytesReceivedFrom(app.server().port()) - before;
  app.server().stop();
  EXPECT_LT(arrived, fileBytes(servedFile(fontFile)).size()) << "the whole font arrived before the cut";
  ASSERT_TRUE(waitFor([&] {
    return linesStartingWith(app.console(), QStringLiteral("Font download failed with error: ")) == 1;
  })) << "the cut transfer was not reported";
  ASSERT_TRUE(waitFor([&] { return noOverlay(app.window()); }));
  EXPECT_EQ(nav->topViewController(), fonts) << "a preview opened on a broken font";
  EXPECT_TRUE(filesBelow(local).isEmpty()) << "left behind: " << qPrintable(filesBelow(local).join(", "));
  // The body ended before its announced length: the app saw the transfer cut, not a short file
  // (the socket's close or the short body, whichever the network layer reports first).
  EXPECT_EQ(
      linesStartingWith(app.console(),
                        QStringLiteral("Font download failed with error: Error Domain=URLError Code=-1005 ")),
      1);

  // With the server back at full speed, the same tap downloads the whole file and opens the preview.
  QString error;
  ASSERT_TRUE(app.server().restart(QString(), &error)) << qPrintable(error);
  clickItem(fonts->collectionView, row);
  auto* preview = waitForTop<ShareFontVC>(nav);
  ASSERT_NE(preview, nullptr) << "the second tap did not open the preview";
  EXPECT_FALSE(app.console().contains(QStringLiteral("Font file already exists.")));
  EXPECT_EQ(fileBytes(local + QStringLiteral("/DancingScript-Bold.ttf")), fileBytes(servedFile(fontFile)));
  EXPECT_EQ(filesBelow(local), QStringList{QStringLiteral("DancingScript-Bold.ttf")});
}

}  // namespace journey
