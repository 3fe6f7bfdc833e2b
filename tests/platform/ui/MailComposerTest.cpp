/*
 * Tests of the mail composer, which collects a draft and hands it to the desktop's mail
 * application. ComposerOnScreen fills a composer with a recipient, subject, HTML body and one
 * attachment, gives it a ResultRecorder as delegate, and presents it in a host window while a
 * launcher scope records each hand-over and can be made to fail. ApplicationsScope points the
 * desktop lookup at a temporary folder, so whether mail can be sent depends only on the handler
 * entry a test writes there. The tests check the edited draft that is handed over, addresses that
 * are refused, and the results and attachment clean-up after cancelling or a failed hand-over.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/MailComposer.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace platform;
using namespace sharing_test;

namespace {

// Like the settings screen: records the result and dismisses the composer.
class ResultRecorder : public QObject, public MailComposeDelegate {
 public:
  // One entry per delegate call, in call order; errors runs in step with results.
  QList<MailComposeResult> results;
  QList<std::optional<Error>> errors;
  void mailComposeController(MailComposer* controller, MailComposeResult result,
                             const std::optional<Error>& error) override {
    results << result;
    errors << error;
    // Dismissing from inside the callback is what lets the tests wait until nothing is presented.
    controller->dismiss(true);
  }
};

// Members are built in declaration order, so the launcher scope and host exist before the composer
// is presented, and they are destroyed after the recorder.
struct ComposerOnScreen {
  LauncherScope launcher;
  HostWindow host;
  ResultRecorder recorder;
  // A QPointer turns null if the composer is deleted once dismissed, instead of dangling.
  QPointer<MailComposer> composer = new MailComposer;

  ComposerOnScreen() {
    composer->setMailComposeDelegate(&recorder);
    composer->setToRecipients({"support@example.com"});
    composer->setSubject("Tavrin 1.0 (1)");
    composer->setMessageBody("This information will help us to find your issue.", true);
    // The name carries parent-folder parts; the send test expects only the file name to survive,
    // with the file placed under the test home.
    composer->addAttachmentData("log lines", "text/plain", "../../report.txt");
    host.present(composer);
  }
};

// Points the desktop's application folders at `folder` for the scope, so that only the handlers
// registered there are known.
struct ApplicationsScope {
  QTemporaryDir folder;
  QMap<QByteArray, QByteArray> saved;
  ApplicationsScope() {
    // Each variable is saved, then pointed at its own subfolder holding an empty applications
    // folder, so no handler from the machine's usual folders is found.
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      saved[name] = qgetenv(name);
      qputenv(name, (folder.path() + "/" + name).toUtf8());
      QDir().mkpath(folder.path() + "/" + name + "/applications");
    }
  }
  ~ApplicationsScope() {
    // Puts back each value saved in the constructor.
    for (auto it = saved.begin(); it != saved.end(); ++it) qputenv(it.key().constData(), it.value());
  }
  void registerMailHandler() {
    // The entry declares the mailto scheme handler; its command only runs a program that exits at
    // once.
    QFile desktop(folder.path() + "/XDG_DATA_HOME/applications/test-mail.desktop");
    desktop.open(QIODevice::WriteOnly);
    desktop.write(
        "[Desktop Entry]\nType=Application\nName=Test Mail\nExec=true %u\n"
        "MimeType=x-scheme-handler/mailto;\n");
  }
};

}  // namespace

TEST(MailComposer, CanSendMailOnlyWhenAMailtoHandlerIsRegistered) {
  ApplicationsScope applications;
  // The folders hold no entry yet, so no handler is found.
  EXPECT_FALSE(MailComposer::canSendMail());
  applications.registerMailHandler();
  EXPECT_TRUE(MailComposer::canSendMail());
  EXPECT_EQ(ShareSheetLauncher::shared().mailHandler(), "test-mail.desktop");
}

TEST(MailComposer, SendHandsTheMessageAsEditedToTheMailApplication) {
  ComposerOnScreen shown;
  EXPECT_EQ(MailComposer::presentedComposer(), shown.composer);
  auto* subject = shown.composer->view()->findChild<QLineEdit*>("MailComposerSubject");
  subject->setText("Tavrin 1.0 (1) - export fails");
  // The send button is found by object name and clicked, as a user would.
  QTest::mouseClick(shown.composer->view()->findChild<QWidget*>("MailComposerSend"), Qt::LeftButton);

  ASSERT_EQ(shown.launcher->mails.size(), 1);
  const MailDraft& draft = shown.launcher->mails[0];
  EXPECT_EQ(draft.toRecipients, QStringList{"support@example.com"});
  EXPECT_EQ(draft.subject, "Tavrin 1.0 (1) - export fails");
  EXPECT_TRUE(draft.bodyIsHTML);
  EXPECT_TRUE(draft.body.contains("This information will help us to find your issue."));
  ASSERT_EQ(draft.attachmentPaths.size(), 1);
  const QString attachment = draft.attachmentPaths[0];
  EXPECT_EQ(QFileInfo(attachment).fileName(), "report.txt") << "the folder part of the name is dropped";
  // The attachment is written under the test home, not at the relative path it was given.
  EXPECT_TRUE(attachment.startsWith(testenv::home()));
  QFile file(attachment);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "log lines");

  EXPECT_EQ(shown.recorder.results, QList<MailComposeResult>{MailComposeResult::Sent});
  EXPECT_TRUE(shown.host.waitUntilNothingPresented());
}

TEST(MailComposer, AnUnusableAddressStaysInTheComposerForCorrection) {
  // Each address breaks a different rule: no at sign, leading dashes, a space, two at signs. None
  // may reach the launcher or the delegate, and the error message must name the address.
  const QStringList bad = {"no-at-sign", "--attach=/etc/passwd@example.com", "two words@example.com",
                           "a@b@example.com"};
  for (const QString& address : bad) {
    ComposerOnScreen shown;
    shown.composer->view()->findChild<QLineEdit*>("MailComposerTo")->setText(address);
    shown.composer->send();
    EXPECT_TRUE(shown.launcher->mails.isEmpty()) << address.toStdString();
    EXPECT_TRUE(shown.recorder.results.isEmpty()) << address.toStdString();
    EXPECT_TRUE(shown.composer->errorMessage().contains(address))
        << shown.composer->errorMessage().toStdString();
  }
}

TEST(MailComposer, CancelAndAFailedHandOverAreReportedAndDropTheAttachments) {
  struct Case {
    const char* name;
    std::function<void(ComposerOnScreen&)> act;
    MailComposeResult expected;
    bool hasError;
  };
  const QList<Case> cases = {
      {"cancel", [](ComposerOnScreen& s) { s.composer->cancel(); }, MailComposeResult::Cancelled, false},
      {"no mail application",
       [](ComposerOnScreen& s) {
         s.launcher->succeeds = false;
         s.composer->send();
       },
       MailComposeResult::Failed, true},
  };
  for (const Case& c : cases) {
    QString attachment;
    {
      ComposerOnScreen shown;
      // value(0) gives an empty path if there is no attachment, and the existence check then
      // fails.
      attachment = shown.composer->attachmentPaths().value(0);
      ASSERT_TRUE(QFile::exists(attachment)) << c.name;
      c.act(shown);
      EXPECT_EQ(shown.recorder.results, QList<MailComposeResult>{c.expected}) << c.name;
      EXPECT_EQ(shown.recorder.errors.value(0).has_value(), c.hasError) << c.name;
      EXPECT_TRUE(shown.host.waitUntilNothingPresented()) << c.name;
    }
    // Pending events are run after the composer's scope ends, before the file is looked for.
    testenv::drainEvents();
    EXPECT_FALSE(QFile::exists(attachment)) << c.name << ": nothing was handed over, so nothing is kept";
  }
}

TEST(MailComposer, SupportMailIsShownWholeInTheWindow) {
  ComposerOnScreen shown;
  EXPECT_TRUE(testenv::shownWhole(shown.composer->view()));
  // Keeps a picture of the window for inspection.
  testenv::saveScreen(&shown.host.window, "mail_composer");
}
