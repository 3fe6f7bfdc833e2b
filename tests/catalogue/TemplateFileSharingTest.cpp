/*
 * Tests for TemplateFileSharing, which stores a design's file under the documents folder and
 * offers it in a share sheet. SharingScreen owns a sharing object built from the screen, a getter
 * for its anchor view and a completion kind. SharingHarness shows that screen in a harness with a
 * recording launcher. Each test calls a save method, often through a member pointer, against a
 * loopback server. It then reads the captured console lines, the presented sheet, the progress
 * overlay, the server's hit counts and the files on disk. Across the tests the first save
 * downloads and later ones reuse the local file. Failed, mistyped or misplaced downloads leave
 * nothing behind, and no sheet is shown.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "catalogue/ShareCompletion.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/URLSession.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/View.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/FileModes.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace openingtest;
using platform::ActivityViewController;

namespace {

// A catalogue screen that saves and shares through its own TemplateFileSharing; `anchor` is the
// view its sheet hangs from on a tablet.
class SharingScreen : public platform::ViewController {
 public:
  // The anchor getter reads the member at call time, so it gives the view made in loadView, and
  // null before that or after the view is gone.
  explicit SharingScreen(TemplateFileSharing::Completion completion)
      : files(TemplateFileSharing::make(
            this, [this]() -> QWidget* { return anchor; }, completion)) {}
  // The anchor is a plain 300-by-40 view at (20, 60) inside the screen's view; tablet sheets are
  // expected to hang from it.
  void loadView() override {
    platform::ViewController::loadView();
    anchor = new platform::View(view());
    anchor->setGeometry(20, 60, 300, 40);
  }
  QPointer<platform::View> anchor;
  const std::shared_ptr<TemplateFileSharing> files;
};

// The value() call assumes the test environment always provides a documents folder.
QString documents() { return platform::DocumentsFolder::path().value(); }

// A file that cannot be opened reads as empty, so a missing file compares unequal to any real
// body.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below `root`, hidden ones included.
QStringList treeOf(const QString& root) {
  QStringList found;
  // The list is sorted so that two trees compare equal whatever order the iterator visits them in.
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  found.sort();
  return found;
}

using SaveAnswer = void (TemplateFileSharing::*)(const QString&, const QString&, const QString&,
                                                 const QString&);

// A phone-sized window showing a sharing screen, with the desktop replaced by a recording stand-in.
struct SharingHarness {
  // By default no completion handler runs, so cancelling or finishing a share prints nothing and
  // asks for no review.
  explicit SharingHarness(TemplateFileSharing::Completion completion = TemplateFileSharing::Completion::None)
      : harness(new SharingScreen(completion)) {}

  SharingScreen* screen() const { return harness.screen; }
  platform::Console::Capture& console() { return harness.console; }

  // Waits until a save has ended: overlay gone and either a sheet up or a final console line.
  ActivityViewController* waitForSheet() {
    // The wait's result is ignored; if no sheet ever comes, the call returns null.
    waitUntil([&] { return sheet() != nullptr; });
    return sheet();
  }
  ActivityViewController* sheet() const {
    return dynamic_cast<ActivityViewController*>(harness.screen->presentedViewController());
  }
  // A sheet still up is cancelled, and the wait lasts until nothing is presented, so the next save
  // can present its own sheet.
  void closeSheet() {
    if (ActivityViewController* shown = sheet()) shown->cancel();
    waitUntil([&] { return !harness.screen->presentedViewController(); });
    testenv::drainEvents();  // the sheet's report comes on the turn after
  }
  // The overlay counts as gone when none is registered for the screen's view.
  bool waitForOverlayGone() {
    return waitUntil([&] { return !platform::ProgressOverlay::overlayFor(harness.screen->view()); });
  }
  // Any captured line may match, not only the last, since other lines can be printed before the
  // awaited one.
  bool waitForLineStartingWith(const QString& start) {
    return waitUntil([&] {
      for (const QString& line : harness.console.lines())
        if (line.startsWith(start)) return true;
      return false;
    });
  }

  // Members are built in order and destroyed in reverse, so the launcher is in place before the
  // screen exists and outlives it.
  sharing_test::LauncherScope launcher;
  ScreenHarness<SharingScreen> harness;
};

// The leading slash suits server routes; it is dropped with mid(1) when the path is appended to
// the base URL, which already ends in a slash.
const QString kTemplates = QStringLiteral("/TemplatesForAllAssets/Templates/");

// A design file of the kind its name says, different for every name.
QByteArray designBytes(const QString& name) {
  // The file name goes into the SVG's title, and a PNG's colour comes from the low 24 bits of the
  // name's hash. Each name thus gets its own bytes, and a file served for the wrong case would
  // show up.
  if (name.endsWith(".svg"))
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><title>" + name +
            "</title></svg>")
        .toUtf8();
  return testenv::pngBytes(QColor::fromRgb(qHash(name) & 0xffffff));
}

}  // namespace

// The remote paths put plus signs where the names have spaces, while the local paths keep the
// names as given, accented letters included. The second SVG case expects no folder line because
// the first case already made SVGs.
TEST(TemplateFileSharing, FirstSaveDownloadsAndSharesTheSecondReusesTheFileWithoutARequest) {
  testenv::LoopbackHttpServer server;
  BaseURL base(server.baseUrl().toString());
  QDir(documents() + "/Cut Files").removeRecursively();
  QDir(documents() + "/Tumbler Wrap").removeRecursively();
  SharingHarness sharing;

  struct Case {
    SaveAnswer answer;
    QString parent, category, number;
    QString remote;  // below the base URL
    QString local;   // below the documents folder
    bool newFolder;
  };
  const Case cases[] = {
      {&TemplateFileSharing::saveSVG, "Cut Files", "Real Estate", "3",
       kTemplates + "Cut+Files/Real+Estate/SVGs/3.svg", "Cut Files/Real Estate/SVGs/3.svg", true},
      {&TemplateFileSharing::saveThumbnail, "Cut Files", "Real Estate", "3",
       kTemplates + "Cut+Files/Real+Estate/Thumbnails/3.png", "Cut Files/Real Estate/Thumbnails/3.png", true},
      {&TemplateFileSharing::savePNG, "Cut Files", "Real Estate", "3",
       kTemplates + "Cut+Files/Real+Estate/PNGs/3.png", "Cut Files/Real Estate/PNGs/3.png", true},
      {&TemplateFileSharing::saveSVG, "Cut Files", "Real Estate", "4",
       kTemplates + "Cut+Files/Real+Estate/SVGs/4.svg", "Cut Files/Real Estate/SVGs/4.svg", false},
      {&TemplateFileSharing::saveTumberWrap, "Tumbler Wrap", "Café Été", "12",
       kTemplates + "Tumbler+Wrap/Café+Été/PNGs/12.png", "Tumbler Wrap/Café Été/PNGs/12.png", true},
  };
  // With a umask of 022 a new file should come out as 0644.
  testenv::UmaskScope umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local.toStdString());
    const QByteArray body = designBytes(c.local);
    server.route(c.remote, body);
    const QString url = server.baseUrl().toString() + c.remote.mid(1);
    const QString path = documents() + "/" + c.local;
    const QString folder = QFileInfo(path).path();

    sharing.console().clear();
    (sharing.screen()->files.get()->*c.answer)(c.parent, c.category, c.number, url);
    ActivityViewController* sheet = sharing.waitForSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(contentsOf(path), body);
    EXPECT_EQ(testenv::fileMode(path), 0644) << "readable by the user's other programs, as the umask says";
    EXPECT_EQ(server.hits(c.remote), 1);
    QStringList expected;
    if (c.newFolder) expected << "Local folder created: " + folder;
    expected << "File downloaded and saved locally: " + path;
    EXPECT_EQ(sharing.console().lines(), expected);
    // Names starting with a dot are the hidden files; none may remain next to the saved design.
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\.")).isEmpty())
        << "no temporary file left beside it";
    EXPECT_TRUE(sharing.waitForOverlayGone());
    sharing.closeSheet();

    // Again: the local copy is shared at once, the server is not asked.
    sharing.console().clear();
    (sharing.screen()->files.get()->*c.answer)(c.parent, c.category, c.number, url);
    ASSERT_NE(sharing.waitForSheet(), nullptr);
    EXPECT_EQ(sharing.console().lines(), QStringList{"File already exists locally: " + path});
    EXPECT_EQ(server.hits(c.remote), 1);
    EXPECT_TRUE(sharing.waitForOverlayGone());
    sharing.closeSheet();
  }
}

TEST(TemplateFileSharing, FailedTransfersStoreAndShareNothing) {
  testenv::LoopbackHttpServer server;
  const QString remote = kTemplates + "Cut+Files/Birthday/SVGs/2.svg";
  const QString path = documents() + "/Cut Files/Birthday/SVGs/2.svg";
  // This response sends 4 KiB of a 200 KiB body and then cuts the connection.
  testenv::LoopbackHttpServer::Response cut;
  cut.body = QByteArray(200 * 1024, 'x');
  cut.abortAfterBytes = 4096;

  struct Case {
    QString name;
    std::function<QString()> prepare;  // returns the base URL
    QString line;                      // the whole line, or its start when it ends in ": "
  };
  const Case cases[] = {
      {"error page",
       [&] {
         server.route(remote, "<html>Not Found</html>", 404);
         return server.baseUrl().toString();
       },
       "Error downloading file: The server answered with HTTP status 404."},
      {"server error",
       [&] {
         server.route(remote, "<html>Oops</html>", 500);
         return server.baseUrl().toString();
       },
       "Error downloading file: The server answered with HTTP status 500."},
      {"cut transfer",
       [&] {
         server.route(remote, cut);
         return server.baseUrl().toString();
       },
       "Error downloading file: "},
      {"offline",
       [&] { return QStringLiteral("http://127.0.0.1:%1/").arg(testenv::LoopbackHttpServer::closedPort()); },
       "Error downloading file: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // The folder is removed each time, so each case starts with no stored file.
    QDir(documents() + "/Cut Files").removeRecursively();
    SharingHarness sharing;
    const QString base = c.prepare();
    sharing.screen()->files->saveSVG("Cut Files", "Birthday", "2", base + remote.mid(1));
    ASSERT_TRUE(sharing.waitForLineStartingWith("Error downloading file: "));
    const QStringList lines = sharing.console().lines();
    // Exactly two lines must be printed, the second of them the error.
    EXPECT_EQ(lines.size(), 2) << lines.join("\n").toStdString();
    // Errors whose text comes from the system are checked by prefix only, and must carry some
    // detail after it.
    if (c.line.endsWith(": "))
      EXPECT_TRUE(lines.last().startsWith(c.line) && lines.last().size() > c.line.size());
    else
      EXPECT_EQ(lines.last(), c.line);
    EXPECT_TRUE(sharing.waitForOverlayGone());
    testenv::drainEvents();
    EXPECT_EQ(sharing.sheet(), nullptr);
    // Neither the design nor any other file, hidden ones included, may remain in its folder.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }

  // Once the server has the file, the next save fetches it: no error page was kept.
  server.route(remote, "<svg/>");
  SharingHarness sharing;
  sharing.screen()->files->saveSVG("Cut Files", "Birthday", "2", server.baseUrl().toString() + remote.mid(1));
  ASSERT_NE(sharing.waitForSheet(), nullptr);
  EXPECT_EQ(contentsOf(path), "<svg/>");
}

// A design whose body comes chunked or compressed, saved onto a full disk (a temporary file whose
// writes fail as on one), and a compressed body corrupted on the way, each answered with 200.
TEST(TemplateFileSharing, FullDiskOrCorruptedBodyStoresAndSharesNothing) {
  testenv::LoopbackHttpServer server;
  const QString remote = kTemplates + "Cut+Files/Birthday/PNGs/2.png";
  const QString path = documents() + "/Cut Files/Birthday/PNGs/2.png";
  const QByteArray png = testenv::pngBytes(Qt::red, QSize(300, 300));
  testenv::LoopbackHttpServer::Response chunked;
  chunked.body = png;
  chunked.chunked = true;
  testenv::LoopbackHttpServer::Response gzipped;
  gzipped.body = testenv::LoopbackHttpServer::gzip(png);
  gzipped.contentEncoding = "gzip";
  testenv::LoopbackHttpServer::Response corrupted = gzipped;
  // Inverting every bit of one byte in the middle of the gzip stream makes it fail to decode while
  // the status stays 200.
  corrupted.body[corrupted.body.size() / 2] = char(~corrupted.body[corrupted.body.size() / 2]);

  struct Case {
    const char* name;
    testenv::LoopbackHttpServer::Response response;
    bool fullDisk;
    QString line;
  };
  const Case cases[] = {
      {"full disk, chunked", chunked, true, "Error downloading file: No space left on device"},
      {"full disk, gzip", gzipped, true, "Error downloading file: No space left on device"},
      {"gzip corrupted", corrupted, false, "Error downloading file: The response could not be decoded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(documents() + "/Cut Files").removeRecursively();
    server.route(remote, c.response);
    // On a full-disk case the temporary file opens onto /dev/full, whose writes fail with "No
    // space left on device".
    if (c.fullDisk) platform::setTemporaryFileOpenerForTesting(testenv::deviceFileOpener("/dev/full"));
    SharingHarness sharing;
    sharing.screen()->files->savePNG("Cut Files", "Birthday", "2",
                                     server.baseUrl().toString() + remote.mid(1));
    ASSERT_TRUE(sharing.waitForLineStartingWith("Error downloading file: "));
    // The opener is reset after each case, so the corrupted case writes to an ordinary file.
    platform::setTemporaryFileOpenerForTesting({});
    EXPECT_EQ(sharing.console().lines().last(), c.line);
    EXPECT_TRUE(sharing.waitForOverlayGone());
    EXPECT_EQ(sharing.sheet(), nullptr);
    EXPECT_FALSE(QFile::exists(path));
  }
}

// A design counts only when it is what its name says: an HTML page answered with 200, or whatever
// a redirect to another host answered, is a failed download like an error page.
TEST(TemplateFileSharing, AnswerThatIsNotWhatItsNameSaysStoresAndSharesNothing) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer otherHost;
  // The other host serves a sign-in page that any redirect case reaches.
  otherHost.route("/landing", "<!DOCTYPE html><html><body>Sign in to continue</body></html>");
  const QByteArray page =
      "<!DOCTYPE html><html><head><title>Designs</title></head><body>Not here</body></html>";
  const QString notPNG = "Error downloading file: The downloaded file is not a PNG image.";
  const QString notSVG = "Error downloading file: The downloaded file is not an SVG document.";
  struct Case {
    const char* name;
    SaveAnswer answer;
    QString folder;  // the kind folder, which gives the extension
    testenv::LoopbackHttpServer::Response response;
    QString line;
  };
  const auto body = [](const QByteArray& bytes) {
    testenv::LoopbackHttpServer::Response response;
    response.body = bytes;
    return response;
  };
  testenv::LoopbackHttpServer::Response redirect;
  redirect.status = 302;
  redirect.location = QStringLiteral("http://localhost:%1/landing").arg(otherHost.port()).toUtf8();
  // Each body is checked against the kind its folder names. An XHTML page whose root is html fails
  // as an SVG even with an svg inside, and so does a document cut short. A JPEG, an SVG, an HTML
  // page or an empty body fails as a PNG.
  const Case cases[] = {
      {"HTML page as a PNG", &TemplateFileSharing::savePNG, "PNGs", body(page), notPNG},
      {"HTML page as a thumbnail", &TemplateFileSharing::saveThumbnail, "Thumbnails", body(page), notPNG},
      {"HTML page as an SVG", &TemplateFileSharing::saveSVG, "SVGs", body(page), notSVG},
      {"XHTML page as an SVG", &TemplateFileSharing::saveSVG, "SVGs",
       body("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><svg/></body></html>"), notSVG},
      {"an SVG cut short", &TemplateFileSharing::saveSVG, "SVGs", body("<svg><g><path d=\"M0 0\"/>"), notSVG},
      {"an SVG as a PNG", &TemplateFileSharing::savePNG, "PNGs", body(designBytes("1.svg")), notPNG},
      {"a JPEG as a PNG", &TemplateFileSharing::savePNG, "PNGs", body([] {
         QByteArray jpeg;
         QBuffer buffer(&jpeg);
         buffer.open(QIODevice::WriteOnly);
         QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPEG");
         return jpeg;
       }()),
       notPNG},
      {"a PNG as an SVG", &TemplateFileSharing::saveSVG, "SVGs", body(testenv::pngBytes(Qt::red)), notSVG},
      {"empty", &TemplateFileSharing::savePNG, "PNGs", body(""), notPNG},
      {"redirect to another host as a PNG", &TemplateFileSharing::savePNG, "PNGs", redirect, notPNG},
      {"redirect to another host as an SVG", &TemplateFileSharing::saveSVG, "SVGs", redirect, notSVG},
  };
  const QString folder = documents() + "/Cut Files/Birthday";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder).removeRecursively();
    // The kind folder decides the extension: SVGs gives .svg and every other folder .png.
    const QString extension = c.folder == "SVGs" ? ".svg" : ".png";
    const QString remote = kTemplates + "Cut+Files/Birthday/" + c.folder + "/2" + extension;
    server.route(remote, c.response);
    SharingHarness sharing;
    (sharing.screen()->files.get()->*c.answer)("Cut Files", "Birthday", "2",
                                               server.baseUrl().toString() + remote.mid(1));
    ASSERT_TRUE(sharing.waitForLineStartingWith("Error downloading file: "));
    EXPECT_EQ(sharing.console().lines().last(), c.line);
    EXPECT_TRUE(sharing.waitForOverlayGone());
    EXPECT_EQ(sharing.sheet(), nullptr);
    // Only the kind folder itself may exist afterwards, with nothing inside it.
    EXPECT_EQ(treeOf(folder), QStringList{folder + "/" + c.folder})
        << "the folder is made, nothing is kept in it";
  }
  // Each redirect case follows the redirect once, so the landing page is hit twice in all.
  EXPECT_EQ(otherHost.hits("/landing"), 2);
}

TEST(TemplateFileSharing, BadURLsNamesThatLeaveTheDocumentsFolderAndABlockedFolderWriteNothing) {
  testenv::LoopbackHttpServer server;
  server.route("/any.png", "png");
  const QString url = server.baseUrl().toString() + "any.png";
  // The documents folder is removed and a snapshot taken of home's Documents, so the final check
  // proves no case wrote anything there.
  QDir(documents()).removeRecursively();
  const QStringList before = treeOf(testenv::home() + "/Documents");

  struct Case {
    QString parent, category, number, url, line;
  };
  const QString refused = "Refused to save outside the documents folder: ";
  const Case cases[] = {
      {"Cut Files", "Real Estate", "1", "", "Invalid file URL"},
      {"Cut Files", "Real Estate", "1", "http://exa mple.com/%zz", "Invalid file URL"},
      {"../../../escape", "Real Estate", "1", url, refused + "../../../escape/Real Estate/PNGs/1.png"},
      {"..", "..", "1", url, refused + "../../PNGs/1.png"},
      {"Cut Files", "a/../../b", "1", url, refused + "Cut Files/a/../../b/PNGs/1.png"},
      {"Cut Files", "a//b", "1", url, refused + "Cut Files/a//b/PNGs/1.png"},
      {"Cut Files", "a/./b", "1", url, refused + "Cut Files/a/./b/PNGs/1.png"},
      {"Cut Files", "", "1", url, refused + "Cut Files//PNGs/1.png"},
      {"/tmp/absolute", "Real Estate", "1", url, refused + "/tmp/absolute/Real Estate/PNGs/1.png"},
      {QString("Cut") + QChar(u'\0') + "Files", "Real Estate", "1", url,
       refused + "Cut\\0Files/Real Estate/PNGs/1.png"},
      {"Cut Files", "Real\nEstate", "1", url, refused + "Cut Files/Real\\u000aEstate/PNGs/1.png"},
      {"Cut Files", QString("gnp.") + QChar(0x202E) + "Estate", "1", url,
       refused + "Cut Files/gnp.\\u202eEstate/PNGs/1.png"},
      {"Cut Files", QString("Estate") + QChar(0x2066), "1", url,
       refused + "Cut Files/Estate\\u2066/PNGs/1.png"},
      {"Cut Files", "Real Estate", "../1", url, refused + "Cut Files/Real Estate/PNGs/../1.png"},
  };
  SharingHarness sharing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    sharing.console().clear();
    sharing.screen()->files->savePNG(c.parent, c.category, c.number, c.url);
    ASSERT_TRUE(sharing.waitForLineStartingWith(c.line));
    EXPECT_EQ(sharing.console().lines(), QStringList{c.line});
    EXPECT_TRUE(sharing.waitForOverlayGone());
    EXPECT_EQ(sharing.sheet(), nullptr);
  }
  // No request reached the server, so every check here ran before any download.
  EXPECT_EQ(server.totalHits(), 0);
  EXPECT_EQ(treeOf(testenv::home() + "/Documents"), before);

  // A file where the parent's folder belongs: the folder cannot be made, nothing is fetched.
  QFile blocker(documents() + "/Blocked");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  sharing.console().clear();
  sharing.screen()->files->savePNG("Blocked", "Real Estate", "1", url);
  ASSERT_TRUE(sharing.waitForLineStartingWith("Failed to create local folder: "));
  EXPECT_EQ(sharing.console().lines().size(), 1);
  EXPECT_GT(sharing.console().lines().value(0).size(), QString("Failed to create local folder: ").size());
  EXPECT_TRUE(sharing.waitForOverlayGone());
  EXPECT_EQ(server.totalHits(), 0);
  // None of the paths the refused names would have reached may exist outside the documents folder.
  for (const QString& outside : {QDir::cleanPath(documents() + "/../../../escape"), testenv::home() + "/PNGs",
                                 QStringLiteral("/tmp/absolute")})
    EXPECT_FALSE(QFileInfo::exists(outside)) << outside.toStdString();
}

TEST(TemplateFileSharing, ShareCompletionAsksForAReviewOrPrintsOneLineAndTheSeeAllKindDoesNeither) {
  // The design is already stored, so each save shares at once and the example host is never
  // contacted.
  const QString folder = documents() + "/Monograms/Classic/SVGs";
  QDir().mkpath(folder);
  QFile(folder + "/1.svg").open(QIODevice::WriteOnly);
  const QString line = "Sharing was canceled or failed for activity type: ";

  for (auto completion :
       {TemplateFileSharing::Completion::ShareCompletionHandler, TemplateFileSharing::Completion::None}) {
    const bool handled = completion == TemplateFileSharing::Completion::ShareCompletionHandler;
    SCOPED_TRACE(handled ? "with the handler" : "without");
    SharingHarness sharing(completion);
    const auto share = [&] {
      sharing.console().clear();
      sharing.screen()->files->saveSVG("Monograms", "Classic", "1", "https://assets.example/1.svg");
      return sharing.waitForSheet();
    };

    ActivityViewController* sheet = share();
    ASSERT_NE(sheet, nullptr);
    sheet->cancel();
    ASSERT_TRUE(waitUntil([&] { return !sharing.sheet(); }));
    drainEvents();
    // With the handler, cancelling prints one line naming the activity as "Unknown"; without it
    // nothing is printed.
    EXPECT_EQ(sharing.console().lines().contains(line + "Unknown"), handled);

    const int asked = platform::ReviewPrompt::requestCount();
    sheet = share();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->performActivity(platform::ActivityType::copyToClipboard));
    ASSERT_TRUE(waitUntil([&] { return !sharing.sheet(); }));
    drainEvents();
    // A completed share asks for one review with the handler and none without.
    EXPECT_EQ(platform::ReviewPrompt::requestCount(), asked + (handled ? 1 : 0));
    // Dismissing any prompt that appeared keeps it from covering the next pass.
    if (auto* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();
  }

  platform::Console::Capture console;
  // A direct call with the mail activity, not completed and with an error, prints the same line
  // ending in "Mail".
  shareCompletionHandler(platform::ActivityType::mail, false, std::nullopt,
                         platform::Error("ShareSheet", 1, "no mail"));
  EXPECT_EQ(console.lines(), QStringList{line + "Mail"});
}

TEST(TemplateFileSharing, SheetHangsFromTheAnchorOnATabletOnly) {
  const QString folder = documents() + "/Monograms/Classic/SVGs";
  QDir().mkpath(folder);
  QFile(folder + "/1.svg").open(QIODevice::WriteOnly);
  for (auto idiom : {platform::UserInterfaceIdiom::Pad, platform::UserInterfaceIdiom::Phone}) {
    ForcedIdiom forced(idiom);
    SharingHarness sharing;
    sharing.screen()->files->saveSVG("Monograms", "Classic", "1", "https://assets.example/1.svg");
    ActivityViewController* sheet = sharing.waitForSheet();
    ASSERT_NE(sheet, nullptr);
    // On a tablet the sheet hangs from the screen's anchor; on a phone it has no source view.
    EXPECT_EQ(sheet->sourceView(), idiom == platform::UserInterfaceIdiom::Pad
                                       ? static_cast<QWidget*>(sharing.screen()->anchor)
                                       : nullptr);
    sharing.closeSheet();
  }
}

TEST(TemplateFileSharing, AScreenClosedBeforeTheSaveRunsDoesNothingOneClosedDuringItsDownloadSharesNothing) {
  testenv::LoopbackHttpServer server;
  const QString remote = kTemplates + "Cut+Files/Halloween/PNGs/6.png";
  const QString path = documents() + "/Cut Files/Halloween/PNGs/6.png";
  testenv::LoopbackHttpServer::Response slow;
  slow.body = testenv::pngBytes(Qt::darkGreen);
  // The 400-millisecond delay leaves time to close the screen while the download is under way.
  slow.delayMs = 400;
  server.route(remote, slow);
  QDir(documents() + "/Cut Files/Halloween").removeRecursively();
  const QString url = server.baseUrl().toString() + remote.mid(1);

  {
    platform::Console::Capture console;
    auto* screen = new SharingScreen(TemplateFileSharing::Completion::ShareCompletionHandler);
    screen->files->savePNG("Cut Files", "Halloween", "6", url);
    // The screen is deleted before events are processed. Draining afterwards shows the save had
    // not yet started: no line is printed and no request is made.
    delete screen;
    drainEvents();
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_EQ(server.totalHits(), 0);
  }

  SharingHarness sharing(TemplateFileSharing::Completion::ShareCompletionHandler);
  sharing.screen()->files->savePNG("Cut Files", "Halloween", "6", url);
  ASSERT_TRUE(waitUntil([&] { return server.hits(remote) == 1; }));
  // Deleting the navigation controller during the download closes the screen. The download still
  // finishes and keeps its file, but no sheet is presented.
  delete sharing.harness.navigation.data();
  ASSERT_TRUE(sharing.waitForLineStartingWith("File downloaded and saved locally: "));
  EXPECT_EQ(contentsOf(path), slow.body) << "the download completes and keeps its file";
  drainEvents();
  EXPECT_EQ(ActivityViewController::presentedSheet(), nullptr);
}
