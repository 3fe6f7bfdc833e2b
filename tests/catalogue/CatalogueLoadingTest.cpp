// Loading the home catalogue: the bundled list at once, then the list downloaded from the asset
// server (served here on the loopback address), with its fallbacks, console lines, analytics events
// and the shared store that the cut-design and background screens read.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/DataManager.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/SeeAllVC.h"
#include "platform/core/Reachability.h"
#include "platform/core/TransferLimits.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/support/FileModes.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

using namespace cataloguetest;
using platform::IndexPath;
using testenv::LoopbackHttpServer;

namespace {

// Path the app requests the catalogue at on the asset server; every catalogue route and hit count
// below uses it, so it has to match what the app asks for, or the request counts stay at 0.
const QString kCataloguePath = QStringLiteral("/TemplatesForAllAssets/CategoriesV2.json");

// Builds one parent in the catalogue's JSON shape. Each category gets count 3 and an empty order,
// and the one thumbnail value fills both width and height. For example, parentJson("Logos",
// "Logos", {"Badges"}) gives one category named and titled "Badges" at 150 by 150.
QJsonObject parentJson(const QString& name, const QString& title, const QList<QString>& categories,
                       int thumbnail = 150) {
  QJsonArray list;
  // A category's name doubles as its title, so the tests tell categories apart by catName alone.
  for (const QString& category : categories)
    list.append(
        QJsonObject{{"catName", category}, {"catTitle", category}, {"count", 3}, {"order", QJsonArray()}});
  // Keys keep the catalogue's spelling, capitalised ThumbnailWidth and ThumbnailHeight included;
  // the "a count as text" case edits this output as text, so renaming a key here changes what that
  // case tests.
  return QJsonObject{{"categoryName", name},
                     {"categoryTitle", title},
                     {"ThumbnailWidth", thumbnail},
                     {"ThumbnailHeight", thumbnail},
                     {"categories", list}};
}

// The cut and background lists default to empty arrays, so catalogueJson({}) is a catalogue whose
// three lists are all present and empty, which the odd-catalogue test expects to be applied with 0
// parents.
QByteArray catalogueJson(const QJsonArray& home, const QJsonArray& cut = {},
                         const QJsonArray& backgrounds = {}) {
  // Compact output has no blanks, which lets the "a count as text" case find "\"count\":3" and
  // swap it. The same input gives the same bytes, so landingBytes() can be compared with
  // newYearList() byte for byte.
  return QJsonDocument(QJsonObject{{"parentCategories", home},
                                   {"cutDesigns", cut},
                                   {"sublimationBackgrounds", backgrounds}})
      .toJson(QJsonDocument::Compact);
}

// A list whose first parent differs from the bundled one's.
QByteArray newYearList() {
  // Two home parents with New Year Designs first, one cut parent and one background parent. Tests
  // know this list has replaced the bundled one, whose first parent is Logos, once the first name
  // reads "New Year Designs" or the size is 2.
  return catalogueJson({parentJson("New Year Designs", "New Year Designs", {"Fireworks", "Toasts"}),
                        parentJson("Logos", "Logos", {"Badges"})},
                       {parentJson("Cut Files", "Cut Files", {"Fall Sale"})},
                       {parentJson("Sublimation Backgrounds", "Backgrounds", {"Snow"})});
}

// Reduces parents to their names in order, so a whole list is checked with one EXPECT_EQ against
// kBundledHome or kBundledCut.
std::vector<std::string> names(const std::vector<ParentCategory>& parents) {
  std::vector<std::string> found;
  for (const ParentCategory& parent : parents) found.push_back(parent.categoryName);
  return found;
}

// The home list the app ships with, in order, as the tests expect it before any download and after
// every fallback; its seven names match the numberOfItems(0) == 7 check, "Insta Post" and "Insta
// Posts" both included.
const std::vector<std::string> kBundledHome = {"Logos",      "Tumbler Wrap", "Cut Files",    "Monograms",
                                               "Insta Post", "Insta Posts",  "Shirt Designs"};
// The cut-design list from the same bundled copy, as the shared DataManager store holds it.
const std::vector<std::string> kBundledCut = {"Cut Files", "Layered Designs", "Phrases"};

// An asset server on the loopback address whose remote configuration names it.
struct AssetServer {
  AssetServer() {
    // The configuration's loadUrl names this same server, so the configuration fetch and the
    // catalogue download both land on one loopback server whose hits the tests count.
    server.route(QStringLiteral("/config.json"),
                 QStringLiteral("{\"loadUrl\": \"%1\"}").arg(server.baseUrl().toString()).toUtf8());
  }
  // The URL each LoadingHarness is given as the place the app reads its configuration from.
  QUrl configURL() const { return server.baseUrl().resolved(QUrl(QStringLiteral("config.json"))); }
  // Tests poll this to know the download has begun before they look at the screen.
  int catalogueRequests() const { return server.hits(kCataloguePath); }
  // Answers the catalogue request after a while, time enough to look at the screen meanwhile.
  // The list is answered only once the test calls server.releaseHeld().
  void serveCatalogueOnRelease(const QByteArray& body) {
    LoopbackHttpServer::Response held;
    held.body = body;
    // A held response is counted as a hit but not answered until releaseHeld(), which leaves time
    // to check the bundled list and the overlay mid-download.
    held.held = true;
    server.route(kCataloguePath, held);
  }
  LoopbackHttpServer server;
};

using LoadingHarness = BasicHomeHarness<HomeVC>;

// Where the downloaded list ends up, as a local path; the helpers below read, write and list files
// around it.
QString landingPath() { return HomeVC::catalogueLandingFile()->toLocalFile(); }

QByteArray landingBytes() {
  QFile file(landingPath());
  // Empty both when the file is missing and when it can't be opened, so those two cases compare
  // the same.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The temporary files left in the documents folder (none once every download has ended).
QStringList temporaryFiles() {
  QDir documents(QFileInfo(landingPath()).path());
  // QDir::Hidden is needed because the temporary names start with a dot, which hides them on Unix.
  return documents.entryList({".tavrin-download-*"}, QDir::Files | QDir::Hidden);
}

void writeLandingFile(const QByteArray& bytes) {
  QFile file(landingPath());
  // An ASSERT in a void helper returns only from the helper, so a failed write here does not stop
  // the calling test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Restores the system's reachability when it goes.
struct ReachabilityScope {
  explicit ReachabilityScope(std::optional<unsigned> flags) {
    // Every query gets the same flags; std::nullopt is one of the values the offline test treats
    // as having no connection.
    platform::Reachability::setFlagsSource([flags] { return flags; });
  }
  // An empty source puts the system's own back, so one offline case's flags don't carry into the
  // next loop iteration or test.
  ~ReachabilityScope() { platform::Reachability::setFlagsSource({}); }
};

}  // namespace

TEST(CatalogueLoading, FirstStartKeepsTheOverlayUntilTheDownloadedListReplacesTheBundledOne) {
  // With no landing file this is a first start, which is why the overlay has to stay until the
  // download's handler runs.
  QFile::remove(landingPath());
  AssetServer assets;
  assets.serveCatalogueOnRelease(newYearList());
  AnalyticsLog events;
  LoadingHarness harness(assets.configURL());
  HomeVC* home = harness.home;

  // The bundled list is on screen and in the store at once.
  EXPECT_EQ(names(home->parentCategores), kBundledHome);
  // One item in section 0 for each of the seven bundled home parents.
  EXPECT_EQ(home->parentCatCV->numberOfItems(0), 7);
  EXPECT_EQ(names(DataManager::shared().cutDesigns), kBundledCut) << "what the cut-design screen reads now";
  // One event so far, from applying the bundled list.
  EXPECT_EQ(events.events(), QStringList{"Logos"});

  ASSERT_TRUE(waitUntil([&] { return assets.catalogueRequests() == 1; }));
  // Letting queued events run first keeps the overlay check from seeing the screen before the
  // start has settled.
  testenv::drainEvents();
  EXPECT_TRUE(harness.overlayShown()) << "no landing file yet: the overlay stays until the handler";
  EXPECT_EQ(names(home->parentCategores), kBundledHome);
  // From here the held response answers and the download handler replaces the list.
  assets.server.releaseHeld();

  ASSERT_TRUE(waitUntil([&] {
    return !home->parentCategores.empty() && home->parentCategores[0].categoryName == "New Year Designs";
  }));
  // The overlay goes only after the downloaded list is applied, not before.
  EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
  EXPECT_EQ(home->parentCatCV->numberOfItems(0), 2);
  // The two categories of New Year Designs, Fireworks and Toasts.
  EXPECT_EQ(home->categoriesCV->numberOfItems(0), 2);
  EXPECT_EQ(names(DataManager::shared().cutDesigns), std::vector<std::string>{"Cut Files"});
  EXPECT_EQ(DataManager::shared().cutDesigns[0].categories[0].catName, "Fall Sale");
  EXPECT_EQ(names(DataManager::shared().sublimationBackgrounds),
            std::vector<std::string>{"Sublimation Backgrounds"});
  // The second event names Logos, the first parent of the list being replaced, not the list that
  // replaces it.
  EXPECT_EQ(events.events(), (QStringList{"Logos", "Logos"})) << "the event names the list shown before";
  // Just the configuration line: with no landing file, no "File already exists" line is printed.
  EXPECT_EQ(harness.console.lines(), QStringList{"Config fetched!"});
  EXPECT_EQ(landingBytes(), newYearList());

  // Another list arriving now names the one on screen, each blank as "_".
  HomeVC::categoriesDownloaded(QPointer<HomeVC>(home), std::vector<ParentCategory>{},
                               std::vector<ParentCategory>{}, std::vector<ParentCategory>{});
  // The handler applies its lists later, so the test waits. The event names the previous first
  // parent with each blank turned into "_", so "New Year Designs" becomes "New_Year_Designs".
  ASSERT_TRUE(waitUntil([&] { return home->parentCategores.empty(); }));
  EXPECT_EQ(events.events().last(), "New_Year_Designs");
  // And an empty list on screen logs nothing.
  HomeVC::categoriesDownloaded(QPointer<HomeVC>(home), std::vector<ParentCategory>{},
                               std::vector<ParentCategory>{}, std::vector<ParentCategory>{});
  testenv::drainEvents();
  // Still three events: the second empty list found no parent on screen to name.
  EXPECT_EQ(events.events().size(), 3);
  EXPECT_EQ(home->parentCatCV->numberOfItems(0), 0);
  EXPECT_EQ(home->VerticalCV->numberOfItems(0), 0);
}

TEST(CatalogueLoading, LaterStartKeepsTheEarlierLandingFileUntilTheNewListReplacesIt) {
  // Not valid JSON, an unclosed object with a comment in it; the screen still starts on the
  // bundled Logos, so this file is not read as the list.
  const QByteArray earlier = "{\"parentCategories\": [] /* from the last run */";
  writeLandingFile(earlier);
  AssetServer assets;
  assets.serveCatalogueOnRelease(newYearList());
  LoadingHarness harness(assets.configURL());

  ASSERT_TRUE(waitUntil([&] { return assets.catalogueRequests() == 1; }));
  // With a landing file present, the app notes that it exists and downloads anyway.
  EXPECT_EQ(harness.console.lines(),
            (QStringList{"Config fetched!", "File already exists in local directory."}));
  // An existing file lets the overlay go before the download answers.
  EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
  EXPECT_EQ(landingBytes(), earlier) << "the earlier file stays while the new one downloads";
  EXPECT_EQ(harness.home->parentCategores[0].categoryName, "Logos") << "still downloading";
  assets.server.releaseHeld();
  ASSERT_TRUE(waitUntil([&] { return harness.home->parentCategores[0].categoryName == "New Year Designs"; }));
  EXPECT_EQ(landingBytes(), newYearList()) << "never read as a cache";
  // The move into place leaves no temporary file behind.
  EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST(CatalogueLoading, OfflineAppliesTheBundledListAgainWithoutARequest) {
  using platform::Reachability;
  // Four values taken as offline: no flags, 0, ConnectionRequired alone, and Reachable together
  // with ConnectionRequired, so Reachable is not enough while a connection still has to be made.
  const std::optional<unsigned> offline[] = {std::nullopt, 0u, Reachability::ConnectionRequired,
                                             Reachability::Reachable | Reachability::ConnectionRequired};
  for (const std::optional<unsigned>& flags : offline) {
    // -1 in the trace marks the no-flags case.
    SCOPED_TRACE(flags ? int(*flags) : -1);
    ReachabilityScope scope(flags);
    AssetServer assets;
    assets.server.route(kCataloguePath, newYearList());
    AnalyticsLog events;
    LoadingHarness harness(assets.configURL());
    // Offline, the bundled list is applied at start and again in place of the download: two events
    // and no request.
    ASSERT_TRUE(waitUntil([&] { return events.events().size() == 2; }))
        << "the bundled list is applied twice";
    EXPECT_EQ(events.events(), (QStringList{"Logos", "Logos"}));
    // Draining before the request count gives a stray download the chance to show up.
    testenv::drainEvents();
    EXPECT_EQ(assets.catalogueRequests(), 0);
    EXPECT_EQ(names(harness.home->parentCategores), kBundledHome);
    EXPECT_EQ(harness.console.lines(), QStringList{"Config fetched!"});
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
  }
}

TEST(CatalogueLoading, AnswerThatIsNoCatalogueKeepsTheEarlierFileAndFallsBackToTheBundledList) {
  // What follows this prefix is the parser's own reason, which varies, so such lines are compared
  // only by their start.
  const QString notAList = "Download failed: The downloaded list is not valid: ";
  struct Case {
    const char* name;
    int status;
    QByteArray body;
    QString line;  // the whole line, or its start when it ends in ": "
  };
  // A valid catalogue sent with status 404 still fails on its status, and a body missing one of
  // the three lists fails as not valid.
  const Case cases[] = {
      {"server error page", 500, "<html><body><h1>500 Internal Server Error</h1></body></html>",
       "Download failed: The server answered with HTTP status 500."},
      {"not found page", 404, "<html>Not Found</html>",
       "Download failed: The server answered with HTTP status 404."},
      {"a catalogue with an error status", 404, newYearList(),
       "Download failed: The server answered with HTTP status 404."},
      {"not JSON", 200, "CategoriesV2", notAList},
      {"wrong types", 200, R"({"parentCategories": "Logos", "cutDesigns": [], "sublimationBackgrounds": []})",
       notAList},
      {"a count as text", 200,
       catalogueJson({parentJson("Logos", "Logos", {"Badges"})}).replace("\"count\":3", "\"count\":\"3\""),
       notAList},
      {"a list missing", 200, R"({"parentCategories": [], "cutDesigns": []})", notAList},
      {"100,000 levels of nesting", 200, QByteArray(100000, '[') + QByteArray(100000, ']'), notAList},
      {"empty", 200, "", notAList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A valid earlier landing file is written for each case, so the test can check that a rejected
    // answer leaves it as it was.
    writeLandingFile(newYearList());
    AssetServer assets;
    assets.server.route(kCataloguePath, c.body, c.status);
    AnalyticsLog events;
    LoadingHarness harness(assets.configURL());
    ASSERT_TRUE(waitUntil([&] { return events.events().size() == 2; }))
        << "the bundled list is applied again";
    EXPECT_EQ(events.events(), (QStringList{"Logos", "Logos"}));
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
    const QStringList lines = harness.console.lines();
    // Configuration fetched, landing file exists, then the failure.
    ASSERT_EQ(lines.size(), 3) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[1], "File already exists in local directory.");
    // A prefix match must also have text after it, the reason itself.
    if (c.line.endsWith(": "))
      EXPECT_TRUE(lines[2].startsWith(c.line) && lines[2].size() > c.line.size()) << lines[2].toStdString();
    else
      EXPECT_EQ(lines[2], c.line);
    EXPECT_EQ(names(harness.home->parentCategores), kBundledHome);
    EXPECT_EQ(landingBytes(), newYearList()) << "the earlier file is kept";
    EXPECT_EQ(temporaryFiles(), QStringList());
  }
}

TEST(CatalogueLoading, FailedTransferFallsBackToTheBundledList) {
  AssetServer assets;
  LoopbackHttpServer::Response cut;
  cut.body = newYearList();
  // The connection is dropped after 20 bytes of the list, so the body arrives cut short.
  cut.abortAfterBytes = 20;
  assets.server.route(kCataloguePath, cut);
  // Listening and then closing gives a port that nothing listens on, so the download's connection
  // is refused.
  QTcpServer probe;  // a port that nobody listens on once the probe is closed
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 unusedPort = probe.serverPort();
  probe.close();
  assets.server.route(QStringLiteral("/refused.json"),
                      QStringLiteral("{\"loadUrl\": \"http://127.0.0.1:%1/\"}").arg(unusedPort).toUtf8());
  // An error page is a failed download, not a list.
  assets.server.route(
      QStringLiteral("/missing.json"),
      QStringLiteral("{\"loadUrl\": \"%1missing/\"}").arg(assets.server.baseUrl().toString()).toUtf8());

  // A truncated transfer, a refused connection, and an error page under missing/.
  const QUrl configs[] = {assets.configURL(), assets.server.baseUrl().resolved(QUrl("refused.json")),
                          assets.server.baseUrl().resolved(QUrl("missing.json"))};
  for (const QUrl& config : configs) {
    SCOPED_TRACE(config.toString().toStdString());
    QFile::remove(landingPath());
    AnalyticsLog events;
    LoadingHarness harness(config);
    // Two events: the bundled list at start, then again after the failure.
    ASSERT_TRUE(waitUntil([&] { return events.events().size() == 2; }));
    EXPECT_EQ(events.events(), (QStringList{"Logos", "Logos"}));
    const QStringList lines = harness.console.lines();
    // Only two lines, as no landing file exists to report.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("Download failed: ")) << lines[1].toStdString();
    // The failure line has to carry the transfer's own description, not the generic text.
    EXPECT_NE(lines[1], "Download failed: Unknown error") << "the transfer's error is described";
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
    EXPECT_EQ(names(harness.home->parentCategores), kBundledHome);
  }
}

// A server that keeps the list coming, a byte at a time: past the list's deadline (shortened here)
// the transfer fails like any other, so the overlay goes and the bundled list is applied again.
TEST(CatalogueLoading, CatalogueTooSlowForItsDeadlineFallsBackAndFreesTheScreen) {
  QFile::remove(landingPath());  // a first start: the overlay waits for the transfer
  AssetServer assets;
  LoopbackHttpServer::Response trickle;
  trickle.body = newYearList();
  // Each byte is sent 40 ms after the last, so the whole list would take as many times 40 ms as it
  // has bytes.
  trickle.trickleMs = 40;
  assets.server.route(kCataloguePath, trickle);
  const platform::TransferLimits shortened{platform::transfer::kListBytes, 2500, 0, 0};
  // Only the List kind of transfer gets these limits; other kinds keep theirs.
  platform::setTransferLimitsForTesting(platform::TransferKind::List, shortened);
  AnalyticsLog events;
  LoadingHarness harness(assets.configURL());

  ASSERT_TRUE(waitUntil([&] { return assets.catalogueRequests() == 1; }));
  EXPECT_TRUE(waitUntil([&] { return harness.overlayShown(); })) << "still coming";  // shown from the queue
  ASSERT_TRUE(waitUntil([&] { return events.events().size() == 2; }));
  // Passing std::nullopt puts the list's normal limits back for the tests that follow.
  platform::setTransferLimitsForTesting(platform::TransferKind::List, std::nullopt);
  EXPECT_EQ(harness.console.lines(),
            (QStringList{"Config fetched!", "Download failed: The request timed out."}));
  EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
  EXPECT_EQ(names(harness.home->parentCategores), kBundledHome);
  // Fewer bytes were sent than the list holds, so the transfer was cut off rather than finished
  // slowly.
  EXPECT_LT(assets.server.bytesSent(kCataloguePath), newYearList().size());
}

TEST(CatalogueLoading, LandingPlaceTakenByAFolderFallsBackToTheBundledList) {
  QFile::remove(landingPath());
  // A folder with an entry in it stands where the list should go, so the downloaded file cannot be
  // moved there, and the entry shows afterwards that the folder survived.
  ASSERT_TRUE(QDir().mkpath(landingPath() + "/kept"));  // a folder in the file's place
  // A shared_ptr holding null with a custom deleter still runs the deleter when it goes, so the
  // folder is removed even after a failed ASSERT.
  const std::shared_ptr<void> cleanUp(nullptr, [](void*) { QDir(landingPath()).removeRecursively(); });
  AssetServer assets;
  assets.server.route(kCataloguePath, newYearList());
  AnalyticsLog events;
  LoadingHarness harness(assets.configURL());
  ASSERT_TRUE(waitUntil([&] { return events.events().size() == 2; }));
  const QStringList lines = harness.console.lines();
  ASSERT_EQ(lines.size(), 3) << lines.join("|").toStdString();
  // The folder counts as an existing file at start, hence this line.
  EXPECT_EQ(lines[1], "File already exists in local directory.");
  // The move fails with the operating system's reason.
  EXPECT_EQ(lines[2], "Failed to move downloaded file: Is a directory");
  EXPECT_EQ(assets.catalogueRequests(), 1) << "the download went on";
  EXPECT_EQ(names(harness.home->parentCategores), kBundledHome);
  EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
  EXPECT_TRUE(QFileInfo::exists(landingPath() + "/kept"));
  EXPECT_EQ(temporaryFiles(), QStringList());
}

// Two copies of the app (here two home screens) downloading the list at once into one folder: each
// puts its complete list in place; neither loses it nor falls back.
TEST(CatalogueLoading, TwoDownloadsIntoOneFolderBothLandTheirList) {
  // An empty but valid catalogue as the landing file makes both starts later starts.
  writeLandingFile(catalogueJson({}));
  AssetServer assets;
  assets.serveCatalogueOnRelease(newYearList());
  AnalyticsLog events;
  LoadingHarness first(assets.configURL());
  ASSERT_TRUE(waitUntil([&] { return assets.catalogueRequests() == 1; }));
  // The second harness starts once the first request has arrived, so both downloads are held and
  // then released together.
  LoadingHarness second(assets.configURL());
  ASSERT_TRUE(waitUntil([&] { return assets.catalogueRequests() == 2; }));
  assets.server.releaseHeld();

  // Two parents on screen means that harness applied the downloaded list.
  for (LoadingHarness* harness : {&first, &second})
    ASSERT_TRUE(waitUntil([&] { return harness->home->parentCategores.size() == 2; }))
        << harness->console.lines().join("\n").toStdString();
  // Neither console may show a failure line.
  for (LoadingHarness* harness : {&first, &second})
    for (const QString& line : harness->console.lines())
      EXPECT_TRUE(line == "Config fetched!" || line == "File already exists in local directory.")
          << line.toStdString();
  EXPECT_EQ(landingBytes(), newYearList());
  // Each harness logs Logos twice: once for the bundled list and once when the downloaded list
  // replaces it.
  EXPECT_EQ(events.events().count("Logos"), 4) << "two bundled lists, then two downloaded ones";
  EXPECT_EQ(temporaryFiles(), QStringList());
}

// Landing files get the mode a new file gets from the umask, not the 0600 of a temporary file.
TEST(CatalogueLoading, LandingFileGetsTheUmasksMode) {
  const struct {
    mode_t umask;
    int mode;
  } cases[] = {{022, 0644}, {027, 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    testenv::UmaskScope umask(c.umask);
    // Removing the file first means each case checks a file created under its own umask.
    QFile::remove(landingPath());
    AssetServer assets;
    assets.server.route(kCataloguePath, newYearList());
    LoadingHarness harness(assets.configURL());
    ASSERT_TRUE(waitUntil([&] { return harness.home->parentCategores.size() == 2; }));
    EXPECT_EQ(testenv::fileMode(landingPath()), c.mode);
  }
}

TEST(CatalogueLoading, ShorterListBringsTheSelectionBackToTheFirstParent) {
  AssetServer assets;
  assets.serveCatalogueOnRelease(newYearList());
  LoadingHarness harness(assets.configURL());
  HomeVC* home = harness.home;
  // Index 5 is the sixth of the seven bundled parents, chosen before the shorter list arrives.
  home->parentCatCV->tapItem(IndexPath::forItem(5));
  ASSERT_EQ(home->currentParentCatIndex, 5);
  assets.server.releaseHeld();

  ASSERT_TRUE(waitUntil([&] { return home->parentCategores.size() == 2; }));
  // With only two parents, index 5 is out of range, and the selection goes back to 0.
  EXPECT_EQ(home->currentParentCatIndex, 0);
  EXPECT_EQ(home->categoriesCV->numberOfItems(0), 2) << "the categories of New Year Designs";
  const QList<VerticalCVCell*> rows = visibleRows(home);
  ASSERT_EQ(rows.size(), 2);
  // The first row shows the first category of New Year Designs.
  EXPECT_EQ(rows[0]->subCategory->catName, "Fireworks");
  // Laying out first makes sure the cell exists before it is fetched.
  home->parentCatCV->layoutIfNeeded();
  auto* first = qobject_cast<ParentCatCVCell*>(home->parentCatCV->cellForItem(IndexPath::forItem(0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->selectedView->layer().backgroundColor(), CatalogueStrips::accent()) << "drawn selected";
}

// Catalogues no server should send: each is applied or ignored, and the screen stays usable.
TEST(CatalogueLoading, OddCataloguesLeaveTheScreenUsable) {
  // A title and name of 10,000 W characters.
  const QString longText(10000, QLatin1Char('W'));
  QList<QString> manyCategories;
  for (int i = 0; i < 10000; ++i) manyCategories << QStringLiteral("Category %1").arg(i);
  struct Case {
    const char* name;
    QByteArray body;
    std::size_t parents;
  };
  const Case cases[] = {
      {"empty lists", catalogueJson({}), 0},
      {"10,000 categories", catalogueJson({parentJson("Logos", "Logos", manyCategories)}), 1},
      {"10,000 parents", catalogueJson([&] {
         QJsonArray parents;
         for (int i = 0; i < 10000; ++i) parents.append(parentJson(QStringLiteral("P%1").arg(i), "P", {"A"}));
         return parents;
       }()),
       10000},
      {"titles of 10,000 characters",
       catalogueJson(
           {parentJson(longText, longText, {longText, longText}), parentJson("Logos", "Logos", {"Badges"})}),
       2},
      {"names with slashes, dots and NUL",
       catalogueJson({parentJson("../../etc", "a/b", {QStringLiteral("..\u0000x"), "/", ".."}),
                      parentJson(QStringLiteral("Lo\u0000gos"), QStringLiteral("Lo\u0000gos"), {"a/../b"})}),
       2},
      {"huge and negative thumbnail sizes", catalogueJson({[] {
         QJsonObject parent = parentJson("Logos", "Logos", {"Badges"});
         // 2^53, 9007199254740992, the point past which a JSON number stored as a double no longer
         // counts every integer.
         parent["ThumbnailWidth"] = QJsonValue(qint64(1) << 53);
         parent["ThumbnailHeight"] = -500;
         return parent;
       }()}),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetServer assets;
    assets.server.route(kCataloguePath, c.body);
    LoadingHarness harness(assets.configURL());
    HomeVC* home = harness.home;
    ASSERT_TRUE(
        waitUntil([&] { return home->parentCategores.size() == c.parents && landingBytes() == c.body; }));
    testenv::drainEvents();
    // Every part of the screen still answers.
    if (c.parents > 0) {
      // Tapping the last parent and then the first walks both ends of the list.
      home->parentCatCV->tapItem(IndexPath::forItem(int(c.parents) - 1));
      home->parentCatCV->tapItem(IndexPath::forItem(0));
      // Scrolling to the end of each list's content lays out its last cells.
      home->VerticalCV->setContentOffset(QPointF(0, home->VerticalCV->contentSize().height()));
      home->categoriesCV->setContentOffset(QPointF(home->categoriesCV->contentSize().width(), 0));
      for (VerticalCVCell* row : visibleRows(home)) row->HorizontalCV->tapItem(IndexPath::forItem(0));
      testenv::drainEvents();
      // A tap on a row's item can present a popup; dismissing it lets the categories tap below
      // push the see-all screen.
      if (home->presentedViewController()) home->dismiss(false);
      home->categoriesCV->tapItem(IndexPath::forItem(0));
      testenv::drainEvents();
      EXPECT_NE(qobject_cast<SeeAllVC*>(harness.navigation->topViewController()), nullptr);
      // Popping back leaves home on top for the check that follows and for the next case.
      harness.navigation->popToRootViewController(false);
    }
    EXPECT_TRUE(waitUntil(
        [&] { return harness.navigation->topViewController() == home && !harness.overlayShown(); }));
    // Grabbing renders the window, so a null image would show it could not be drawn.
    EXPECT_FALSE(harness.window.grab().isNull());
    if (home->presentedViewController()) home->dismiss(false);
    testenv::drainEvents();
  }
}

TEST(CatalogueLoading, BundledCopyThatIsMissingUnreadableOrNoCatalogueIsNotApplied) {
  ThumbnailTree tree;
  HomeHarness harness(QUrl::fromLocalFile(tree.configPath()));
  // The first load has to be finished before the bundled copy is loaded by hand, so the two don't
  // overlap.
  ASSERT_TRUE(waitUntil([&] { return harness.home->downloads == 1; }));
  struct Case {
    const char* name;
    std::function<void(const QString& folder)> make;
    bool printsError;
  };
  const Case cases[] = {
      {"missing", [](const QString&) {}, false},
      {"unreadable",
       [](const QString& folder) {  // a file whose first read fails
         // QFile::link makes a symbolic link under the bundled copy's name.
         QFile::link(QStringLiteral("/proc/self/mem"), folder + "/CategoriesV2.json");
       },
       true},
      {"no catalogue",
       [](const QString& folder) {
         QFile file(folder + "/CategoriesV2.json");
         file.open(QIODevice::WriteOnly);
         // A catalogue that lacks cutDesigns and sublimationBackgrounds.
         file.write(R"({"parentCategories": []})");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own resources folder, which c.make fills before the load.
    editortest::FixtureResources resources;
    c.make(resources.path());
    // Clearing the console leaves only the lines of this load to check.
    harness.console.clear();
    AnalyticsLog events;
    harness.home->loadBundledCategories();
    // A bundled copy that is not applied leaves the list on screen as it was and sends no event.
    EXPECT_EQ(names(harness.home->parentCategores), kBundledHome) << "the list on screen stays";
    EXPECT_TRUE(events.events().isEmpty());
    if (c.printsError) {
      ASSERT_EQ(harness.console.lines().size(), 1);
      const QString line = harness.console.lines()[0];
      // An unreadable copy prints one error line that names the file's full path.
      EXPECT_TRUE(line.startsWith("Error Domain=File Code=")) << line.toStdString();
      EXPECT_TRUE(line.contains(resources.path() + "/CategoriesV2.json")) << line.toStdString();
    } else {
      // A missing copy or one that is no catalogue prints nothing.
      EXPECT_TRUE(harness.console.lines().isEmpty()) << harness.console.lines().join("|").toStdString();
    }
  }
}
