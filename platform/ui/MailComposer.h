#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/PresentedComponent.h"
#include "platform/ui/ViewController.h"

class QLabel;
class QLineEdit;
class QTextEdit;

namespace platform {

class MailComposer;

// How the composer ended. A message handed to the user's mail application counts as sent: from
// there the mail application owns it.
enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailComposeDelegate {
 public:
  virtual ~MailComposeDelegate() = default;
  // The composer has finished; the delegate dismisses it.
  virtual void mailComposeController(MailComposer* controller, MailComposeResult result,
                                     const std::optional<Error>& error) = 0;
};

// The mail composer: shows the message (recipients, subject, body and attachments, all but the
// attachments editable) and, on Send, hands it to the user's mail application through
// ShareSheetLauncher. Mail can be sent when a mailto: handler is registered.
class MailComposer : public ViewController {
  Q_OBJECT

 public:
  explicit MailComposer(QObject* parent = nullptr);
  ~MailComposer() override;

  static bool canSendMail();

  // Held weakly when the delegate is a QObject.
  MailComposeDelegate* mailComposeDelegate() const;
  void setMailComposeDelegate(MailComposeDelegate* delegate);

  void setToRecipients(const QStringList& recipients);
  void setSubject(const QString& subject);
  void setMessageBody(const QString& body, bool isHTML);
  // Attaches `data` as a file named `fileName` (its folder part is ignored).
  void addAttachmentData(const QByteArray& data, const QString& mimeType, const QString& fileName);

  QStringList toRecipients() const;
  QString subject() const;
  QString messageBody() const { return body_; }
  bool isBodyHTML() const { return bodyIsHTML_; }
  QStringList attachmentPaths() const { return attachments_; }

  // For tests and tools: the composer on screen, its Send and Cancel.
  static MailComposer* presentedComposer();
  void send();
  void cancel();
  // Escape: as the Cancel button.
  bool cancelOnEscape() override {
    cancel();
    return true;
  }
  QString errorMessage() const;

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void finish(MailComposeResult result, std::optional<Error> error);

  QStringList to_;
  QString subject_;
  QString body_;
  bool bodyIsHTML_ = false;
  QStringList attachments_;
  QString attachmentFolder_;
  bool finished_ = false;
  bool handedOver_ = false;  // the mail application may still read the attachments

  WeakInterface<MailComposeDelegate> delegate_;

  QLineEdit* toField_ = nullptr;
  QLineEdit* subjectField_ = nullptr;
  QTextEdit* bodyField_ = nullptr;
  QLabel* error_ = nullptr;
};

}  // namespace platform
