#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>

#include "platform/core/Error.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/ViewController.h"

class QFileDialog;

namespace platform {

class PopoverArrow;
struct MailDraft;

// What can be shared: a URL (a local file, or a web address), an image, or a text.
using ActivityItem = std::variant<QUrl, QImage, QString>;

// The activities the share sheet offers; the texts are the raw values its completion reports.
namespace ActivityType {
inline const QString saveCopy = QStringLiteral("SaveCopy");
inline const QString copyToClipboard = QStringLiteral("CopyToClipboard");
inline const QString openWithDefaultApp = QStringLiteral("OpenWithDefaultApp");
inline const QString showInFileManager = QStringLiteral("ShowInFileManager");
inline const QString mail = QStringLiteral("Mail");
}  // namespace ActivityType

// The share sheet: presented over the current screen, it offers the actions that fit its items
// (save a copy through a file dialog, copy to the clipboard, open with the default application,
// show in the file manager, e-mail through the user's mail handler) and reports how it ended
// through the completion handler, once, after it has gone: the activity chosen (none when the
// sheet was closed without one), whether it completed, the items it produced (the saved copies)
// and the error of a failed activity. Other applications are reached only through
// ShareSheetLauncher.
class ActivityViewController : public ViewController {
  Q_OBJECT

 public:
  using CompletionWithItemsHandler =
      std::function<void(std::optional<QString> activityType, bool completed,
                         std::optional<QList<ActivityItem>> returnedItems, std::optional<Error> error)>;

  explicit ActivityViewController(const QList<ActivityItem>& activityItems, QObject* parent = nullptr);
  ~ActivityViewController() override;

  const QList<ActivityItem>& activityItems() const { return items_; }
  void setCompletionWithItemsHandler(CompletionWithItemsHandler handler) { completion_ = std::move(handler); }

  // The view the sheet points at on a tablet (the popover anchor); on a phone it rises from the
  // bottom edge whatever the anchor.
  QWidget* sourceView() const { return sourceView_; }
  void setSourceView(QWidget* view) { sourceView_ = view; }

  // The activities that fit the items, in the order the sheet lists them.
  QStringList availableActivityTypes() const;
  // Runs an activity as a tap on its row would; false when it is not offered.
  bool performActivity(const QString& activityType);
  // Closes the sheet without an activity.
  void cancel();
  // Escape: cancel().
  bool cancelOnEscape() override {
    cancel();
    return true;
  }

  // The sheet on screen most recently presented, or nullptr (for tests and tools).
  static ActivityViewController* presentedSheet();
  ShareSheet* sheet() const { return sheet_; }
  // The save dialog of "save a copy" while it is open.
  QFileDialog* saveDialog() const;

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void layoutSheet();
  void startSaveCopy();
  void copyToClipboard();
  void openWithDefaultApp();
  void revealInFileManager();
  void sendMail();
  void deliverResult();
  void saveCopies(const QString& destination);
  void finish(std::optional<QString> activityType, bool completed,
              std::optional<QList<ActivityItem>> returned = {}, std::optional<Error> error = {});
  // A local file that stands for `item` (the file itself, or an image written to the cache).
  std::optional<QString> fileFor(const ActivityItem& item, std::optional<Error>* error) const;
  std::optional<MailDraft> mailDraft(std::optional<Error>* error) const;

  friend class ActivitySheetBackdrop;
  // How far a tablet's sheet stands from its anchor: the depth of the arrow that points at it.
  static constexpr int kArrowDepth = 8;
  QList<ActivityItem> items_;
  CompletionWithItemsHandler completion_;
  QPointer<QWidget> sourceView_;
  QPointer<ShareSheet> sheet_;
  QPointer<PopoverArrow> arrow_;
  QPointer<QFileDialog> saveDialog_;
  mutable std::optional<bool> mailAvailable_;
  bool finishing_ = false;
  bool reported_ = false;
  std::optional<QString> resultType_;
  bool resultCompleted_ = false;
  std::optional<QList<ActivityItem>> resultItems_;
  std::optional<Error> resultError_;
};

}  // namespace platform
