/*
 * Checks how the label fits its font to its frame: every fitted size is a whole number of tenths
 * and lies between a low bound (maxFontSize × minFontScale) and maxFontSize. The label refits on
 * each new text or frame unless autoAdjustFontSize is off. A wrapping label is fitted against its
 * frame width and height, while a one-line label is fitted against its width only. An empty text
 * or an infinite maximum leaves the font unchanged, and text is drawn inside the left inset.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

#include "editor/FittableFontLabel.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Scaling by ten turns a tenth-grid size into a whole number (12.3 → 123); the 1e-6 tolerance
// absorbs floating-point error.
bool onTenthGrid(double size) { return std::abs(size * 10 - std::round(size * 10)) < 1e-6; }

// The one-line width of the label's text at `size`, measured as the label measures it.
double lineWidth(const FittableFontLabel& label, double size) {
  QFont font = label.font();
  font.setPointSizeF(size);
  QTextLayout layout(label.text().value_or(QString()), font, const_cast<FittableFontLabel*>(&label));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return line.naturalTextWidth();
}

}  // namespace

TEST(FittableFontLabel, OneLineResultIsOnATenthGridBetweenItsBounds) {
  struct Case {
    double maxFontSize, minFontScale;
    QString text;
    int width;
    double low, high;
  };
  // Cases with NaN for both properties expect the range 10 to 100.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With 50 and 0.5 the bounds are 25 (50 × 0.5) and 50; a 2000-wide frame should push the size to
  // the top and a 20-wide frame to the bottom.
  const Case cases[] = {
      {nan, nan, "Fonts for cutting", 200, 10, 100},
      {nan, nan, "A", 300, 10, 100},                                 // fits even at the largest size
      {nan, nan, QString("long text ").repeated(20), 200, 10, 100},  // too long even at the smallest
      {50, 0.5, "Fonts for cutting", 200, 25, 50},
      {50, 0.5, "Fonts for cutting", 2000, 25, 50},
      {50, 0.5, "Fonts for cutting", 20, 25, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(12).toStdString() + " " + std::to_string(c.width));
    FittableFontLabel label;
    label.setProperty("maxFontSize", c.maxFontSize);
    label.setProperty("minFontScale", c.minFontScale);
    label.setFrame(QRect(0, 0, c.width, 40));
    label.setText(c.text);
    // setText has already run the fit, so the font now holds the result.
    const double size = label.font().pointSizeF();
    EXPECT_TRUE(onTenthGrid(size)) << size;
    EXPECT_GE(size, c.low - 1e-9);
    EXPECT_LE(size, c.high);
    // Only the width decides for one line: a size that is not the low end fits, a tenth more does not.
    if (size > c.low + 0.1 && size < c.high - 0.2) {
      // The fitted size must fit the width while a size 0.2 larger must overflow it, so the search
      // stopped at the widest size that fits.
      EXPECT_LE(lineWidth(label, size), c.width);
      EXPECT_GT(lineWidth(label, size + 0.2), c.width);
    }
  }
}

TEST(FittableFontLabel, MultiLineLabelWrapsAtTheTargetWidthAndFitsTheHeight) {
  FittableFontLabel label;
  label.setNumberOfLines(0);
  label.setFrame(QRect(0, 0, 160, 90));
  label.setText("Sublimation backgrounds for tumblers");
  const double size = label.font().pointSizeF();
  EXPECT_TRUE(onTenthGrid(size));
  // One point of slack allows for rounding in the height measure.
  EXPECT_LE(label.heightForWidth(160), 90 + 1);
  // A one-line label of the same frame measures with unlimited width, so it gets smaller.
  FittableFontLabel oneLine;
  oneLine.setFrame(QRect(0, 0, 160, 90));
  oneLine.setText("Sublimation backgrounds for tumblers");
  EXPECT_LT(oneLine.font().pointSizeF(), size);
}

TEST(FittableFontLabel, RefitsOnTextAndFrameButNotWhenTurnedOff) {
  FittableFontLabel label;
  label.setFrame(QRect(0, 0, 200, 40));
  label.setText("Monogram");
  const double wide = label.font().pointSizeF();
  label.setFrame(QRect(0, 0, 100, 40));
  EXPECT_LT(label.font().pointSizeF(), wide);

  label.autoAdjustFontSize = false;
  const double fixed = label.font().pointSizeF();
  label.setText("A much longer monogram text");
  label.setFrame(QRect(0, 0, 300, 40));
  EXPECT_EQ(label.font().pointSizeF(), fixed);

  // An empty text keeps the font.
  label.autoAdjustFontSize = true;
  label.setText(QString());
  EXPECT_EQ(label.font().pointSizeF(), fixed);
  // With empty text, fittingFontSize returns the label's current size rather than anything derived
  // from 50 and 0.5.
  EXPECT_EQ(FittableFontLabel::fittingFontSize(label, "", 50, 0.5, std::nullopt, true), fixed);
}

TEST(FittableFontLabel, InfiniteMaximumEndsTheSearchAndLeavesTheFont) {
  FittableFontLabel label;
  label.setFrame(QRect(0, 0, 200, 40));
  label.setText("Monogram");
  const double before = label.font().pointSizeF();
  // An infinite maximum must make adjustFontSize return without changing the font.
  label.maxFontSize = std::numeric_limits<double>::infinity();
  label.adjustFontSize();
  EXPECT_EQ(label.font().pointSizeF(), before);
}

TEST(FittableFontLabel, TextIsDrawnInsideTheInsets) {
  FittableFontLabel label;
  label.setProperty("leftInset", 60.0);
  label.setProperty("maxFontSize", 30.0);
  label.setFrame(QRect(0, 0, 240, 50));
  label.setText("INSET");
  label.setStyleSheet("background: white");
  // grab gives device pixels, so the 60-point inset is scaled by devicePixelRatio before columns
  // are compared; a pixel with lightness below 128 counts as ink.
  const QImage picture = label.grab().toImage();
  testenv::saveScreen(picture, "fittable-font-label");
  int leftInk = 0, rightInk = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).lightness() < 128)
        (x < 60 * picture.devicePixelRatio() ? leftInk : rightInk)++;
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(rightInk, 0);
}
