#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/ui/ViewController.h"

class QAbstractButton;

namespace platform {

class AlertController;

class AlertAction {
 public:
  enum class Style { Default, Cancel, Destructive };
  using Handler = std::function<void(const AlertAction&)>;

  AlertAction(const QString& title, Style style, Handler handler = {})
      : title_(title), style_(style), handler_(std::move(handler)) {}

  QString title() const { return title_; }
  Style style() const { return style_; }
  const Handler& handler() const { return handler_; }

 private:
  QString title_;
  Style style_;
  Handler handler_;
};

// A modal message with buttons, presented over the current context with a cross-dissolve. Choosing
// an action dismisses the alert and then runs the action's handler. From the keyboard, Return
// chooses the default action (the preferred one, or the only one), which has the focus when the
// alert appears; Escape chooses the cancel action, or the only one; Tab moves between the buttons.
class AlertController : public ViewController {
  Q_OBJECT

 public:
  enum class Style { Alert, ActionSheet };

  AlertController(const QString& title, const QString& message, Style preferredStyle = Style::Alert,
                  QObject* parent = nullptr);
  ~AlertController() override;

  QString alertTitle() const { return alertTitle_; }
  QString message() const { return message_; }
  Style preferredStyle() const { return style_; }

  void addAction(const AlertAction& action);
  const QList<AlertAction>& actions() const { return actions_; }
  // The action at `index` becomes the one Return chooses (-1: none).
  void setPreferredAction(int index) { preferred_ = index; }
  // What Return chooses: the preferred action, else the only action; -1 when there is none.
  int defaultActionIndex() const;

  // The alert presented most recently that is still on screen, or nullptr (for tests and tools).
  static AlertController* presentedAlert();
  // Chooses the action with this title as a click would; false when there is none.
  bool triggerAction(const QString& title);
  void triggerAction(int index);
  // The button of an action once the view is loaded.
  QAbstractButton* buttonForAction(int index) const;

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Chooses the cancel action, else the only action; an alert with neither stays.
  bool cancelOnEscape() override;
  QList<KeyCommand> keyCommands() override;

 private:
  QString alertTitle_;
  QString message_;
  Style style_;
  QList<AlertAction> actions_;
  int preferred_ = -1;
  QList<QAbstractButton*> buttons_;
  bool chosen_ = false;
};

}  // namespace platform
