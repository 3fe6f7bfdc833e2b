#pragma once

#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

// The nudge pad of the text and shape panels: four arrow buttons in a row. The panel connects
// each button's touchUpInside() to its move action.
class NudgePadView : public platform::View {
  Q_OBJECT
 public:
  explicit NudgePadView(QWidget* parent = nullptr);

  QPointer<platform::Button> upButton;
  QPointer<platform::Button> downButton;
  QPointer<platform::Button> leftButton;
  QPointer<platform::Button> rightButton;

  // Connects the buttons to the panel's moveUpControllPressed() and its three siblings.
  template <class Panel>
  void connectTo(Panel* panel) {
    connect(upButton, &platform::Button::touchUpInside, panel, &Panel::moveUpControllPressed);
    connect(downButton, &platform::Button::touchUpInside, panel, &Panel::moveDownControllPressed);
    connect(leftButton, &platform::Button::touchUpInside, panel, &Panel::moveLeftControllPressed);
    connect(rightButton, &platform::Button::touchUpInside, panel, &Panel::moveRightControllPressed);
  }
};
