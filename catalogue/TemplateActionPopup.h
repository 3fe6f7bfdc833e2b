#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// What the three design popups share: a dimmed backdrop over the presenting screen, a card
// (`mainView`) with a title, the design's thumbnail and rows of buttons, the design they show, and
// how an action ends (dismiss, log its event, then call the delegate). A popup is shown once for
// one design and dismissed by any of its buttons; it does no work of its own.
class TemplateActionPopup : public platform::ViewController {
  Q_OBJECT

 public:
  // --- Outlets (filled when the view loads) ---
  QPointer<platform::Label> titleLbl;
  QPointer<platform::ImageView> thumbnailImage;
  QPointer<platform::Button> editBtn;
  QPointer<platform::Button> savebtn;
  QPointer<platform::Button> cancelbtn;
  QPointer<platform::View> mainView;

  // --- The design, set by the presenter ---
  QString parentCatName;
  QString catName;
  int templateNumb = 0;
  QString imageUrl;  // the thumbnail URL

  void loadView() override;
  void viewDidLoad() override;

  // Cancel: dismisses the popup, nothing else. Escape does the same.
  void cancelBtnPressed();
  Q_INVOKABLE void cancel() { cancelBtnPressed(); }
  // Escape: as the Cancel button.
  bool cancelOnEscape() override {
    cancelBtnPressed();
    return true;
  }

  // Lays the card out for the current window size.
  void layoutCard();

 protected:
  enum class ButtonStyle { Filled, Outlined, Plain };

  TemplateActionPopup(const QString& title, double thumbnailAspect, QObject* parent);

  // A new button of the card that calls `pressed` on a click; `addButtonRow` places buttons side
  // by side, rows in call order, and `addCancelRow` ends the card with the Cancel button.
  template <class Popup>
  platform::Button* makeButton(const QString& title, ButtonStyle style, void (Popup::*pressed)()) {
    platform::Button* button = makeButton(title, style);
    connect(button, &platform::Button::touchUpInside, static_cast<Popup*>(this), pressed);
    return button;
  }
  void addButtonRow(const QList<platform::Button*>& buttons);
  void addCancelRow();

  // Buttons whose corners are rounded when the view loads (with the card's).
  virtual QList<platform::Button*> roundedButtons() const = 0;

  // The end of every action but Cancel: dismiss at once (animated), log parentCatName + "_" +
  // catName + suffix with blanks as "_", then run `callDelegate` (which checks that its delegate is
  // still there).
  void finishAction(const QString& eventSuffix, const std::function<void()>& callDelegate);

 private:
  platform::Button* makeButton(const QString& title, ButtonStyle style);
  void loadThumbnail();

  QString titleText_;
  double thumbnailAspect_;  // width / height of the thumbnail box
  QList<QList<QPointer<platform::Button>>> buttonRows_;
  QPointer<platform::View> thumbnailBox_;
  bool acted_ = false;
};
