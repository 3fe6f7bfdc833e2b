/*
 * Implements the mail composer screen. Setters store recipients, subject and body in members and,
 * once loadView has built the form, also push them into its fields; the recipient and subject
 * getters then read back from those fields so the user's edits count. Attachments are written as
 * files into a cache folder of this composer's own and kept as a list of paths. Send builds a
 * MailDraft, checks each address and hands the draft to ShareSheetLauncher. Send and Cancel both
 * end in finish, which marks the composer finished so later calls do nothing, and the destructor
 * deletes the attachment folder unless the draft was sent.
 */
#include "platform/ui/MailComposer.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>

#include "platform/ui/Palette.h"
#include "platform/ui/ShareSheetLauncher.h"

namespace platform {

namespace {

const QString kDomain = QStringLiteral("MailComposer");

// Splits on commas or semicolons, trims each piece and drops the blank ones; e.g. "a@x, ;b@y "
// gives the two entries "a@x" and "b@y".
QStringList splitAddresses(const QString& text) {
  QStringList addresses;
  for (const QString& part : text.split(QRegularExpression("[,;]"), Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty()) addresses << part.trimmed();
  return addresses;
}

}  // namespace

MailComposer::MailComposer(QObject* parent) : ViewController(parent) {}

MailComposer::~MailComposer() {
  // Taken off the on-screen list here as well, so the list keeps no pointer to a composer
  // destroyed without disappearing first.
  OnScreenList<MailComposer>::remove(this);
  // The attachments written for this message were handed over by now or are not needed.
  if (!attachmentFolder_.isEmpty() && !handedOver_) QDir(attachmentFolder_).removeRecursively();
}

// An empty mail handler from ShareSheetLauncher means no mail application, so sending is not
// offered.
bool MailComposer::canSendMail() { return !ShareSheetLauncher::shared().mailHandler().isEmpty(); }

MailComposeDelegate* MailComposer::mailComposeDelegate() const { return delegate_.get(); }

void MailComposer::setMailComposeDelegate(MailComposeDelegate* delegate) { delegate_.set(delegate); }

// Before loadView only the member is set; afterwards the visible field is updated too, so both
// stay in step.
void MailComposer::setToRecipients(const QStringList& recipients) {
  to_ = recipients;
  if (toField_) toField_->setText(recipients.join(", "));
}

void MailComposer::setSubject(const QString& subject) {
  subject_ = subject;
  if (subjectField_) subjectField_->setText(subject);
}

void MailComposer::setMessageBody(const QString& body, bool isHTML) {
  body_ = body;
  bodyIsHTML_ = isHTML;
  if (!bodyField_) return;
  if (isHTML)
    bodyField_->setHtml(body);
  else
    bodyField_->setPlainText(body);
}

void MailComposer::addAttachmentData(const QByteArray& data, const QString& mimeType,
                                     const QString& fileName) {
  Q_UNUSED(mimeType);  // the mail application tells the type from the file
  // The folder is made with the first attachment, under the cache location with a fresh UUID, so
  // each composer has its own folder and the destructor can remove it whole.
  if (attachmentFolder_.isEmpty())
    attachmentFolder_ = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/mail/" +
                        QUuid::createUuid().toString(QUuid::WithoutBraces);
  // QFileInfo::fileName keeps only the part after the last separator, so "../x.pdf" becomes
  // "x.pdf" inside the folder.
  QString name = QFileInfo(fileName).fileName();  // never a path outside the folder
  // An empty name, "." or ".." would name the folder itself or its parent, so a fixed name is used
  // instead.
  if (name.isEmpty() || name == "." || name == "..") name = QStringLiteral("attachment");
  const QString path = QDir(attachmentFolder_).filePath(name);
  // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
  // leaves no partial attachment.
  QSaveFile file(path);
  // Any failure, whether making the folder, opening, a short write or the commit, skips this
  // attachment with a warning and leaves the list unchanged.
  if (!QDir().mkpath(attachmentFolder_) || !file.open(QIODevice::WriteOnly) ||
      file.write(data) != data.size() || !file.commit()) {
    qWarning("MailComposer: cannot write the attachment %s", qPrintable(path));
    return;
  }
  // A second attachment with the same name overwrites the file on disk and moves to the end of the
  // list instead of appearing twice.
  attachments_.removeAll(path);
  attachments_ << path;
}

// Once the form exists its text is returned, so recipients the user typed count; before that the
// stored list is returned.
QStringList MailComposer::toRecipients() const { return toField_ ? splitAddresses(toField_->text()) : to_; }

QString MailComposer::subject() const { return subjectField_ ? subjectField_->text() : subject_; }

MailComposer* MailComposer::presentedComposer() { return OnScreenList<MailComposer>::last(); }

// Empty unless the error label exists and is showing, which send does after rejecting an address.
QString MailComposer::errorMessage() const {
  return error_ && !error_->isHidden() ? error_->text() : QString();
}

void MailComposer::loadView() {
  auto* root = new QWidget;
  root->setObjectName("MailComposer");
  root->setAutoFillBackground(true);
  QPalette palette = root->palette();
  palette.setColor(QPalette::Window, Qt::white);
  root->setPalette(palette);

  auto* cancelButton = new QPushButton(tr("Cancel"), root);
  cancelButton->setObjectName("MailComposerCancel");
  auto* sendButton = new QPushButton(tr("Send"), root);
  sendButton->setObjectName("MailComposerSend");
  sendButton->setToolTip(tr("Opens the message in your mail application"));
  for (QPushButton* button : {cancelButton, sendButton}) {
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 6px 10px; color: %1; }")
                              .arg(Palette::dialogButtonText().name()));
  }
  QFont bold = sendButton->font();
  bold.setBold(true);
  sendButton->setFont(bold);
  connect(cancelButton, &QPushButton::clicked, this, &MailComposer::cancel);
  connect(sendButton, &QPushButton::clicked, this, &MailComposer::send);
  auto* title = new QLabel(tr("New Message"), root);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  auto* top = new QHBoxLayout;
  top->addWidget(cancelButton);
  top->addWidget(title, 1);
  top->addWidget(sendButton);

  // The fields start from the stored values, so setters called before the view loads still show
  // up.
  toField_ = new QLineEdit(to_.join(", "), root);
  toField_->setObjectName("MailComposerTo");
  subjectField_ = new QLineEdit(subject_, root);
  subjectField_->setObjectName("MailComposerSubject");
  bodyField_ = new QTextEdit(root);
  bodyField_->setObjectName("MailComposerBody");
  // Goes through setMessageBody so the body lands as HTML or plain text, as it was given.
  setMessageBody(body_, bodyIsHTML_);
  auto* form = new QFormLayout;
  form->addRow(tr("To:"), toField_);
  form->addRow(tr("Subject:"), subjectField_);
  // The attachment names are read once here; the label does not change for attachments added after
  // the view is built.
  if (!attachments_.isEmpty()) {
    QStringList names;
    for (const QString& path : attachments_) names << QFileInfo(path).fileName();
    form->addRow(tr("Attached:"), new QLabel(names.join(", "), root));
  }

  error_ = new QLabel(root);
  error_->setObjectName("MailComposerError");
  error_->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::errorText().name()));
  error_->setWordWrap(true);
  error_->hide();

  auto* layout = new QVBoxLayout(root);
  layout->addLayout(top);
  layout->addLayout(form);
  layout->addWidget(error_);
  layout->addWidget(bodyField_, 1);
  setView(root);
}

void MailComposer::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  OnScreenList<MailComposer>::add(this);
}

void MailComposer::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  OnScreenList<MailComposer>::remove(this);
}

void MailComposer::send() {
  // After finish has run, Send does nothing, so the delegate hears of one outcome only.
  if (finished_) return;
  MailDraft draft;
  draft.toRecipients = toRecipients();
  draft.subject = subject();
  // The body as the user left it; HTML only when it came as HTML.
  if (bodyField_)
    draft.body = bodyIsHTML_ ? bodyField_->toHtml() : bodyField_->toPlainText();
  else
    draft.body = body_;
  draft.bodyIsHTML = bodyIsHTML_;
  draft.attachmentPaths = attachments_;
  // Every recipient is checked; the first unusable one stops the send and nothing is handed over.
  for (const QString& address : draft.toRecipients + draft.ccRecipients) {
    if (!ShareSheetLauncher::isUsableAddress(address)) {
      // A typing error stays in the composer for the user to correct.
      if (error_) {
        error_->setText(tr("“%1” is not a valid e-mail address.").arg(address));
        error_->show();
      }
      return;
    }
  }
  // When the launcher cannot open the mail application, the composer ends as Failed with code 1 in
  // this file's error domain.
  if (!ShareSheetLauncher::shared().composeMail(draft)) {
    finish(MailComposeResult::Failed, Error(kDomain, 1, tr("The mail application could not be opened.")));
    return;
  }
  finish(MailComposeResult::Sent, std::nullopt);
}

void MailComposer::cancel() {
  if (finished_) return;
  finish(MailComposeResult::Cancelled, std::nullopt);
}

void MailComposer::finish(MailComposeResult result, std::optional<Error> error) {
  finished_ = true;
  // Only a sent draft keeps its attachment files, since the mail application may still read them;
  // in every other outcome the destructor removes the folder.
  handedOver_ = result == MailComposeResult::Sent;
  // With a delegate, the delegate is responsible for dismissing; without one, the composer
  // dismisses itself.
  if (MailComposeDelegate* d = mailComposeDelegate())
    d->mailComposeController(this, result, error);
  else
    dismiss(true);
}

}  // namespace platform
