#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/canvas/Label.h"
#include "platform/canvas/Render.h"
#include "tests/support/ImageDiff.h"

using namespace platform::canvas;

// A label that adjusts its font size to fit draws its text inside its bounds however wide the face:
// no wrapped line below them, no word broken, no swash past the edges; down to its minimum scale.
// Without the flag the same text runs out of the label.
TEST(CanvasLabel, AdjustingLabelShrinksItsDrawnTextIntoItsBounds) {
  ASSERT_TRUE(QFontDatabase::families().contains("Kaushan Script"))
      << "fonts-kaushanscript is installed by setup";
  struct Case {
    const char* text;
    qreal pointSize;
    bool adjusts;
    qreal minimumScale;
    bool inside;
  };
  const Case cases[] = {
      {"TAVRIN CAFE", 40, true, 0, true},      // wraps to two lines at its size
      {"Extraordinarily", 30, true, 0, true},  // one word wider than the label
      {"TAVRIN CAFE", 40, false, 0, false},    // the platform label without the flag
      {"TAVRIN CAFE", 40, true, 0.9, false},   // never below its minimum scale
      {"Cafe", 20, true, 0, true},             // fits already
  };
  constexpr qreal kScale = 3;
  const QRectF frame(50, 60, 150, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(c.adjusts ? " adjusting" : " fixed") + " min " +
                 std::to_string(c.minimumScale));
    auto canvas = std::make_shared<View>(QRectF(0, 0, 250, 160));
    canvas->setBackgroundColor(Qt::white);
    auto label = std::make_shared<Label>(frame);
    QFont font("Kaushan Script");
    font.setPointSizeF(c.pointSize);
    label->setFont(font);
    label->setText(c.text);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(c.adjusts);
    label->setMinimumScaleFactor(c.minimumScale);
    canvas->addSubview(label);

    const QImage with = snapshot(*canvas, kScale);
    label->setHidden(true);
    const QRect pixels = testenv::differingPixels(with, snapshot(*canvas, kScale));
    label->setHidden(false);
    const QRectF drawn(QPointF(pixels.topLeft()) / kScale, QSizeF(pixels.size()) / kScale);
    ASSERT_FALSE(drawn.isEmpty());
    // Antialiasing may touch the pixel next to an edge.
    EXPECT_EQ(frame.adjusted(-1 / kScale, -1 / kScale, 1 / kScale, 1 / kScale).contains(drawn), c.inside)
        << "drawn at " << drawn.x() << ", " << drawn.y() << ", " << drawn.width() << " x " << drawn.height();
    const qreal scale = label->drawingFontScale(frame.size());
    if (!c.adjusts || std::string(c.text) == "Cafe") EXPECT_EQ(scale, 1);
    if (c.minimumScale > 0) EXPECT_EQ(scale, c.minimumScale);
    // Shrunk no further than needed: the text then spans most of the label one way or the other.
    if (scale < 1 && c.minimumScale == 0)
      EXPECT_TRUE(drawn.width() > frame.width() * 0.8 || drawn.height() > frame.height() * 0.7)
          << drawn.width() << " x " << drawn.height();
  }
}
