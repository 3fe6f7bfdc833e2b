#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <functional>

#include "platform/ui/View.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace platform {

// The in-app rating prompt behind the store's review request: five stars, "Not Now" and "Submit",
// laid over the active window without blocking it. Escape in that window is "Not Now".
//
// Like the store's request, asking does not promise a prompt. It appears only when the throttle
// allows: never more than three times in any 365 days, never within 30 days of the last one, never
// again for an app version once the user has rated it, and never while one is on screen. The dates
// and the rating are kept in the user defaults.
class ReviewPrompt : public View {
  Q_OBJECT

 public:
  static constexpr int kMaxPromptsPerYear = 3;
  static constexpr int kMinDaysBetweenPrompts = 30;

  // Shows the prompt over the active window (else the first visible window) when the throttle
  // allows; true when it was shown.
  static bool requestReview();
  // How many times this process has asked for the prompt, shown or not (for tests of callers).
  static int requestCount();
  // Whether a prompt asked for at `now` would be shown (ignoring whether a window exists).
  static bool throttleAllows(const QDateTime& now);
  // The prompt on screen, or nullptr.
  static ReviewPrompt* presentedPrompt();
  // The time the throttle reads; nullptr restores the system clock (for tests).
  static void setClock(std::function<QDateTime()> clock);

  int rating() const { return rating_; }
  // Selects 1 to 5 stars as a tap on the n-th star would.
  void rate(int stars);
  // Records the chosen rating and closes; does nothing while no star is chosen.
  void submit();
  // Closes without a rating.
  void notNow();

  QToolButton* starButton(int index) const { return stars_.value(index); }
  QPushButton* submitButton() const { return submitButton_; }

 signals:
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit ReviewPrompt(QWidget* window);
  void close();

  QList<QToolButton*> stars_;
  QPushButton* submitButton_ = nullptr;
  int rating_ = 0;
};

}  // namespace platform
