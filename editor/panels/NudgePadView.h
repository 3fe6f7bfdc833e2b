#pragma once

#include <QPointer>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class NudgeDelegate;

// The nudge pad of the text and shape panels: four arrow buttons in a row, each asking the panel's
// delegate for a one-point move of the selected sticker.
class NudgePadView : public platform::View {
  Q_OBJECT
 public:
  explicit NudgePadView(QWidget* parent = nullptr);

  QPointer<platform::Button> upButton;
  QPointer<platform::Button> downButton;
  QPointer<platform::Button> leftButton;
  QPointer<platform::Button> rightButton;

  // Where the moves go: the delegate `delegate` gives at the time of a press; without one a press
  // does nothing. A panel passes its own delegate field, which the editor fills later.
  void setDelegate(std::function<NudgeDelegate*()> delegate);

  // The buttons' actions.
  void moveUpControllPressed();
  void moveDownControllPressed();
  void moveLeftControllPressed();
  void moveRightControllPressed();

 private:
  void nudge(void (NudgeDelegate::*move)());

  std::function<NudgeDelegate*()> delegate_;
};
