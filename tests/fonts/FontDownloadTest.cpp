// A tap on a font downloads its file into the screen's font folder, registers it for the process
// and opens the preview; every failure keeps the earlier file and opens nothing.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "fonts/FontDownloadErrors.h"
#include "fonts/FontRegistration.h"
#include "fonts/FontsVC.h"
#include "fonts/MonogramFontVC.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/Wait.h"

using namespace fonttest;

namespace {

// Also lists hidden files, so a leftover dot-named partial download would show up in the
// comparisons.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// How many fonts the process has added to the font database; their ids count up from 0.
int applicationFonts() {
  // Font ids up to 9999 are scanned and only ids that still name families are counted, so a
  // removed font's id does not add to the total.
  int count = 0;
  for (int id = 0; id < 10000; ++id)
    if (!QFontDatabase::applicationFontFamilies(id).isEmpty()) ++count;
  return count;
}

}  // namespace

TEST(FontDownload, TappedFontIsDownloadedRegisteredAndPreviewedAndATapAgainDownloadsAgain) {
  FontEnvironment env;
  const FreshFont font = freshScriptFont();
  // The server path spells the blanks in the category and the font name as "+", while the local
  // file keeps them.
  const QString remote = QStringLiteral("/FontsApp/Fonts/Script+Fonts/FontFiles/Fresh+Script.ttf");
  env.server.route(remote, font.bytes);
  auto harness = screenWith(env, QStringLiteral("Script Fonts"), {QStringLiteral("Fresh Script")});
  const QString local = env.documentsFile(QStringLiteral("fonts/Fresh Script.ttf"));
  // The family must be absent beforehand, so the registration below is what makes it appear.
  ASSERT_FALSE(QFontDatabase::families().contains(font.family));

  tapFont(*harness, 0);
  EXPECT_EQ(harness->screen->fontParentCatName, "Script Fonts");
  EXPECT_EQ(harness->screen->fontNameToDownload, "Fresh Script");
  EXPECT_EQ(harness->screen->fontTitle, "Fresh Script title");
  // Waits until the preview has appeared, not only until it exists, before reading its fields.
  ASSERT_TRUE(waitUntil([&] { return harness->preview() && harness->preview()->isAppeared(); }));
  ShareFontVC* preview = harness->preview();
  EXPECT_EQ(readFile(local), font.bytes) << "stored under its name with blanks";
  EXPECT_EQ(harness->screen->downloadedFont, QUrl::fromLocalFile(local));
  EXPECT_EQ(preview->url, QUrl::fromLocalFile(local));
  EXPECT_EQ(preview->fontName, "Fresh Script title");
  EXPECT_EQ(preview->title(), "Fresh Script title");
  EXPECT_TRUE(preview->hidesBottomBarWhenPushed());
  EXPECT_EQ(preview->textView->font().family(), font.family) << "the sample is drawn in the new font";
  EXPECT_TRUE(QFontDatabase::families().contains(font.family));
  // The first download logs exactly three lines in this order: registration, save path, PostScript
  // name.
  EXPECT_EQ(harness->console.lines(),
            QStringList(
                {QStringLiteral("Font ") + font.postScriptName + QStringLiteral(" registered successfully."),
                 QStringLiteral("Font downloaded and saved at: ") + local,
                 QStringLiteral("✅ PostScript Font Name: ") + font.postScriptName}));
  EXPECT_FALSE(harness->overlayShown());

  // Pops back to the list and clears the log, so the second tap's lines can be checked on their
  // own.
  harness->navigation->popViewController(false);
  ASSERT_TRUE(waitUntil([&] { return harness->screen->isAppeared(); }));
  harness->console.clear();
  tapFont(*harness, 0);
  ASSERT_TRUE(waitUntil([&] { return harness->preview() != nullptr; }));
  // The server counts two requests, so an existing file does not skip the fetch.
  EXPECT_EQ(env.server.hits(remote), 2) << "every tap downloads the file again";
  // Only the first three lines are compared; the second run reports that the file already exists
  // and that the font is already installed before it logs the save.
  EXPECT_EQ(
      harness->console.lines().mid(0, 3),
      QStringList({QStringLiteral("Font file already exists."),
                   QStringLiteral("Font ") + font.postScriptName + QStringLiteral(" is already installed."),
                   QStringLiteral("Font downloaded and saved at: ") + local}));
  // Exactly one file remains, so the second download replaces it under the same name and leaves no
  // temporary copy.
  EXPECT_EQ(filesIn(env.documentsFile("fonts")), QStringList{"Fresh Script.ttf"});
}

TEST(FontDownload, FontAlreadyAvailableOpensThePreviewWithoutRegistering) {
  FontEnvironment env;
  // Serves the same DejaVu Sans file that is already available, so no new application font should
  // be registered.
  env.server.route(QStringLiteral("/FontsApp/Fonts/Sans/FontFiles/DejaVuSans.ttf"), readFile(kSansFontPath));
  auto harness = screenWith(env, QStringLiteral("Sans"), {QStringLiteral("DejaVuSans")});
  // The count before the tap, compared afterwards to prove that nothing was added to the font
  // database.
  const int registered = applicationFonts();
  tapFont(*harness, 0);
  ASSERT_TRUE(waitUntil([&] { return harness->preview() != nullptr; }));
  EXPECT_EQ(harness->console.lines().first(), "Font DejaVuSans is already installed.");
  EXPECT_EQ(applicationFonts(), registered);
  EXPECT_EQ(harness->preview()->textView->font().family(), "DejaVu Sans");
}

TEST(FontDownload, FailedDownloadKeepsTheEarlierFileAndOpensNothing) {
  FontEnvironment env;
  const QString remote = QStringLiteral("/FontsApp/Fonts/Bad/FontFiles/Broken.ttf");
  auto harness = screenWith(env, QStringLiteral("Bad"), {QStringLiteral("Broken")});
  const QString local = env.documentsFile(QStringLiteral("fonts/Broken.ttf"));
  // Writes an earlier font file under the target name; each failing case below must leave these
  // bytes unchanged.
  QDir().mkpath(env.documentsFile(QStringLiteral("fonts")));
  const QByteArray earlier = readFile(kSansFontPath);
  {
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
  }

  const QString noFontInstall =
      QStringLiteral("Font download failed with error: Error Domain=YourApp Code=0 \"No Font Install\"");
  // Serves the full font body but drops the connection after 4000 bytes.
  testenv::LoopbackHttpServer::Response cut;
  cut.body = readFile(kSansFontPath);
  cut.abortAfterBytes = 4000;
  struct Case {
    const char* name;
    testenv::LoopbackHttpServer::Response response;
    QStringList console;  // after "Font file already exists."; a line ending in "*" is a prefix
  };
  auto reply = [](const QByteArray& body, int status) {
    testenv::LoopbackHttpServer::Response response;
    response.body = body;
    response.status = status;
    return response;
  };
  // Responses with bytes that cannot be loaded as a font log "Error loading font." and then the No
  // Font Install failure; the 404 reply logs only its status error; the dropped connection is
  // matched by prefix.
  const Case cases[] = {
      {"bytes that are not a font",
       reply("<html><body>Welcome</body></html>", 200),
       {"Error loading font.", noFontInstall}},
      {"empty body", reply(QByteArray(), 200), {"Error loading font.", noFontInstall}},
      {"truncated font",
       reply(readFile(kSansFontPath).left(3000), 200),
       {"Error loading font.", noFontInstall}},
      {"error page",
       reply("<html>404 Not Found</html>", 404),
       {"Font download failed with error: Error Domain=HTTPStatus Code=404 \"The server answered with HTTP "
        "status 404.\""}},
      {"larger than a font may be",
       reply(QByteArray(kMaximumFontFileSize + 1, 'x'), 200),
       {"Error loading font.", noFontInstall}},
      {"connection lost", cut, {"Font download failed with error: Error Domain=URLError*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.server.route(remote, c.response);
    harness->console.clear();
    tapFont(*harness, 0);
    // One more line than the case lists, for "Font file already exists.", which every case logs
    // because the earlier file is present.
    const int lines = int(c.console.size()) + 1;
    ASSERT_TRUE(waitUntil([&] { return harness->console.lines().size() >= lines; }));
    // Drains pending events after the expected count is reached, so any extra line arrives before
    // the exact size check.
    testenv::drainEvents();
    QStringList expected = QStringList{"Font file already exists."} + c.console;
    QStringList seen = harness->console.lines();
    ASSERT_EQ(seen.size(), expected.size()) << seen.join("\n").toStdString();
    for (int i = 0; i < expected.size(); ++i) {
      // A trailing "*" marks a prefix: chopped(1) removes it and startsWith compares the rest.
      if (expected[i].endsWith('*'))
        EXPECT_TRUE(seen[i].startsWith(expected[i].chopped(1))) << seen[i].toStdString();
      else
        EXPECT_EQ(seen[i], expected[i]);
    }
    EXPECT_EQ(harness->preview(), nullptr);
    EXPECT_EQ(readFile(local), earlier) << "the earlier file stays until a new one is complete";
    EXPECT_EQ(filesIn(env.documentsFile("fonts")), QStringList{"Broken.ttf"}) << "no partial file is left";
    // A failure clears downloadedFont, so no URL from an earlier attempt survives.
    EXPECT_FALSE(harness->screen->downloadedFont.has_value());
    EXPECT_TRUE(waitUntil([&] { return !harness->overlayShown(); }));
  }
}

TEST(FontDownload, NamesThatWouldLeaveTheirFolderAreRefusedBeforeAnythingHappens) {
  FontEnvironment env;
  struct Case {
    const char* name;
    QString folder;
    QString font;
    QString shown;
  };
  // Each name would point outside its folder or hold a separator or NUL; shown is the form that
  // the refusal line quotes.
  const Case cases[] = {
      {"parent folder", "Script", "..", "\"..\""},
      {"climbing font name", "Script", "../../evil", "\"../../evil\""},
      {"absolute font name", "Script", "/tmp/evil", "\"/tmp/evil\""},
      {"backslash", "Script", "a\\\\b", "\"a\\b\""},
      {"NUL inside", "Script", "good\\u0000bad", "\"good\\u0000bad\""},
      {"climbing category", "../..", "Fine", "\"../..\""},
      {"nested category", "a/b", "Fine", "\"a/b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen for each case on the same environment, so the checks below also prove that no
    // earlier case wrote anything.
    auto harness = screenWith(env, c.folder, {c.font});
    tapFont(*harness, 0);
    testenv::drainEvents();
    EXPECT_EQ(harness->console.lines(), QStringList{QStringLiteral("Refused unsafe font name: ") + c.shown});
    // No requested path may reach the font files folder, so the refusal happens before any fetch.
    for (const QString& path : env.server.requestedPaths())
      EXPECT_FALSE(path.contains("FontFiles")) << "nothing is fetched: " << path.toStdString();
    EXPECT_FALSE(harness->overlayShown());
    EXPECT_EQ(harness->preview(), nullptr);
    // Documents holds nothing beside FontList-V1.json, and no fonts folder is created.
    EXPECT_EQ(filesIn(env.documents()), QStringList{"FontList-V1.json"}) << "nothing is written";
    EXPECT_FALSE(QDir(env.documentsFile("fonts")).exists());
  }
}

TEST(FontDownload, MonogramFontsLandInTheirOwnFolderFromTheirOwnServerFolder) {
  FontEnvironment env;
  const FreshFont font = freshScriptFont();
  env.server.route(QStringLiteral("/FontsApp/MonogramFonts/Script+Monograms/FontFiles/Fresh.ttf"),
                   font.bytes);
  // The ordinary font folder answers 500 with "wrong folder", so using that path would fail the
  // download and no preview would open.
  env.server.route(QStringLiteral("/FontsApp/Fonts/Script+Monograms/FontFiles/Fresh.ttf"), "wrong folder",
                   500);
  auto harness =
      screenWith<MonogramFontVC>(env, QStringLiteral("Script Monograms"), {QStringLiteral("Fresh")},
                                 QStringLiteral("/TemplatesForAllAssets/MongramFonts.json"));
  tapFont(*harness, 0);
  ASSERT_TRUE(waitUntil([&] { return harness->preview() != nullptr; }));
  // Monogram fonts are saved under "Monogramfonts" in documents, apart from the ordinary "fonts"
  // folder.
  EXPECT_EQ(readFile(env.documentsFile(QStringLiteral("Monogramfonts/Fresh.ttf"))), font.bytes);
  EXPECT_FALSE(QDir(env.documentsFile("fonts")).exists()) << "the font screen's folder is not touched";
  EXPECT_EQ(harness->preview()->textView->font().family(), font.family);
}

TEST(FontDownload, DataHandlerReportsEachOutcome) {
  QTemporaryDir dir;
  const QUrl local = QUrl::fromLocalFile(dir.filePath("f.ttf"));
  const FreshFont font = freshScriptFont();
  platform::URLResponse ok;
  ok.statusCode = 200;
  platform::URLResponse missing;
  missing.statusCode = 404;
  struct Case {
    const char* name;
    std::optional<QByteArray> data;
    std::optional<platform::URLResponse> response;
    std::optional<platform::Error> error;
    std::optional<QString> failure;  // the error's full form; none: success
  };
  // A transport error wins over everything else; no data with a 200 response reports that no data
  // was received; a 404 reports its status even with a body; a default response, as a file URL
  // gives, counts as success.
  const Case cases[] = {
      {"transport error", std::nullopt, std::nullopt, platform::Error("URLError", -1004, "Could not connect"),
       "Error Domain=URLError Code=-1004 \"Could not connect\""},
      {"neither data nor error", std::nullopt, ok, std::nullopt,
       "Error Domain=YourApp Code=0 \"No data received\""},
      {"error status", QByteArray("page"), missing, std::nullopt,
       "Error Domain=HTTPStatus Code=404 \"The server answered with HTTP status 404.\""},
      {"a font", font.bytes, ok, std::nullopt, std::nullopt},
      {"a font from a file URL", font.bytes, platform::URLResponse(), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<FontDownloadResult> result;
    // The static handler is called directly and synchronously, and the lambda stores the single
    // result that it reports.
    FontCatalogueVC::fontDataReceived(
        c.data, c.response, c.error, nullptr, [&](const FontDownloadResult& r) { result = r; }, local);
    ASSERT_TRUE(result.has_value());
    if (c.failure) {
      ASSERT_TRUE(result->error.has_value());
      EXPECT_EQ(result->error->debugDescription(), *c.failure);
      // On failure nothing is written at the local URL.
      EXPECT_FALSE(QFile::exists(local.toLocalFile()));
    } else {
      EXPECT_EQ(result->fileURL, local);
      EXPECT_EQ(readFile(local.toLocalFile()), font.bytes);
    }
  }
}

TEST(FontDownload, FolderThatCannotBeMadeIsReportedAndNothingIsFetched) {
  FontEnvironment env;
  auto harness = screenWith(env, QStringLiteral("Script"), {QStringLiteral("Any")});
  // Makes a plain file, so that a documents folder under it cannot be created.
  QFile blocker(env.documentsFile("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  platform::DocumentsFolder::setOverride(blocker.fileName() + QStringLiteral("/documents"));
  tapFont(*harness, 0);
  // Waits for two lines: the folder error, then the download failure that carries the FileError
  // domain.
  ASSERT_TRUE(waitUntil([&] { return harness->console.lines().size() >= 2; }));
  const QStringList lines = harness->console.lines();
  EXPECT_TRUE(lines[0].startsWith("Error creating fonts folder: ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("Font download failed with error: Error Domain=FileError"))
      << lines[1].toStdString();
  EXPECT_TRUE(waitUntil([&] { return !harness->overlayShown(); }));
  // No request may reach the font files folder once the folder cannot be made.
  for (const QString& path : env.server.requestedPaths()) EXPECT_FALSE(path.contains("FontFiles"));
  EXPECT_EQ(harness->preview(), nullptr);
}
