/*
 * Draws four arrow buttons from one rotated triangle and lays them out in a centred row. Each
 * button's press becomes one NudgeDelegate call through nudge, which asks the stored provider for
 * the delegate at the moment of the press.
 */
#include "editor/panels/NudgePadView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "editor/panels/EditorOptionsCVCell.h"
#include "editor/panels/NudgeDelegate.h"
#include "platform/ui/Palette.h"

namespace {

// A filled arrow head pointing at `angle` degrees (0 = up, clockwise), as a template image.
platform::Image arrowImage(qreal angle) {
  // A 22-point square drawn at scale 2 gives a 44 by 44 pixel bitmap, and the same scale is handed
  // to the Image.
  const int side = 22;
  const qreal scale = 2;
  QImage image(qRound(side * scale), qRound(side * scale), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  // Moving the origin to the centre makes the rotation turn the triangle about its middle, so all
  // four arrows occupy the same square.
  painter.translate(side / 2.0, side / 2.0);
  painter.rotate(angle);
  QPainterPath head;
  head.moveTo(0, -8);
  head.lineTo(8, 5);
  head.lineTo(-8, 5);
  head.closeSubpath();
  // The fill colour only shapes the template; the button's tint gives the visible colour.
  painter.fillPath(head, Qt::black);
  painter.end();
  return platform::Image(std::move(image), scale, platform::Image::RenderingMode::AlwaysTemplate);
}

platform::Button* arrowButton(qreal angle, QWidget* parent) {
  auto* button = new platform::Button(platform::Button::ButtonType::System, parent);
  button->setImage(arrowImage(angle));
  button->setTintColor(EditorOptionsCVCell::iconTint());
  button->layer().setCornerRadius(8);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(platform::Palette::nudgeButtonBorder());
  // 44 by 32 points; with the row's 4-point top and bottom margins the pad is 40 points high.
  button->setFixedSize(44, 32);
  return button;
}

}  // namespace

NudgePadView::NudgePadView(QWidget* parent) : platform::View(parent) {
  upButton = arrowButton(0, this);
  rightButton = arrowButton(90, this);
  downButton = arrowButton(180, this);
  leftButton = arrowButton(270, this);
  // One row keeps the pad as low as the panels' sliders.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  row->addStretch(1);
  // The order on screen differs from creation order: left, up, down, right.
  for (platform::Button* button : {leftButton.data(), upButton.data(), downButton.data(), rightButton.data()})
    row->addWidget(button);
  row->addStretch(1);
  connect(upButton, &platform::Button::touchUpInside, this, &NudgePadView::moveUpControllPressed);
  connect(downButton, &platform::Button::touchUpInside, this, &NudgePadView::moveDownControllPressed);
  connect(leftButton, &platform::Button::touchUpInside, this, &NudgePadView::moveLeftControllPressed);
  connect(rightButton, &platform::Button::touchUpInside, this, &NudgePadView::moveRightControllPressed);
}

void NudgePadView::setDelegate(std::function<NudgeDelegate*()> delegate) { delegate_ = std::move(delegate); }

void NudgePadView::nudge(void (NudgeDelegate::*move)()) {
  // A missing provider, or one that yields null, makes the press do nothing.
  if (NudgeDelegate* delegate = delegate_ ? delegate_() : nullptr) (delegate->*move)();
}

void NudgePadView::moveUpControllPressed() { nudge(&NudgeDelegate::moveUp); }

void NudgePadView::moveDownControllPressed() { nudge(&NudgeDelegate::moveDown); }

void NudgePadView::moveLeftControllPressed() { nudge(&NudgeDelegate::moveLeft); }

void NudgePadView::moveRightControllPressed() { nudge(&NudgeDelegate::moveRight); }
