/*
 * Creates a new back button on every call, a black arrow filling 28 by 22 points; setUpBackButton
 * places it and wires its tap.
 */
#include "common/BackButton.h"

platform::Button* makeBackButton() {
  auto* button = new platform::Button(platform::Button::ButtonType::Custom);
  button->setImage(platform::Image::systemImage("arrow.backward"), platform::Button::State::Normal);
  button->setFixedSize(28, 22);
  button->setContentHorizontalAlignment(platform::Button::ContentAlignment::Fill);
  button->setContentVerticalAlignment(platform::Button::ContentAlignment::Fill);
  button->setTintColor(QColor(Qt::black));
  return button;
}
