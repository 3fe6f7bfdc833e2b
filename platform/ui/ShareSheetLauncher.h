#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

namespace platform {

// A message handed to the user's mail application.
struct MailDraft {
  QStringList toRecipients;
  QStringList ccRecipients;
  QString subject;
  QString body;
  bool bodyIsHTML = false;
  QStringList attachmentPaths;  // local files
};

// Hands files, links and mail drafts over to the user's other desktop applications: the default
// application of a file, the file manager, the mail handler. The share sheet and the mail composer
// reach the desktop only through the shared instance, so tests can put a recording stand-in in its
// place and nothing external ever starts.
class ShareSheetLauncher {
 public:
  virtual ~ShareSheetLauncher() = default;

  // Opens a file with its default application, or a web address in the browser.
  virtual bool openUrl(const QUrl& url);
  // Opens the folder that holds `path` in the file manager.
  virtual bool showInFileManager(const QString& path);
  // Opens a new message in the mail handler (xdg-email when present, else a mailto: link, which
  // carries no attachments). False when the draft has an unusable address or nothing could start.
  virtual bool composeMail(const MailDraft& draft);
  // The desktop entry registered for mailto: links ("thunderbird.desktop"), empty when none.
  virtual QString mailHandler();

  // The arguments given to xdg-email for `draft`; none when an address is unusable.
  static std::optional<QStringList> xdgEmailArguments(const MailDraft& draft);
  // The mailto: link for `draft` (without attachments); an empty URL when an address is unusable.
  static QUrl mailtoUrl(const MailDraft& draft);
  // A plain address: one "@", no blanks, no control characters and no leading "-" (so it can never
  // be read as an option by the mail handler's command line).
  static bool isUsableAddress(const QString& address);

  static ShareSheetLauncher& shared();
  // Replaces the shared instance; nullptr restores the desktop one.
  static void setShared(std::shared_ptr<ShareSheetLauncher> launcher);
};

}  // namespace platform
