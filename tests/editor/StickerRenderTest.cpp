/*
 * Builds a 375-point canvas holding three rotated stickers with their editing handles showing: a
 * wrapping centred text, a translucent gradient photo with a blue border, and a tinted, scaled
 * star. It renders the canvas at scale 2, saves the image as a screenshot and samples pixels to
 * check each sticker's colour.
 */
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/Render.h"
#include "tests/editor/StickerTestSupport.h"
#include "tests/support/TestEnvironment.h"

using platform::canvas::View;

namespace {

// The diagonal orange-to-purple gradient keeps red high and blue low inside the photo.
platform::Image gradientPicture() {
  QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient g(0, 0, 120, 120);
  g.setColorAt(0, QColor(255, 152, 0));
  g.setColorAt(1, QColor(156, 39, 176));
  p.fillRect(image.rect(), g);
  return platform::Image(image);
}

}  // namespace

TEST(StickerRender, CanvasWithRotatedTranslucentBorderedStickers) {
  auto canvas = std::make_shared<View>(QRectF(0, 0, 375, 375));
  canvas->setBackgroundColor(QColor(250, 248, 240));

  auto text = QuorStickerView::create(QRectF(82.5, 60, 210, 55));
  auto label = std::make_shared<CustomLabel>();
  label->setText("Double Tap To Edit");
  QFont font("Helvetica");
  font.setPointSizeF(20);
  label->setFont(font);
  label->setTextAlignment(platform::canvas::TextAlignment::Center);
  label->setNumberOfLines(0);
  text->setContentView(label);
  text->setTransform(QTransform().rotate(-12));
  canvas->addSubview(text);

  auto photo = QuorStickerView::create(QRectF(40, 170, 150, 150));
  photo->setContentView(std::make_shared<CustomImageView>(gradientPicture()));
  photo->setTransform(QTransform().rotate(20));
  // Translucency lets the cream background (blue 240) show through, so the photo's centre should
  // keep red above 150 and blue below 240.
  photo->enableTransluceny(true);
  canvas->addSubview(photo);

  auto shape = QuorStickerView::create(QRectF(210, 180, 130, 130));
  auto star = std::make_shared<CustomImageView>(starShape());
  star->setTintColor(QColor(0, 150, 136));
  shape->setContentView(star);
  shape->setTransform(QTransform().rotate(-30).scale(1.1, 1.1));
  canvas->addSubview(shape);

  for (const auto& s : {text, photo, shape}) s->showEditingHandles();
  photo->setBorderColor(QColor(30, 136, 229));
  photo->setBorderWidth(2);

  // At scale 2, every point coordinate is doubled when pixels are sampled below.
  const QImage image = platform::canvas::snapshot(*canvas, 2);
  testenv::saveScreen(image, "canvas-stickers");

  // The photo shows through at its translucency, the star in its tint, the text in black.
  const QColor photoMiddle = image.pixelColor(QPoint(115, 245) * 2);
  EXPECT_LT(photoMiddle.blue(), 240);
  EXPECT_GT(photoMiddle.red(), 150);
  const QColor starMiddle = image.pixelColor(QPoint(275, 245) * 2);
  EXPECT_EQ(starMiddle, QColor(0, 150, 136));
  int dark = 0;
  // This band (x 100–279, y 60–119) covers the rotated text; more than 300 pixels with lightness
  // below 60 means the text was drawn.
  for (int x = 100; x < 280; ++x)
    for (int y = 60; y < 120; ++y)
      if (image.pixelColor(x * 2, y * 2).lightness() < 60) ++dark;
  EXPECT_GT(dark, 300);
}
