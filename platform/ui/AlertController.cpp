/*
 * Builds and runs a modal alert: loadView lays a rounded card with the title, the message and one
 * button per action on a dimming backdrop, centred for an alert and at the bottom for an action
 * sheet. A file-wide list holds each alert from viewWillAppear until it is chosen, disappears or
 * is destroyed, so presentedAlert can find the newest one still waiting. Clicks, Return and Escape
 * all go through triggerAction(int), which lets only the first choice through, takes the alert off
 * the list and runs the action's handler once the dismissal has finished.
 */
#include "platform/ui/AlertController.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "platform/ui/Appearance.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {

// Fixed card width for the Alert style; the action sheet uses it as its minimum width, capped at
// 400.
constexpr int kAlertWidth = 270;
// The fourth value is alpha, so the separator is a translucent grey over the card.
const QColor kSeparator(60, 60, 67, 73);

// Built on first use; entries are QPointers, so one left for an alert already deleted reads as
// null and presentedAlert skips it.
QList<QPointer<AlertController>>& shownAlerts() {
  static QList<QPointer<AlertController>> alerts;
  return alerts;
}

// Dims what lies beneath and takes every click, so the alert is modal.
class AlertBackdrop : public QWidget {
 protected:
  // Paints the whole backdrop; the card is a child widget and is drawn on top.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::alertDim());
  }
};

class AlertCard : public QWidget {
 protected:
  // Only the rounded path is filled, so the card's square corners stay unpainted and the dimmed
  // backdrop shows through them.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(path, Palette::alertBackground());
  }
};

// Auto-fill is what makes the Window colour paint; a vertical line goes between side-by-side
// buttons, a horizontal one above stacked buttons or the row.
QWidget* separator(QWidget* parent, bool vertical) {
  auto* line = new QWidget(parent);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, kSeparator);
  line->setPalette(palette);
  if (vertical)
    line->setFixedWidth(1);
  else
    line->setFixedHeight(1);
  return line;
}

QLabel* textLabel(const QString& text, int pixelSize, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Over the current context, so the backdrop dims the presenting screen instead of replacing it.
AlertController::AlertController(const QString& title, const QString& message, Style preferredStyle,
                                 QObject* parent)
    : ViewController(parent), alertTitle_(title), message_(message), style_(preferredStyle) {
  setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

// Also removed here, for an alert destroyed without disappearing first.
AlertController::~AlertController() { shownAlerts().removeAll(QPointer<AlertController>(this)); }

void AlertController::addAction(const AlertAction& action) { actions_.append(action); }

// Walks from the end so the most recently appended alert wins, skipping null entries, alerts not
// presented and alerts already chosen.
AlertController* AlertController::presentedAlert() {
  auto& alerts = shownAlerts();
  for (auto it = alerts.rbegin(); it != alerts.rend(); ++it)
    if (*it && (*it)->presentingViewController() && !(*it)->chosen_) return *it;
  return nullptr;
}

// When titles repeat, the first matching action is chosen.
bool AlertController::triggerAction(const QString& title) {
  for (int i = 0; i < actions_.size(); ++i) {
    if (actions_[i].title() == title) {
      triggerAction(i);
      return true;
    }
  }
  return false;
}

void AlertController::triggerAction(int index) {
  // The chosen_ guard makes a second click or key during the dismissal do nothing; out-of-range
  // indices are ignored.
  if (chosen_ || index < 0 || index >= actions_.size()) return;
  chosen_ = true;
  // Removed now rather than at viewDidDisappear, so presentedAlert stops returning it while it
  // fades out.
  shownAlerts().removeAll(QPointer<AlertController>(this));
  // A copy, so the dismissal callback holds the action itself rather than a reference into
  // actions_.
  const AlertAction action = actions_[index];
  // The handler runs once the alert is gone, so it may present another screen.
  dismiss(true, [action] {
    if (action.handler()) action.handler()(action);
  });
}

// Null before loadView or for an index out of range; indexed by action, not by on-screen order.
QAbstractButton* AlertController::buttonForAction(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void AlertController::loadView() {
  auto* backdrop = new AlertBackdrop;
  backdrop->setObjectName("AlertController");
  backdrop->setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QVBoxLayout(backdrop);
  outer->setContentsMargins(8, 8, 8, 8);

  auto* card = new AlertCard;
  card->setObjectName("alertCard");
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(16, 19, 16, 19);
  texts->setSpacing(4);
  if (!alertTitle_.isEmpty()) texts->addWidget(textLabel(alertTitle_, 17, true, card));
  if (!message_.isEmpty()) texts->addWidget(textLabel(message_, 13, false, card));
  if (texts->count() > 0) column->addLayout(texts);

  // A cancel action goes left of a single other action, else to the end.
  QList<int> order;
  // Example: [Delete (Destructive), Cancel] in Alert style gives order [1, 0], Cancel on the left;
  // [Cancel, A, B] gives [1, 2, 0], Cancel last.
  for (int i = 0; i < actions_.size(); ++i)
    if (actions_[i].style() != AlertAction::Style::Cancel) order.append(i);
  for (int i = 0; i < actions_.size(); ++i)
    if (actions_[i].style() == AlertAction::Style::Cancel) {
      if (actions_.size() == 2 && style_ == Style::Alert)
        order.prepend(i);
      else
        order.append(i);
    }
  // Side by side exactly when the cancel prepend above applies: two actions in Alert style;
  // otherwise a vertical stack with a line above each button.
  const bool sideBySide = actions_.size() == 2 && style_ == Style::Alert;
  auto* buttonsLayout = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  buttonsLayout->setSpacing(0);
  // Filled by action index, so buttonForAction(i) is the button of actions_[i] whatever the
  // display order.
  buttons_ = QList<QAbstractButton*>(actions_.size(), nullptr);
  for (int n = 0; n < order.size(); ++n) {
    const int i = order[n];
    const AlertAction& action = actions_[i];
    if (sideBySide && n > 0) buttonsLayout->addWidget(separator(card, true));
    if (!sideBySide) buttonsLayout->addWidget(separator(card, false));
    auto* button = new QPushButton(action.title(), card);
    button->setObjectName(QStringLiteral("alertAction%1").arg(i));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    const QColor color =
        action.style() == AlertAction::Style::Destructive ? Palette::destructive() : Appearance::tintColor();
    button->setStyleSheet(
        QString("QPushButton { border: none; background: transparent; color: %1; font-size: 17px;"
                " font-weight: %2; } QPushButton:pressed { background: %3; }")
            .arg(color.name(), action.style() == AlertAction::Style::Cancel ? "600" : "400",
                 Palette::pressedWash().name(QColor::HexArgb)));
    // The click goes through triggerAction, so it shares the once-only guard with the keys.
    connect(button, &QPushButton::clicked, this, [this, i] { triggerAction(i); });
    // Stretch 1 makes two side-by-side buttons share the width equally.
    buttonsLayout->addWidget(button, 1);
    buttons_[i] = button;
  }
  if (!actions_.isEmpty()) {
    // The row gets one line above it; the stack already put a line above each button.
    if (sideBySide) column->addWidget(separator(card, false));
    column->addLayout(buttonsLayout);
  } else {
    // The layout was never given a parent, so it is deleted here instead of leaking.
    delete buttonsLayout;
  }

  if (style_ == Style::Alert) {
    card->setFixedWidth(kAlertWidth);
    outer->addWidget(card, 0, Qt::AlignCenter);
  } else {
    card->setMinimumWidth(kAlertWidth);
    card->setMaximumWidth(400);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignBottom);
  }
  setView(backdrop);
  // The presentation hands the keyboard to the default button, so Return and Space choose it.
  if (QAbstractButton* button = buttonForAction(defaultActionIndex())) button->setFocus();
}

// Example: preferred 5 with three actions is ignored and gives -1; with one action and nothing
// preferred, 0.
int AlertController::defaultActionIndex() const {
  if (preferred_ >= 0 && preferred_ < actions_.size()) return preferred_;
  return actions_.size() == 1 ? 0 : -1;
}

QList<KeyCommand> AlertController::keyCommands() {
  const int index = defaultActionIndex();
  if (index < 0) return {};
  // Held weakly, so a key command kept after the alert is deleted does nothing.
  const QPointer<AlertController> self(this);
  const auto choose = [self, index] {
    if (self) self->triggerAction(index);
  };
  // Both the main Return key and the keypad Enter choose the default action.
  return {{QKeyCombination(Qt::Key_Return), choose}, {QKeyCombination(Qt::Key_Enter), choose}};
}

void AlertController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // A chosen alert is not put back, even if its view appears again.
  if (!chosen_) shownAlerts().append(this);
}

void AlertController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  shownAlerts().removeAll(QPointer<AlertController>(this));
}

bool AlertController::cancelOnEscape() {
  for (int i = 0; i < actions_.size(); ++i) {
    // The first cancel-style action wins when there are several.
    if (actions_[i].style() == AlertAction::Style::Cancel) {
      triggerAction(i);
      return true;
    }
  }
  if (actions_.size() != 1) return false;
  triggerAction(0);
  return true;
}

}  // namespace platform
