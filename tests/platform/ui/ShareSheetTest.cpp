/*
 * Tests the share sheet shown by ActivityViewController: which activities each kind of item gets,
 * what each activity does, how the sheet reports its end and where it stands on a phone and on a
 * tablet. SharedItems installs a recording launcher, shows a host window and presents the sheet.
 * Its completion handler writes into a shared Report. Tests start an activity by clicking a button
 * or calling performActivity, then wait for that report and check it, the clipboard, the written
 * files or what the launcher recorded.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/ActivityViewController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ShareSheet.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace platform;
using namespace sharing_test;

namespace {

// Holds what the completion handler last received; `calls` counts its runs, so tests can demand
// exactly one report.
struct Report {
  int calls = 0;
  std::optional<QString> type;
  bool completed = false;
  std::optional<QList<ActivityItem>> items;
  std::optional<Error> error;
  // Whether the root still presented something when the handler ran; false means the sheet was
  // already gone.
  bool sheetStillPresented = false;
};

// Presents a share sheet for `items` and records its completion.
struct SharedItems {
  // Declared first, so it is destroyed last: the recording launcher stays installed while the host
  // window's destructor dismisses the sheet and drains events.
  LauncherScope launcher;
  HostWindow host;
  // The handler holds its own copy of this pointer; `report` is a reference into the same object,
  // for shorter test code.
  std::shared_ptr<Report> reported = std::make_shared<Report>();
  Report& report = *reported;
  // QPointer, so it reads null once the sheet has been deleted.
  QPointer<ActivityViewController> sheet;

  explicit SharedItems(const QList<ActivityItem>& items, const QString& mailHandler = "mail-client.desktop") {
    // Sets what the launcher reports as the mail handler; the case with an empty one expects the
    // mail activity to be left out.
    launcher->handler = mailHandler;
    sheet = new ActivityViewController(items);
    // The report may come after the test is over (a sheet closed by the window going away).
    sheet->setCompletionWithItemsHandler([report = reported, root = QPointer<ViewController>(host.root)](
                                             auto type, bool completed, auto returned, auto error) {
      ++report->calls;
      report->type = type;
      report->completed = completed;
      report->items = returned;
      report->error = error;
      // `root` is a QPointer, so once the host's root is deleted this reads false instead of
      // touching it.
      report->sheetStillPresented = root && root->presentedViewController() != nullptr;
    });
    // Returns only once the sheet has appeared, so tests can use its buttons right away.
    host.present(sheet);
  }
  bool waitForReport() {
    // Tests assert on the result, so a report that never arrives fails the test instead of hanging
    // it.
    return testenv::waitUntil([this] { return report.calls > 0; });
  }
};

// Returns the path it was given, so a file can be created and named in one expression.
QString writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// A 40x30 solid image; tests convert what comes back to the same RGB32 format before comparing,
// because a round trip may change the format.
QImage testImage() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 60));
  return image;
}

QUrl fileUrl(const QString& path) { return QUrl::fromLocalFile(path); }

}  // namespace

// A file gets all five activities; an image has no reveal in the file manager; text gets neither
// open nor reveal; a web link cannot be saved or revealed; an empty mail handler drops mail.
TEST(ShareSheet, OffersTheActivitiesThatFitEachKindOfItem) {
  QTemporaryDir dir;
  const QString pdf = writeFile(dir.filePath("Logo.pdf"), "%PDF-1.4\n");
  struct Case {
    const char* name;
    ActivityItem item;
    QString mailHandler;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"file",
       fileUrl(pdf),
       "mail.desktop",
       {ActivityType::saveCopy, ActivityType::copyToClipboard, ActivityType::openWithDefaultApp,
        ActivityType::showInFileManager, ActivityType::mail}},
      {"image",
       testImage(),
       "mail.desktop",
       {ActivityType::saveCopy, ActivityType::copyToClipboard, ActivityType::openWithDefaultApp,
        ActivityType::mail}},
      {"text",
       QString("Fonts speak louder than words"),
       "mail.desktop",
       {ActivityType::saveCopy, ActivityType::copyToClipboard, ActivityType::mail}},
      {"web link",
       QUrl("https://example.com/app"),
       "mail.desktop",
       {ActivityType::copyToClipboard, ActivityType::openWithDefaultApp, ActivityType::mail}},
      {"file, no mail handler",
       fileUrl(pdf),
       "",
       {ActivityType::saveCopy, ActivityType::copyToClipboard, ActivityType::openWithDefaultApp,
        ActivityType::showInFileManager}},
  };
  for (const Case& c : cases) {
    SharedItems shared({c.item}, c.mailHandler);
    // The comparison is ordered, so it also fixes the order in which activities are listed.
    EXPECT_EQ(shared.sheet->availableActivityTypes(), c.expected) << c.name;
    for (const QString& type : c.expected)
      EXPECT_NE(shared.sheet->sheet()->button(type), nullptr) << c.name << type.toStdString();
    // An unknown activity type is refused with false.
    EXPECT_FALSE(shared.sheet->performActivity("Unknown")) << c.name;
  }
}

TEST(ShareSheet, SaveCopyWritesTheChosenFileAndReportsOnceTheSheetHasGone) {
  QTemporaryDir dir;
  const QByteArray content = "%PDF-1.4\nsome bytes\n%%EOF\n";
  const QString source = writeFile(dir.filePath("Logo.pdf"), content);
  SharedItems shared({fileUrl(source)});

  // Clicking Save opens a save dialog; nothing is written until it is accepted.
  QTest::mouseClick(shared.sheet->sheet()->button(ActivityType::saveCopy), Qt::LeftButton);
  QFileDialog* dialog = shared.sheet->saveDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "Logo.pdf")
      << "the item's own name is offered";

  const QString target = dir.filePath("copies/Copy of Logo.pdf");
  // The folder must exist beforehand; a folder that is missing is the failure case tested further
  // down.
  QDir().mkpath(dir.filePath("copies"));
  dialog->selectFile(target);
  static_cast<QDialog*>(dialog)->accept();

  ASSERT_TRUE(shared.waitForReport());
  EXPECT_EQ(shared.report.type, ActivityType::saveCopy);
  EXPECT_TRUE(shared.report.completed);
  EXPECT_FALSE(shared.report.error.has_value());
  ASSERT_TRUE(shared.report.items.has_value());
  ASSERT_EQ(shared.report.items->size(), 1);
  // The reported items are the written copies, not the source files.
  EXPECT_EQ(std::get<QUrl>(shared.report.items->first()), fileUrl(target));
  // The report comes only after the sheet has been dismissed.
  EXPECT_FALSE(shared.report.sheetStillPresented);
  QFile copy(target);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), content);

  // Drains pending events so a second, late report would be counted before the check.
  testenv::drainEvents();
  EXPECT_EQ(shared.report.calls, 1) << "reported exactly once";
}

// The ".jpg" extension of the chosen name picks JPEG; the 40x30 size must survive.
TEST(ShareSheet, SaveCopyOfAnImageUsesTheFormatOfTheChosenName) {
  QTemporaryDir dir;
  SharedItems shared({testImage()});
  ASSERT_TRUE(shared.sheet->performActivity(ActivityType::saveCopy));
  const QString target = dir.filePath("picture.jpg");
  shared.sheet->saveDialog()->selectFile(target);
  static_cast<QDialog*>(shared.sheet->saveDialog())->accept();
  ASSERT_TRUE(shared.waitForReport());
  EXPECT_TRUE(shared.report.completed);
  QImageReader reader(target);
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(40, 30));
}

// With several items the dialog picks a folder. Images are named "Image N.png" and text
// "Text.txt". Because Image.png already exists, the first image takes "Image 2.png" and the second
// "Image 3.png".
TEST(ShareSheet, SavingSeveralItemsIntoAFolderNeverOverwritesAFileThere) {
  QTemporaryDir dir;
  const QString existing = writeFile(dir.filePath("Image.png"), "keep me");
  SharedItems shared({testImage(), testImage(), QString("note")});
  ASSERT_TRUE(shared.sheet->performActivity(ActivityType::saveCopy));
  QFileDialog* dialog = shared.sheet->saveDialog();
  ASSERT_EQ(dialog->fileMode(), QFileDialog::Directory);
  dialog->setDirectory(dir.path());
  // Selecting the folder's own path chooses that folder as the target.
  dialog->selectFile(dir.path());
  static_cast<QDialog*>(dialog)->accept();
  ASSERT_TRUE(shared.waitForReport());
  EXPECT_TRUE(shared.report.completed);
  QStringList saved;
  for (const ActivityItem& item : *shared.report.items)
    saved << QFileInfo(std::get<QUrl>(item).toLocalFile()).fileName();
  EXPECT_EQ(saved, QStringList({"Image 2.png", "Image 3.png", "Text.txt"}));
  QFile kept(existing);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep me");
}

// Rejecting the dialog must neither report nor close the sheet.
TEST(ShareSheet, CancellingTheSaveDialogReturnsToTheSheet) {
  SharedItems shared({QString("hello")});
  ASSERT_TRUE(shared.sheet->performActivity(ActivityType::saveCopy));
  ASSERT_NE(shared.sheet->saveDialog(), nullptr);
  shared.sheet->saveDialog()->reject();
  testenv::drainEvents();
  EXPECT_EQ(shared.report.calls, 0);
  EXPECT_EQ(shared.host.root->presentedViewController(), shared.sheet);
}

// A target in a folder that does not exist ends the activity: not completed, an error naming the
// folder, and no file left behind.
TEST(ShareSheet, SaveCopyThatCannotBeWrittenReportsTheFailure) {
  QTemporaryDir dir;
  SharedItems shared({QString("hello")});
  ASSERT_TRUE(shared.sheet->performActivity(ActivityType::saveCopy));
  shared.sheet->saveDialog()->selectFile(dir.filePath("missing-folder/Text.txt"));
  static_cast<QDialog*>(shared.sheet->saveDialog())->accept();
  ASSERT_TRUE(shared.waitForReport());
  EXPECT_EQ(shared.report.type, ActivityType::saveCopy);
  EXPECT_FALSE(shared.report.completed);
  ASSERT_TRUE(shared.report.error.has_value());
  EXPECT_TRUE(shared.report.error->localizedDescription().contains("missing-folder"));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing-folder/Text.txt")));
}

// A file goes to the clipboard both as a URL and as its local path in text; an image goes as an
// image; text goes as text.
TEST(ShareSheet, CopyPutsEachKindOfItemOnTheClipboard) {
  QTemporaryDir dir;
  const QString file = writeFile(dir.filePath("1.svg"), "<svg/>");
  {
    SharedItems shared({fileUrl(file)});
    ASSERT_TRUE(shared.sheet->performActivity(ActivityType::copyToClipboard));
    ASSERT_TRUE(shared.waitForReport());
    EXPECT_TRUE(shared.report.completed);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(mime->urls(), QList<QUrl>{fileUrl(file)});
    EXPECT_EQ(mime->text(), file);
  }
  {
    SharedItems shared({testImage()});
    ASSERT_TRUE(shared.sheet->performActivity(ActivityType::copyToClipboard));
    ASSERT_TRUE(shared.waitForReport());
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), testImage());
  }
  {
    SharedItems shared({QString("Fonts speak louder than words")});
    ASSERT_TRUE(shared.sheet->performActivity(ActivityType::copyToClipboard));
    ASSERT_TRUE(shared.waitForReport());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Fonts speak louder than words");
  }
}

// Open, reveal and mail only reach the recording launcher. The first loop checks what it recorded.
// The second makes every launcher call fail and expects an error and no completion.
TEST(ShareSheet, OpenRevealAndMailGoToTheLauncherAndNeverStartAnything) {
  QTemporaryDir dir;
  const QString file = writeFile(dir.filePath("3.png"), "png bytes");
  struct Case {
    QString type;
    std::function<void(RecordingLauncher&)> check;
  };
  const QList<Case> cases = {
      {ActivityType::openWithDefaultApp,
       [&](RecordingLauncher& l) { EXPECT_EQ(l.opened, QList<QUrl>{fileUrl(file)}); }},
      {ActivityType::showInFileManager,
       [&](RecordingLauncher& l) { EXPECT_EQ(l.revealed, QStringList{file}); }},
      {ActivityType::mail,
       [&](RecordingLauncher& l) {
         ASSERT_EQ(l.mails.size(), 1);
         EXPECT_EQ(l.mails[0].attachmentPaths, QStringList{file});
         // The mail gets the file name as its subject and leaves the recipients for the user to
         // fill in.
         EXPECT_EQ(l.mails[0].subject, "3.png");
         EXPECT_TRUE(l.mails[0].toRecipients.isEmpty());
       }},
  };
  for (const Case& c : cases) {
    SharedItems shared({fileUrl(file)});
    ASSERT_TRUE(shared.sheet->performActivity(c.type));
    ASSERT_TRUE(shared.waitForReport()) << c.type.toStdString();
    EXPECT_EQ(shared.report.type, c.type);
    EXPECT_TRUE(shared.report.completed) << c.type.toStdString();
    // The LauncherScope's RecordingLauncher, reached through its shared pointer.
    c.check(*shared.launcher.launcher);
  }
  for (const Case& c : cases) {
    SharedItems shared({fileUrl(file)});
    // From here every call on the launcher returns false.
    shared.launcher->succeeds = false;
    ASSERT_TRUE(shared.sheet->performActivity(c.type));
    ASSERT_TRUE(shared.waitForReport());
    EXPECT_FALSE(shared.report.completed) << c.type.toStdString() << " failed to launch";
    EXPECT_TRUE(shared.report.error.has_value()) << c.type.toStdString();
  }
}

// An image has no file of its own, so mailing writes it to a file under the test home and attaches
// that; decoding it must give the same pixels back.
TEST(ShareSheet, AnImageGoesToOtherAppsAsAFileInTheCache) {
  SharedItems shared({testImage()});
  ASSERT_TRUE(shared.sheet->performActivity(ActivityType::mail));
  ASSERT_TRUE(shared.waitForReport());
  ASSERT_EQ(shared.launcher->mails.size(), 1);
  ASSERT_EQ(shared.launcher->mails[0].attachmentPaths.size(), 1);
  const QString attachment = shared.launcher->mails[0].attachmentPaths[0];
  EXPECT_TRUE(attachment.startsWith(testenv::home())) << attachment.toStdString();
  EXPECT_EQ(QImage(attachment).convertToFormat(QImage::Format_RGB32), testImage());
}

// Each way of closing must report once, with no activity type, not completed and no error, and
// must leave nothing presented.
TEST(ShareSheet, ClosingWithoutAnActivityReportsNoTypeAndNotCompleted) {
  const QList<std::pair<const char*, std::function<void(SharedItems&)>>> ways = {
      {"Cancel button",
       [](SharedItems& s) { QTest::mouseClick(s.sheet->sheet()->cancelButton(), Qt::LeftButton); }},
      {"Escape", [](SharedItems& s) { QTest::keyClick(s.sheet->view(), Qt::Key_Escape); }},
      {"tap beside the sheet",
       [](SharedItems& s) { QTest::mouseClick(s.sheet->view(), Qt::LeftButton, {}, QPoint(20, 20)); }},
      {"dismissed by its presenter", [](SharedItems& s) { s.host.root->dismiss(true); }},
  };
  for (const auto& [name, close] : ways) {
    SharedItems shared({QString("hello")});
    close(shared);
    ASSERT_TRUE(shared.waitForReport()) << name;
    EXPECT_FALSE(shared.report.type.has_value()) << name;
    EXPECT_FALSE(shared.report.completed) << name;
    EXPECT_FALSE(shared.report.error.has_value()) << name;
    EXPECT_TRUE(shared.host.waitUntilNothingPresented()) << name;
    EXPECT_EQ(shared.report.calls, 1) << name;
  }
}

// On a phone the sheet stands 8 pixels above the window's bottom edge and has no arrow.
TEST(ShareSheet, RisesFromTheBottomOnAPhone) {
  SharedItems shared({QString("hello")});
  const QRect sheet = shared.sheet->sheet()->geometry();
  // QRect::bottom is height - 1, so in the 700-high window the sheet's last row is 700 - 1 - 8 =
  // 691.
  EXPECT_EQ(sheet.bottom(), shared.host.window.height() - 1 - 8);
  const QWidget* arrow = shared.sheet->view()->findChild<QWidget*>("ShareSheetArrow");
  EXPECT_TRUE(!arrow || !arrow->isVisible()) << "no arrow: it points at nothing";
}

// On a tablet the sheet is a popover: beside its anchor on the first side with room (below, above,
// right, left), pointing at it, and never over the navigation bar, even when the anchor is the
// whole screen.
TEST(ShareSheet, OnATabletStandsBesideItsAnchorAndPointsAtIt) {
  DeviceIdiom::setForced(UserInterfaceIdiom::Pad);
  struct Case {
    const char* name;
    QRect anchor;  // in the pushed screen's view, which starts under the 44-point bar
    Qt::Edge arrowOn;
  };
  // The window is 760 high and the bar 44, so the screen's view is 716 high. An anchor at y 60 has
  // room below it and one at y 640 has room above. The 716-high anchors leave room only at the
  // sides: 490 points to the right of the one at x 0, 490 to the left of the one at x 490. The
  // 790x716 anchor leaves no side free.
  const Case cases[] = {
      {"below a small anchor", QRect(295, 60, 200, 40), Qt::TopEdge},
      {"above an anchor low down", QRect(295, 640, 200, 40), Qt::BottomEdge},
      {"right of a tall anchor", QRect(0, 0, 300, 716), Qt::LeftEdge},
      {"left of a tall anchor", QRect(490, 0, 300, 716), Qt::RightEdge},
      {"at the corner of an anchor filling the screen", QRect(0, 0, 790, 716), Qt::TopEdge}};
  for (const Case& c : cases) {
    LauncherScope launcher;
    Window window;
    window.resize(790, 760);
    auto* screen = new ViewController;
    auto* navigation = new NavigationController(screen);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* anchorView = new QWidget(screen->view());
    anchorView->setGeometry(c.anchor);
    anchorView->show();
    auto* sheet = new ActivityViewController({QString("hello")});
    sheet->setSourceView(anchorView);
    screen->present(sheet, false);
    ASSERT_TRUE(testenv::waitUntil([sheet] { return sheet->isAppeared(); })) << c.name;

    // Maps a widget's rectangle into window coordinates, so the sheet, anchor, bar and arrow can
    // be compared.
    const auto inWindow = [&window](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    const QRect frame = inWindow(sheet->sheet());
    const QRect anchor = inWindow(anchorView);
    const QRect bar = inWindow(navigation->navigationBar());
    QWidget* arrowView = sheet->view()->findChild<QWidget*>("ShareSheetArrow");
    ASSERT_TRUE(arrowView && arrowView->isVisible()) << c.name << ": an arrow points at the anchor";
    const QRect arrow = inWindow(arrowView);
    EXPECT_TRUE(window.rect().contains(frame)) << c.name;
    EXPECT_GT(frame.top(), bar.bottom()) << c.name << ": clear of the navigation bar";
    // The arrow's point is the middle of its edge that faces the anchor: its top edge when the
    // arrow is on the sheet's top, and so on.
    const QPoint tip = c.arrowOn == Qt::TopEdge      ? QPoint(arrow.center().x(), arrow.top())
                       : c.arrowOn == Qt::BottomEdge ? QPoint(arrow.center().x(), arrow.bottom())
                       : c.arrowOn == Qt::LeftEdge   ? QPoint(arrow.left(), arrow.center().y())
                                                     : QPoint(arrow.right(), arrow.center().y());
    // Allows the tip one pixel outside the anchor's edge.
    const QRect reach = anchor.adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(reach.contains(tip)) << c.name << ": the arrow points at the anchor";
    // The arrow must touch or overlap the sheet, within one pixel.
    EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).intersects(arrow))
        << c.name << ": the arrow stands on the sheet";
    // Only an anchor narrower than the 790-point window leaves room to stand beside it.
    if (c.anchor.width() < 790)
      EXPECT_FALSE(frame.intersects(anchor)) << c.name << ": beside it, not over it";
    // Checks with integer division that the sheet's horizontal middle lines up with the anchor's
    // centre.
    if (c.arrowOn == Qt::TopEdge && c.anchor.width() < 790)
      EXPECT_EQ(frame.x() + frame.width() / 2, anchor.center().x()) << c.name << ": centred on it";
    if (c.anchor.width() == 790) testenv::saveScreen(&window, "share_sheet_tablet_popover");
    // Dismisses without animation and drains events, so the window and launcher of this case go
    // away before the next case starts.
    screen->dismiss(false);
    testenv::drainEvents();
  }
  DeviceIdiom::setForced(std::nullopt);
}

// The 1170-pixel image at pixel ratio 3 is 390 points wide. The preview must scale it into its
// 56-point box instead of showing a 56-pixel crop.
TEST(ShareSheet, PreviewsAnImageAtTheSizeItShowsWhateverItsPixelRatio) {
  QImage design(1170, 1170, QImage::Format_RGB32);
  design.fill(QColor(200, 40, 60));
  design.setDevicePixelRatio(3);
  SharedItems shared({design});
  QWidget* preview = shared.sheet->view()->findChild<QWidget*>("ShareSheetPreview");
  ASSERT_NE(preview, nullptr);
  const QImage shown = preview->grab().toImage();
  int columns = 0;
  for (int x = 0; x < shown.width(); ++x)
    if (QColor(shown.pixel(x, shown.height() / 2)).red() > 150) ++columns;
  // Dividing by the grab's pixel ratio turns columns into points; for example 112 columns at ratio
  // 2 give 56.
  EXPECT_NEAR(columns / shown.devicePixelRatio(), 56, 1) << "the whole 56-point box";
}

// The sheet for a file, with its image preview, must lie wholly inside the window; a screenshot is
// saved as well.
TEST(ShareSheet, FileShareIsShownWholeInTheWindow) {
  QTemporaryDir dir;
  QImage design(300, 300, QImage::Format_RGB32);
  design.fill(QColor(1, 178, 124));
  design.save(dir.filePath("Logo 12.png"));
  SharedItems shared({fileUrl(dir.filePath("Logo 12.png"))});
  EXPECT_TRUE(testenv::shownWhole(shared.sheet->view()));
  testenv::saveScreen(&shared.host.window, "share_sheet");
}
