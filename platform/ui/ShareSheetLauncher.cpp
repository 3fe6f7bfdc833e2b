/*
 * Turns files, folders and mail drafts into requests to the desktop. Mail goes through xdg-email
 * when that executable is found, with an argument list built by xdgEmailArguments. Otherwise it
 * goes through a mailto: URL from mailtoUrl. Both builders reject a draft whose to or cc addresses
 * fail isUsableAddress. A single shared instance is created on demand and can be replaced through
 * setShared.
 */
#include "platform/ui/ShareSheetLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace platform {

namespace {

// Holds the shared instance; it stays empty until shared() first runs or setShared fills it.
std::shared_ptr<ShareSheetLauncher>& sharedSlot() {
  static std::shared_ptr<ShareSheetLauncher> slot;
  return slot;
}

QString plainBody(const MailDraft& draft) {
  // Mail handlers take plain text from the command line and from mailto: links.
  return draft.bodyIsHTML ? QTextDocumentFragment::fromHtml(draft.body).toPlainText() : draft.body;
}

// An empty list counts as usable, so a draft with no recipients still builds.
bool allUsable(const QStringList& addresses) {
  for (const QString& address : addresses)
    if (!ShareSheetLauncher::isUsableAddress(address)) return false;
  return true;
}

}  // namespace

bool ShareSheetLauncher::isUsableAddress(const QString& address) {
  if (address.isEmpty() || address.startsWith('-') || address.count('@') != 1) return false;
  for (const QChar c : address)
    if (c.isSpace() || c.category() == QChar::Other_Control || c == ',' || c == '?' || c == '&') return false;
  return true;
}

std::optional<QStringList> ShareSheetLauncher::xdgEmailArguments(const MailDraft& draft) {
  if (!allUsable(draft.toRecipients) || !allUsable(draft.ccRecipients)) return std::nullopt;
  // Options come first and the to-addresses come last as plain arguments; an empty subject or body
  // gets no option at all.
  QStringList args{"--utf8"};
  for (const QString& cc : draft.ccRecipients) args << "--cc" << cc;
  if (!draft.subject.isEmpty()) args << "--subject" << draft.subject;
  const QString body = plainBody(draft);
  if (!body.isEmpty()) args << "--body" << body;
  // Attachment paths are made absolute, so the mail handler finds them whatever its working
  // directory is.
  for (const QString& path : draft.attachmentPaths) args << "--attach" << QFileInfo(path).absoluteFilePath();
  args << draft.toRecipients;
  return args;
}

QUrl ShareSheetLauncher::mailtoUrl(const MailDraft& draft) {
  if (!allUsable(draft.toRecipients) || !allUsable(draft.ccRecipients)) return {};
  QUrl url;
  url.setScheme("mailto");
  // The recipients become the path, joined by commas, which is why isUsableAddress refuses commas
  // inside an address.
  url.setPath(draft.toRecipients.join(','));
  // Encoded by hand so that "+", "&" and "=" inside the texts stay literal.
  QStringList query;
  auto item = [&query](const char* key, const QString& value) {
    // toPercentEncoding leaves only unreserved characters unescaped, so a subject "a+b&c" becomes
    // "a%2Bb%26c".
    query << QString::fromLatin1(key) + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
  };
  if (!draft.ccRecipients.isEmpty()) item("cc", draft.ccRecipients.join(','));
  if (!draft.subject.isEmpty()) item("subject", draft.subject);
  const QString body = plainBody(draft);
  if (!body.isEmpty()) item("body", body);
  // StrictMode makes QUrl take the already-encoded query without decoding it again.
  if (!query.isEmpty()) url.setQuery(query.join('&'), QUrl::StrictMode);
  return url;
}

bool ShareSheetLauncher::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool ShareSheetLauncher::showInFileManager(const QString& path) {
  const QFileInfo info(path);
  // A folder is opened as it is; for a file, its containing folder is opened.
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool ShareSheetLauncher::composeMail(const MailDraft& draft) {
  const QString xdgEmail = QStandardPaths::findExecutable("xdg-email");
  // Once xdg-email is found, a rejected draft or a failed start returns false without trying the
  // mailto: link.
  if (!xdgEmail.isEmpty()) {
    const auto args = xdgEmailArguments(draft);
    return args && QProcess::startDetached(xdgEmail, *args);
  }
  const QUrl url = mailtoUrl(draft);
  return !url.isEmpty() && QDesktopServices::openUrl(url);
}

QString ShareSheetLauncher::mailHandler() {
  const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  if (xdgMime.isEmpty()) return {};
  QProcess process;
  process.start(xdgMime, {"query", "default", "x-scheme-handler/mailto"});
  // Gives xdg-mime five seconds; after that the process is killed and waited for, so none is left
  // running.
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  // A crash or a non-zero exit reads as no handler; otherwise the trimmed first output is the
  // desktop entry.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

ShareSheetLauncher& ShareSheetLauncher::shared() {
  auto& slot = sharedSlot();
  // Created on first use, and again after setShared(nullptr) empties the slot.
  if (!slot) slot = std::make_shared<ShareSheetLauncher>();
  return *slot;
}

void ShareSheetLauncher::setShared(std::shared_ptr<ShareSheetLauncher> launcher) {
  sharedSlot() = std::move(launcher);
}

}  // namespace platform
