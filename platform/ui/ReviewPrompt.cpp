/*
 * Decides whether a rating prompt may appear, and runs it while it is on screen. requestReview()
 * counts the call and checks three things: whether a prompt is already current, what the throttle
 * says about the stored dates and the rated version, and whether a host window exists. Only then
 * does it record the date and lay a new prompt over that window. The prompt keeps itself sized to
 * the window through an event filter and takes the window's Escape key. It closes through submit
 * or notNow, which both reach close(). The process-wide clock, request count and current-prompt
 * pointer are shared by all of these steps, and the dates and rating persist in the user defaults.
 */
#include "platform/ui/ReviewPrompt.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Under these keys the user defaults store the shown dates as comma-separated epoch seconds, the
// version that was rated, and the chosen rating.
const QString kShownDatesKey = QStringLiteral("ReviewPromptShownDates");
const QString kRatedVersionKey = QStringLiteral("ReviewPromptRatedVersion");
const QString kRatingKey = QStringLiteral("ReviewPromptRating");

// Empty until setClock installs a function; while it is empty, now() reads the system time in UTC.
std::function<QDateTime()>& clock() {
  static std::function<QDateTime()> fn;
  return fn;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTimeUtc(); }

// Counts every call to requestReview, including the ones that return false.
int& requests() {
  static int count = 0;
  return count;
}

// A QPointer clears itself when the prompt is destroyed, so a deleted prompt never reads as
// current.
QPointer<ReviewPrompt>& current() {
  static QPointer<ReviewPrompt> prompt;
  return prompt;
}

QString appVersion() { return Bundle::infoValue("CFBundleShortVersionString").value_or(QString()); }

// Seconds since the epoch of every prompt shown, oldest first.
QList<qint64> shownDates() {
  // Parts that do not parse as whole numbers are skipped rather than failing the whole list.
  QList<qint64> dates;
  const QString stored = UserDefaults::standard().stringForKey(kShownDatesKey).value_or(QString());
  for (const QString& part : stored.split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 seconds = part.toLongLong(&ok);
    if (ok) dates << seconds;
  }
  return dates;
}

// Rewrites the stored list with only the dates that are later than 365 days before `when`, then
// appends `when`. For example, with `when` at 1,000,000,000 the cut-off is 968,464,000, so a
// stored 968,000,000 is dropped.
void recordShown(const QDateTime& when) {
  QStringList parts;
  const qint64 yearAgo = when.addDays(-365).toSecsSinceEpoch();
  for (qint64 seconds : shownDates())
    if (seconds > yearAgo) parts << QString::number(seconds);  // older ones no longer count
  parts << QString::number(when.toSecsSinceEpoch());
  UserDefaults::standard().setString(kShownDatesKey, parts.join(','));
}

// Tries the window sources in order: the key window if it is visible, then the application's
// active window, then the first visible top-level window that is not a popup.
QWidget* hostWindow() {
  if (QWidget* key = Window::keyWindow(); key && key->isVisible()) return key;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->isWindow() && !(widget->windowFlags() & Qt::Popup)) return widget;
  return nullptr;
}

}  // namespace

// Refuses when the stored rated version equals the current one, and when any shown date lies less
// than 30 days before `when`. Otherwise it counts the dates within 365 days and allows fewer than
// three. For example, dates 10 and 200 days back count as 2, which is allowed; dates 40, 100 and
// 300 days back count as 3, which is refused.
bool ReviewPrompt::throttleAllows(const QDateTime& when) {
  const auto rated = UserDefaults::standard().stringForKey(kRatedVersionKey);
  if (rated && *rated == appVersion()) return false;
  const qint64 t = when.toSecsSinceEpoch();
  int withinYear = 0;
  for (qint64 seconds : shownDates()) {
    if (t - seconds < qint64(kMinDaysBetweenPrompts) * 86400) return false;
    if (t - seconds < qint64(365) * 86400) ++withinYear;
  }
  return withinYear < kMaxPromptsPerYear;
}

bool ReviewPrompt::requestReview() {
  // Incremented before any check, so requestCount also includes refused requests.
  ++requests();
  if (current()) return false;
  const QDateTime when = now();
  if (!throttleAllows(when)) return false;
  QWidget* window = hostWindow();
  if (!window) return false;  // nothing to show it on: it does not count
  // The date is recorded only once a host window exists, so a request with no window does not use
  // up the throttle.
  recordShown(when);
  auto* prompt = new ReviewPrompt(window);
  // Set before showing, so every later request returns false until close() clears it.
  current() = prompt;
  prompt->show();
  prompt->raise();
  return true;
}

int ReviewPrompt::requestCount() { return requests(); }

ReviewPrompt* ReviewPrompt::presentedPrompt() { return current(); }

void ReviewPrompt::setClock(std::function<QDateTime()> fn) { clock() = std::move(fn); }

// The prompt is a child of the window and covers the window's whole rect; the filter installed
// here keeps that rect after resizes and catches Escape.
ReviewPrompt::ReviewPrompt(QWidget* window) : View(window) {
  setObjectName("ReviewPrompt");
  setGeometry(window->rect());
  window->installEventFilter(this);

  auto* card = new View(this);
  card->setObjectName("ReviewPromptCard");
  card->setFixedWidth(290);
  card->setBackgroundColor(Palette::cardBackground());
  card->layer().setCornerRadius(14);
  card->layer().setShadowColor(QColor(Qt::black));
  card->layer().setShadowOpacity(0.25f);
  card->layer().setShadowRadius(12);

  const QString name = Bundle::infoValue("CFBundleName").value_or(QApplication::applicationName());
  auto* title = new QLabel(tr("Enjoying %1?").arg(name), card);
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  auto* message = new QLabel(tr("Tap a star to rate it."), card);
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);

  auto* starRow = new QHBoxLayout;
  starRow->setSpacing(4);
  starRow->addStretch();
  // Each star's lambda captures its own index, so a click on the n-th star calls rate(n).
  for (int i = 0; i < 5; ++i) {
    auto* star = new QToolButton(card);
    star->setObjectName(QString("star%1").arg(i + 1));
    star->setAutoRaise(true);
    star->setAccessibleName(tr("%n star(s)", nullptr, i + 1));
    QFont starFont = star->font();
    starFont.setPointSizeF(starFont.pointSizeF() * 2.0);
    star->setFont(starFont);
    star->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; }").arg(Palette::dialogButtonText().name()));
    connect(star, &QToolButton::clicked, this, [this, i] { rate(i + 1); });
    stars_ << star;
    starRow->addWidget(star);
  }
  starRow->addStretch();

  auto* notNowButton = new QPushButton(tr("Not Now"), card);
  notNowButton->setObjectName("notNow");
  submitButton_ = new QPushButton(tr("Submit"), card);
  submitButton_->setObjectName("submit");
  // Submit is the default button, but it stays disabled until a star is chosen (see rate).
  submitButton_->setDefault(true);
  for (QPushButton* button : {notNowButton, submitButton_}) {
    button->setFlat(true);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; border-top: 1px solid %2; }"
                                         "QPushButton:disabled { color: %3; }")
                              .arg(Palette::dialogButtonText().name(),
                                   Palette::dialogButtonSeparator().name(),
                                   Palette::disabledDialogButtonText().name()));
  }
  connect(notNowButton, &QPushButton::clicked, this, &ReviewPrompt::notNow);
  connect(submitButton_, &QPushButton::clicked, this, &ReviewPrompt::submit);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(0);
  buttonRow->addWidget(notNowButton);
  buttonRow->addWidget(submitButton_);

  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 18, 16, 0);
  cardLayout->addWidget(title);
  cardLayout->addWidget(message);
  cardLayout->addLayout(starRow);
  cardLayout->addSpacing(6);
  cardLayout->addLayout(buttonRow);

  // The stretches above and below centre the card vertically in the full-window prompt.
  auto* outer = new QVBoxLayout(this);
  outer->addStretch();
  outer->addWidget(card, 0, Qt::AlignHCenter);
  outer->addStretch();
  // Sets the starting glyphs on every star and disables Submit.
  rate(0);
}

// Clamps the input to the range 0 to 5, so rate(7) gives 5 and rate(-1) gives 0. The first rating_
// buttons get one glyph and the rest get the other.
void ReviewPrompt::rate(int stars) {
  rating_ = qBound(0, stars, 5);
  for (int i = 0; i < stars_.size(); ++i)
    stars_[i]->setText(i < rating_ ? QString(QChar(0x2605)) : QString(QChar(0x2606)));
  submitButton_->setEnabled(rating_ > 0);
}

// Storing the current version as rated makes throttleAllows refuse every later request for this
// version.
void ReviewPrompt::submit() {
  if (rating_ == 0) return;
  UserDefaults::standard().setInteger(kRatingKey, rating_);
  UserDefaults::standard().setString(kRatedVersionKey, appVersion());
  close();
}

void ReviewPrompt::notNow() { close(); }

// Clears the shared pointer only when it still points here. deleteLater defers destruction to the
// event loop, so the click handler that led here and the receivers of finished() run on a live
// object.
void ReviewPrompt::close() {
  if (current() == this) current() = nullptr;
  hide();
  emit finished();
  deleteLater();
}

// Returning true consumes the Escape press so the window never sees it. The check against
// current() limits this to the prompt that is on screen.
bool ReviewPrompt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // The prompt lies over everything in its window: Escape is its "Not Now".
  if (watched == parentWidget() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && current() == this) {
    notNow();
    return true;
  }
  return View::eventFilter(watched, event);
}

void ReviewPrompt::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Dimming is painted before View's own painting, so the card is drawn on top of it.
  painter.fillRect(rect(), Palette::sheetDim());  // dims the window behind the card
  View::paintEvent(event);
}

}  // namespace platform
