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
// an action dismisses the alert and then runs the action's handler. Escape chooses the cancel
// action when there is one.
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
  // Chooses the cancel action when there is one; an alert without one stays.
  bool accessibilityPerformEscape() override;

 private:
  QString alertTitle_;
  QString message_;
  Style style_;
  QList<AlertAction> actions_;
  QList<QAbstractButton*> buttons_;
  bool chosen_ = false;
};

}  // namespace platform
