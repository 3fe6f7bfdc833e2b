// What a user goes through, from the first start to the settings menu, with the app's asset server
// being nginx serving the generated asset tree unchanged. Every step is done the way the user does
// it, in the app's real window, and leaves a screenshot in build/screens/journey-NN-*.png.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QUrlQuery>

#include "app/SettingsVC.h"
#include "catalogue/DataManager.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "common/AppVersion.h"
#include "common/AssetBaseURL.h"
#include "editor/CustomLabel.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditTextVC.h"
#include "editor/panels/EditorOptionsVC.h"
#include "editor/panels/ShapesCVCell.h"
#include "editor/panels/ShapesVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "export/ExportVC.h"
#include "fonts/FontCatalogueVC.h"
#include "fonts/FontsVCCVCell.h"
#include "fonts/ShareFontVC.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/SideMenuController.h"
#include "tests/journey/JourneyScreens.h"
#include "tests/support/TestEnvironment.h"

namespace journey {
namespace {

// The same path limits the download rate in nginx's configuration and is counted in the server's
// requests.
const QString kCatalogue = QStringLiteral("/TemplatesForAllAssets/CategoriesV2.json");

// The steps share the members below and run in order, each starting from what the step before it
// left on screen.
class Journey : public ::testing::Test {
 public:
  // The catalogue list comes over a slow link, so that the bundled list can be seen first.
  RunningApp app{QStringLiteral("location = %1 { limit_rate 4k; }").arg(kCatalogue)};
  // These are set in SetUp or by the step that reaches the screen, and stay null until then.
  HomeVC* home = nullptr;
  platform::NavigationController* nav = nullptr;
  EditorVC* editor = nullptr;
  ExportVC* exporter = nullptr;
  // The checks after undo and redo compare against "Dancing Script" literally, so changing the
  // family here means changing them too.
  const EditPass edits{QStringLiteral("Sunny Days"), QStringLiteral("Dancing Script"), 5, 2};
  QString photo;
  QImage canvasShown;  // the edited logo as the window showed it
  // Set in SetUp and read by the export, fonts and settings steps to count the mails handed to the
  // handler.
  QString mailLog;

  void SetUp() override {
    ASSERT_TRUE(app.startServer());
    // The mail handler is registered before launch, so any mailto: link the app opens reaches it.
    mailLog = installMailHandler();
    ASSERT_TRUE(app.launch());
    home = app.home();
    nav = app.navigation(0);
  }

  // 1. Start: the bundled catalogue at once, then the downloaded one in its place.
  void startOnTheCatalogue() {
    // Right after launch the rows already come from the bundled list, because the downloaded one
    // arrives slowly through the rate limit.
    ASSERT_FALSE(home->parentCategores.empty()) << "the bundled catalogue is not shown at start";
    // "Pumpkin Spice" under "Tumbler Wrap" is what tells the downloaded list apart: it is absent
    // from the bundled one.
    EXPECT_FALSE(listsCategory(home->parentCategores, "Tumbler Wrap", "Pumpkin Spice"));
    ASSERT_TRUE(waitFor([&] { return firstRow(home) != nullptr; }));
    // The screenshot does not wait for overlays, so it catches the bundled list before the slow
    // download replaces it.
    screenshot(app.window(), 1, QStringLiteral("home-bundled"), Settle::No);
    // The check is repeated after the screenshot, to be sure the picture shows the bundled list.
    EXPECT_FALSE(listsCategory(home->parentCategores, "Tumbler Wrap", "Pumpkin Spice"));
    ASSERT_TRUE(waitFor([&] {
      return listsCategory(home->parentCategores, "Tumbler Wrap", "Pumpkin Spice");
    })) << "the downloaded catalogue did not replace the bundled one";
    // The asset base URL comes from the remote configuration's "loadUrl".
    EXPECT_EQ(assetBaseURL(), app.server().baseUrl().toString());
    EXPECT_EQ(app.server().requests(kCatalogue, 1), 1);
    // The downloaded list is kept in the documents folder byte for byte as served.
    EXPECT_EQ(fileBytes(platform::DocumentsFolder::path().value() + "/CategoriesV2.json"),
              fileBytes(servedFile("TemplatesForAllAssets/CategoriesV2.json")));
    ASSERT_TRUE(waitFor([&] { return thumbnailsShown(home->VerticalCV); }));
    screenshot(app.window(), 1, QStringLiteral("home"));
  }

  // 2. A logo: a text typed over, its font and colour, a shape and a photo; undo, redo, reset, again.
  void editALogo() {
    photo = putPhotoInPictures();
    // Overlays must be gone before the first thumbnail of the first row is clicked.
    ASSERT_TRUE(waitFor([&] { return noOverlay(app.window()); }));
    clickItem(firstRow(home)->HorizontalCV, 0);
    editor = waitForTop<EditorVC>(nav);
    ASSERT_NE(editor, nullptr) << "a logo did not open in the editor";
    // The design counts as ready only once its template has loaded and a text sticker is there to
    // edit.
    ASSERT_TRUE(waitFor([&] { return editor->isTemplateLoaded && firstText(editor); }));
    // The template's state is kept for comparison after undo, redo and reset.
    const std::size_t templateStickers = stickers(editor).size();
    const std::shared_ptr<CustomLabel> templateLabel = labelOf(firstText(editor));
    const QString templateText = templateLabel->text();
    const QString templateFamily = templateLabel->font().family();
    const QColor templateColour = templateLabel->textColor();
    screenshot(app.window(), 2, QStringLiteral("editor-opened"));
    editDesign(app, editor, edits, photo, 2, QStringLiteral("editor"));
    // A fatal failure inside the helper only ends the helper, so the step stops here.
    if (HasFatalFailure()) return;

    // Undo twice takes back the colour and then the font; redo once brings the font back.
    std::shared_ptr<CustomLabel> edited = labelOf(firstText(editor));
    click(editor->undoBtn);
    EXPECT_EQ(edited->textColor(), templateColour);
    EXPECT_EQ(edited->font().family(), QStringLiteral("Dancing Script"));
    click(editor->undoBtn);
    EXPECT_EQ(edited->font().family(), templateFamily);
    // The test expects only two entries in the history, the font and the colour: the typed text,
    // the shape and the photo are not undone.
    EXPECT_FALSE(editor->undoBtn->isEnabled());
    click(editor->redoBtn);
    EXPECT_EQ(edited->font().family(), QStringLiteral("Dancing Script"));
    EXPECT_EQ(edited->textColor(), templateColour);
    // Redo stays enabled because the colour is still there to redo.
    EXPECT_TRUE(editor->redoBtn->isEnabled());
    EXPECT_EQ(edited->text(), edits.text) << "undo took back the typed text, which it does not record";

    // Reset rebuilds the design from its template and forgets the history.
    click(editor->resetBtn);
    ASSERT_TRUE(waitFor([&] { return editor->isTemplateLoaded; }));
    EXPECT_EQ(stickers(editor).size(), templateStickers);
    EXPECT_EQ(labelOf(firstText(editor))->text(), templateText);
    // After a reset, undo, redo and reset are all disabled.
    EXPECT_FALSE(editor->undoBtn->isEnabled() || editor->resetBtn->isEnabled() ||
                 editor->redoBtn->isEnabled());
    screenshot(app.window(), 2, QStringLiteral("editor-reset"));

    // The same edits once more, on the rebuilt design.
    editDesign(app, editor, edits, photo, 2, QStringLiteral("editor-again"));
    if (HasFatalFailure()) return;
    click(editor->canvasHost, QPoint(4, 4));
    screenshot(app.window(), 2, QStringLiteral("editor"));
    // The canvas as shown is kept for the export checks, which compare the saved pictures with it.
    canvasShown = testenv::shownImage(editor->canvasHost);
  }

  // 3. Export: PNG and JPG saved to the pictures, the PDF written and shared by mail.
  void exportIt() {
    click(editor->exportbtn);
    exporter = waitForTop<ExportVC>(nav);
    ASSERT_NE(exporter, nullptr) << "Export did not open the export screen";
    // A rating prompt may come up over the export screen; it is closed before anything is clicked
    // there.
    declineReviewPrompt();
    screenshot(app.window(), 3, QStringLiteral("export"));
    exportToPictures(app, exporter, QStringLiteral("PNG"), QStringLiteral("Low"), canvasShown, 3,
                     QStringLiteral("export"));
    exportToPictures(app, exporter, QStringLiteral("JPG"), QStringLiteral("High"), canvasShown, 3, QString());

    // The format sheet opens from the export screen's format view, and PDF is chosen in it.
    chooseExportOption(app, exporter, exporter->chooseFormatView, QStringLiteral("PDF"), 3, QString());
    // A PDF export is expected at Logo.pdf in the documents folder.
    const QString pdf = platform::DocumentsFolder::path().value() + QStringLiteral("/Logo.pdf");
    click(exporter->saveView);
    platform::ActivityViewController* sheet = waitForPresented<platform::ActivityViewController>(exporter);
    ASSERT_NE(sheet, nullptr) << "a PDF export did not open the share sheet";
    // The share sheet carries exactly one item, the PDF's file URL.
    EXPECT_EQ(sheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(pdf)});
    // "%PDF-" is the header every PDF file starts with.
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF-"));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(edits.text)) << "the PDF's text: " << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("COFFEE CO."))) << "the PDF's text: " << qPrintable(text);
    screenshot(app.window(), 3, QStringLiteral("export-share"));
    // The mail activity passes a mailto: link to the handler; its last line must name the PDF as
    // an attachment.
    click(sheet->sheet()->button(platform::ActivityType::mail));
    ASSERT_TRUE(waitUntilNothingPresented(exporter));
    ASSERT_TRUE(waitFor([&] { return !mailsReceived(mailLog).isEmpty(); })) << "the mail handler got nothing";
    EXPECT_TRUE(mailsReceived(mailLog).last().contains(QStringLiteral("attach=") + pdf))
        << qPrintable(mailsReceived(mailLog).last());
  }

  // 4. Back to the catalogue: a cut file's SVG and PNG saved and shared, then saved again.
  void saveACutFileTwice() {
    // Back twice, through the editor, to the same home screen.
    click(topLeftButton(exporter));
    ASSERT_EQ(waitForTop<EditorVC>(nav), editor);
    click(topLeftButton(editor));
    ASSERT_EQ(waitForTop<HomeVC>(nav), home);
    chooseParent(home, QStringLiteral("Cut Files"));
    if (HasFatalFailure()) return;
    const QString category = QString::fromStdString(firstRow(home)->subCategory->catName);
    // The server path has '+' for each blank. A category "Fall Signs" is fetched below
    // "Templates/Cut+Files/Fall+Signs", while the local folder keeps "Fall Signs".
    const QString remoteFolder =
        QStringLiteral("TemplatesForAllAssets/Templates/Cut+Files/") + QString(category).replace(' ', '+');
    const QString localFolder =
        platform::DocumentsFolder::path().value() + QStringLiteral("/Cut Files/") + category;
    struct CutFileSave {
      bool svg;
      QString kind;
    };
    // The first pass has to download each file; the second has to use the copy already saved.
    for (bool again : {false, true}) {
      for (const CutFileSave& save : {CutFileSave{true, QStringLiteral("SVGs/1.svg")},
                                      CutFileSave{false, QStringLiteral("Thumbnails/1.png")}}) {
        // The trace names the pass and the file in any failure message.
        SCOPED_TRACE((again ? "again: " : "first: ") + save.kind.toStdString());
        clickItem(firstRow(home)->HorizontalCV, 0);
        auto* popup = waitForPresented<PopupVC>(home);
        ASSERT_NE(popup, nullptr) << "a cut file did not open its popup";
        ASSERT_TRUE(waitFor([&] { return !popup->thumbnailImage->image().isNull(); }));
        if (!again && save.svg) screenshot(app.window(), 4, QStringLiteral("cut-file-popup"));
        const QString remote = RunningApp::assetPath(remoteFolder + QLatin1Char('/') + save.kind);
        const QString local = localFolder + QLatin1Char('/') + save.kind;
        // The count before the save lets each pass check exactly how many new requests the file
        // got.
        const int requestsBefore = app.server().requests(remote);
        click(save.svg ? popup->savebtn : popup->savePNGBtn);
        auto* sheet = waitForPresented<platform::ActivityViewController>(home);
        ASSERT_NE(sheet, nullptr) << "the save did not end in the share sheet";
        EXPECT_EQ(sheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(local)});
        EXPECT_EQ(fileBytes(local), fileBytes(servedFile(remoteFolder + QLatin1Char('/') + save.kind)));
        EXPECT_FALSE(fileBytes(local).isEmpty());
        if (again) {
          // A file saved before must not be requested again, and the console says it was found
          // locally.
          EXPECT_EQ(app.server().requests(remote), requestsBefore) << "a saved file was fetched again";
          EXPECT_TRUE(app.console().contains(QStringLiteral("File already exists locally: ") + local));
        } else {
          EXPECT_EQ(app.server().requests(remote, requestsBefore + 1), requestsBefore + 1);
          EXPECT_TRUE(app.console().contains(QStringLiteral("File downloaded and saved locally: ") + local));
        }
        if (!again && save.svg) screenshot(app.window(), 4, QStringLiteral("cut-file-share"));
        // The sheet is cancelled and the wait lasts until nothing is presented, so the next click
        // on a thumbnail is not covered.
        click(sheet->sheet()->cancelButton());
        ASSERT_TRUE(waitUntilNothingPresented(home));
      }
    }
  }

  // 5. A sublimation background opened in the editor as the canvas background, and exported.
  void editAndExportABackground() {
    // Tab 2 holds the sublimation backgrounds.
    click(app.tabbar()->tabButton(2));
    platform::NavigationController* backgroundsNav = app.navigation(2);
    auto* backgrounds = waitForTop<SublimationBackgroundsVC>(backgroundsNav);
    ASSERT_NE(backgrounds, nullptr) << "the Backgrounds tab did not show its screen";
    ASSERT_TRUE(waitFor([&] { return thumbnailsShown(backgrounds->VerticalCV); }));
    screenshot(app.window(), 5, QStringLiteral("backgrounds"));
    clickItem(firstRow(backgrounds->VerticalCV)->HorizontalCV, 0);
    auto* backgroundPopup = waitForPresented<SavePNGPopupVC>(backgrounds);
    ASSERT_NE(backgroundPopup, nullptr) << "a background did not open its popup";
    ASSERT_TRUE(waitFor([&] { return !backgroundPopup->thumbnailImage->image().isNull(); }));
    // The blanks are replaced after both names are filled in. Parent "Tumbler Wrap" and category
    // "Blue Sky" give "Templates/Tumbler+Wrap/Blue+Sky/Thumbnails/1.png".
    const QString backgroundFile = QStringLiteral("TemplatesForAllAssets/Templates/%1/%2/Thumbnails/1.png")
                                       .arg(backgroundPopup->parentCatName, backgroundPopup->catName)
                                       .replace(' ', '+');
    screenshot(app.window(), 5, QStringLiteral("background-popup"));
    // Counted before Edit, so the editor's own fetch must add exactly one request.
    const int backgroundRequests = app.server().requests(RunningApp::assetPath(backgroundFile));
    click(backgroundPopup->editBtn);
    auto* backgroundEditor = waitForTop<EditorVC>(backgroundsNav);
    ASSERT_NE(backgroundEditor, nullptr) << "Edit did not open the editor";
    ASSERT_TRUE(waitFor([&] { return !backgroundEditor->backgroundImageView->image().isNull(); }))
        << "the background did not arrive";
    EXPECT_TRUE(backgroundEditor->isFromBackgrounds);
    // The background must be the canvas background, with no sticker on the canvas.
    EXPECT_TRUE(stickers(backgroundEditor).empty()) << "the background came as a sticker";
    EXPECT_EQ(app.server().requests(RunningApp::assetPath(backgroundFile), backgroundRequests + 1), backgroundRequests + 1);
    // The editor shows the served picture at its own size.
    EXPECT_EQ(backgroundEditor->backgroundImageView->image().size(),
              QImage(servedFile(backgroundFile)).size());
    screenshot(app.window(), 5, QStringLiteral("background-editor"));
    // Taken before export, so the exported PNG is compared with what the editor showed.
    const QImage backgroundShown = testenv::shownImage(backgroundEditor->canvasHost);
    click(backgroundEditor->exportbtn);
    auto* backgroundExport = waitForTop<ExportVC>(backgroundsNav);
    ASSERT_NE(backgroundExport, nullptr);
    declineReviewPrompt();
    exportToPictures(app, backgroundExport, QStringLiteral("PNG"), QStringLiteral("High"), backgroundShown, 5,
                     QString());
    // Back through the editor to the same backgrounds screen.
    click(topLeftButton(backgroundExport));
    ASSERT_EQ(waitForTop<EditorVC>(backgroundsNav), backgroundEditor);
    click(topLeftButton(backgroundEditor));
    ASSERT_EQ(waitForTop<SublimationBackgroundsVC>(backgroundsNav), backgrounds);
  }

  // 6. Fonts: a font and a monogram font downloaded, previewed and shared; a new editor offers them.
  void downloadFonts() {
    // Each font has a tab, a file name, the family the system registers, a local folder and a
    // remote folder.
    struct FontDownload {
      int tab;
      QString fontName, family, localFolder, remoteFolder;
    };
    for (const FontDownload& font :
         {FontDownload{3, "Pacifico-Regular", "Pacifico", "fonts", "FontsApp/Fonts/"},
          FontDownload{4, "GreatVibes-Regular", "Great Vibes", "Monogramfonts", "FontsApp/MonogramFonts/"}}) {
      SCOPED_TRACE(font.fontName.toStdString());
      // The family must not be installed beforehand, so finding it afterwards shows that the app
      // registered it.
      ASSERT_FALSE(QFontDatabase::families().contains(font.family)) << "the font must be new to the system";
      click(app.tabbar()->tabButton(font.tab));
      platform::NavigationController* fontsNav = app.navigation(font.tab);
      auto* catalogue = waitForTop<FontCatalogueVC>(fontsNav);
      ASSERT_NE(catalogue, nullptr) << "the tab did not show its font catalogue";
      ASSERT_TRUE(waitFor([&] { return fontThumbnailsShown(catalogue); }));
      screenshot(app.window(), 6, font.tab == 3 ? QStringLiteral("fonts") : QStringLiteral("monogram-fonts"));
      // The category chip has to be clicked before the row, since the rows list only the chosen
      // category.
      const auto [category, row] = findFont(catalogue, font.fontName);
      ASSERT_GE(row, 0) << "the list has no " << qPrintable(font.fontName);
      clickItem(catalogue->parentCV, category);
      clickItem(catalogue->collectionView, row);
      auto* preview = waitForTop<ShareFontVC>(fontsNav);
      ASSERT_NE(preview, nullptr) << "the font did not open its preview";
      EXPECT_TRUE(
          app.console().contains(QStringLiteral("Font %1 registered successfully.").arg(font.fontName)));
      EXPECT_TRUE(QFontDatabase::families().contains(font.family));
      EXPECT_EQ(preview->textView->font().family(), font.family);
      const QString local = platform::DocumentsFolder::path().value() + QLatin1Char('/') + font.localFolder +
                            QLatin1Char('/') + font.fontName + QStringLiteral(".ttf");
      // The remote path is the folder, then the category's name with '+' for blanks, then
      // "/FontFiles/" and the file.
      const QString remote =
          font.remoteFolder +
          QString::fromStdString(catalogue->fontData.at(category).fontName).replace(' ', '+') +
          QStringLiteral("/FontFiles/") + font.fontName + QStringLiteral(".ttf");
      EXPECT_EQ(fileBytes(local), fileBytes(servedFile(remote)));
      // Exactly one request for the font file.
      EXPECT_EQ(app.server().requests(RunningApp::assetPath(remote), 1), 1);
      screenshot(app.window(), 6,
                 font.tab == 3 ? QStringLiteral("font-preview") : QStringLiteral("monogram-preview"));
      // The number of mails before sharing; the wait below needs one more.
      const int mails = int(mailsReceived(mailLog).size());
      click(preview->shareBtn);
      auto* fontSheet = waitForPresented<platform::ActivityViewController>(preview);
      ASSERT_NE(fontSheet, nullptr) << "Share did not open the share sheet";
      EXPECT_EQ(fontSheet->activityItems(), QList<platform::ActivityItem>{QUrl::fromLocalFile(local)});
      click(fontSheet->sheet()->button(platform::ActivityType::mail));
      ASSERT_TRUE(waitUntilNothingPresented(preview));
      ASSERT_TRUE(waitFor([&] { return mailsReceived(mailLog).size() > mails; }));
      EXPECT_TRUE(mailsReceived(mailLog).last().contains(QStringLiteral("attach=") + local));
      declineReviewPrompt();
      click(topLeftButton(preview));
      ASSERT_EQ(waitForTop<FontCatalogueVC>(fontsNav), catalogue);
    }
    // Back on the home tab, a new logo editor is opened to check the downloaded fonts.
    click(app.tabbar()->tabButton(0));
    ASSERT_EQ(waitForTop<HomeVC>(nav), home);
    chooseParent(home, QStringLiteral("Logos"));
    if (HasFatalFailure()) return;
    clickItem(firstRow(home)->HorizontalCV, 0);
    auto* nextEditor = waitForTop<EditorVC>(nav);
    ASSERT_NE(nextEditor, nullptr);
    ASSERT_TRUE(waitFor([&] { return nextEditor->isTemplateLoaded && firstText(nextEditor); }));
    TextOptionsVC* nextPanel = nextEditor->textOptionsVC;
    // Both downloaded families must be in the new editor's font list.
    for (const char* family : {"Pacifico", "Great Vibes"})
      EXPECT_TRUE(nextPanel->arrayOfFonts.contains(QLatin1String(family))) << family << " is not offered";
    const std::shared_ptr<QuorStickerView> nextText = firstText(nextEditor);
    // A click on the text sticker opens the text options.
    click(nextEditor->canvasHost, onCanvas(nextText));
    ASSERT_TRUE(waitFor([&] { return nextEditor->textOptionsContainer->isVisible(); }));
    clickItem(nextPanel->optionsCV, 0);  // Font
    // If Pacifico is not in the list, indexOf gives -1 and clickItem fails because it finds no
    // cell.
    clickItem(nextPanel->textFontCV, int(nextPanel->arrayOfFonts.indexOf(QStringLiteral("Pacifico"))));
    EXPECT_EQ(labelOf(nextText)->font().family(), QStringLiteral("Pacifico"));
    screenshot(app.window(), 6, QStringLiteral("editor-new-font"));
    click(topLeftButton(nextEditor));
    ASSERT_EQ(waitForTop<HomeVC>(nav), home);
  }

  // 7. The settings side menu: rate the app, write to support, share the app.
  void useTheSettingsMenu() {
    // On the home screen, the top left button opens the side menu.
    click(topLeftButton(home));
    auto* menu = waitForPresented<platform::SideMenuController>(home);
    ASSERT_NE(menu, nullptr) << "the menu button did not open the side menu";
    auto* settings = waitForTop<SettingsVC>(menu->menuNavigationController());
    ASSERT_NE(settings, nullptr);
    // The three rows are rate, support and share, in that order.
    ASSERT_TRUE(waitFor([&] { return settings->tableView->visibleCells().size() == 3; }));
    screenshot(app.window(), 7, QStringLiteral("settings"));
    auto row = [&](int index) { return settings->tableView->cellForRow(platform::IndexPath::forRow(index)); };

    // Rate us: months after the prompts of the export screen, the rating prompt shows; five stars.
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(400);
    // The prompt's clock is moved 400 days on, past the prompts already shown on the export
    // screens.
    platform::ReviewPrompt::setClock([later] { return later; });
    click(row(0));
    platform::ReviewPrompt* prompt = nullptr;
    ASSERT_TRUE(waitFor([&] { return (prompt = platform::ReviewPrompt::presentedPrompt()) != nullptr; }))
        << "Rate us showed no rating prompt";
    screenshot(app.window(), 7, QStringLiteral("settings-rate"));
    // Index 4 is the fifth star.
    click(prompt->starButton(4));
    click(prompt->submitButton());
    ASSERT_TRUE(waitFor([] { return platform::ReviewPrompt::presentedPrompt() == nullptr; }));
    // The prompt goes back to its own clock.
    platform::ReviewPrompt::setClock(nullptr);

    // Support: a message to the support address, sent through the user's mail application.
    const int mailsBefore = int(mailsReceived(mailLog).size());
    // The mails counted before, so the wait below needs one more.
    click(row(1));
    auto* composer = waitForPresented<platform::MailComposer>(settings);
    ASSERT_NE(composer, nullptr) << "Support did not open the mail composer";
    screenshot(app.window(), 7, QStringLiteral("settings-support-mail"));
    // The composer's send button is found by its object name.
    click(composer->view()->findChild<QAbstractButton*>(QStringLiteral("MailComposerSend")));
    ASSERT_TRUE(waitUntilNothingPresented(settings));
    ASSERT_TRUE(waitFor([&] { return mailsReceived(mailLog).size() > mailsBefore; }))
        << "no mail reached the mail application";
    // The handler's last line is read as the mailto: link.
    const QUrl mail(mailsReceived(mailLog).last());
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    // In a mailto: URL the path is the address.
    EXPECT_EQ(mail.path(), SettingsVC::supportAddress());
    const QUrlQuery fields(mail);
    // The subject must be the app's version description, decoded.
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), appVersionDescription());
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("This information will help us to find your issue."));

    // Share App: the store page in the share sheet, copied to the clipboard.
    click(row(2));
    auto* share = waitForPresented<platform::ActivityViewController>(settings);
    ASSERT_NE(share, nullptr) << "Share App did not open the share sheet";
    EXPECT_EQ(share->activityItems(), QList<platform::ActivityItem>{QUrl(SettingsVC::storePageAddress())});
    screenshot(app.window(), 7, QStringLiteral("settings-share-app"));
    click(share->sheet()->button(platform::ActivityType::copyToClipboard));
    ASSERT_TRUE(waitUntilNothingPresented(settings));
    // The copy action puts the store page address on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), SettingsVC::storePageAddress());
  }

  // Everything the app asked the server for along the way was there and arrived whole, but for
  // thumbnails the app itself let go of when their cells moved on to other designs. A picture asked
  // for again once it has arrived may be answered "not modified": the app's cached copy holds.
  void everyRequestAnswered() {
    // These are paths that have already arrived whole with a 200; only these may later be answered
    // 304.
    QSet<QString> arrived;
    for (const AccessLogEntry& entry : app.server().accessLog()) {
      const bool droppedThumbnail = !entry.completed && entry.path.contains(QStringLiteral("/Thumbnails/"));
      const bool revalidated = entry.status == 304 && arrived.contains(entry.path);
      // Each request needs a 200, a 304 for a path that has already arrived, or a 499 (nginx's
      // code for a client that hung up) on a thumbnail the app dropped.
      EXPECT_TRUE(entry.status == 200 || revalidated || (droppedThumbnail && entry.status == 499))
          << qPrintable(entry.path) << " answered " << entry.status;
      EXPECT_TRUE(entry.completed || droppedThumbnail) << qPrintable(entry.path) << " was cut off";
      // A path counts as arrived only after a complete 200, so a 304 before that is rejected.
      if (entry.status == 200 && entry.completed) arrived << entry.path;
    }
  }
};

}  // namespace

// The steps run in order as member-function pointers, because each step needs the screens and
// values the steps before it left.
TEST_F(Journey, FromTheFirstStartThroughEditingExportSavingFontsAndSettings) {
  for (void (Journey::*step)() :
       {&Journey::startOnTheCatalogue, &Journey::editALogo, &Journey::exportIt, &Journey::saveACutFileTwice,
        &Journey::editAndExportABackground, &Journey::downloadFonts, &Journey::useTheSettingsMenu,
        &Journey::everyRequestAnswered}) {
    (this->*step)();
    // After a fatal failure the rest is skipped, since the later steps would start from the wrong
    // screen.
    if (HasFatalFailure()) return;
  }
}

}  // namespace journey
