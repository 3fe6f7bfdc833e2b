/*
 * Tests for canvas text measurement, where boundingRect turns text, a size limit, option flags and
 * TextAttributes into a rectangle in canvas points, and for Label, whose sizeThatFits measures
 * each attributed run with its own font. withFont builds attributes with only a font, and kNoLimit
 * lifts the limit both ways, so only the text's own line breaks split lines. Expected metrics come
 * from QFontMetricsF on canvasFont with textReferenceDevice, divided by kTextScale, which is the
 * conversion the measurement is held to. textMeasurementCount is read before and after calls, so
 * only the difference is checked.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/canvas/Label.h"
#include "platform/canvas/TextMeasure.h"

using namespace platform::canvas;

namespace {

// Takes a qreal, so fractional sizes such as 10.5 reach the font unrounded.
TextAttributes withFont(qreal size) {
  QFont font("DejaVu Sans");
  font.setPointSizeF(size);
  TextAttributes a;
  a.font = font;
  return a;
}

// Both directions unlimited: no wrapping and no cut-off.
const QSizeF kNoLimit(kUnlimited, kUnlimited);

}  // namespace

TEST(CanvasTextMeasure, LinesBreakOnlyAtTheTextsOwnBreaksWithoutAWidthLimit) {
  const TextAttributes a = withFont(20);
  const QRectF one = boundingRect("Double Tap To Edit", kNoLimit, UsesLineFragmentOrigin, a);
  const QRectF two = boundingRect("Double Tap\nTo Edit", kNoLimit, UsesLineFragmentOrigin, a);
  // With UsesLineFragmentOrigin the rectangle starts at the origin, not above a baseline.
  EXPECT_EQ(one.topLeft(), QPointF(0, 0));
  EXPECT_GT(one.width(), two.width());
  // Two lines are exactly twice one line, so lines stack with no extra spacing unless font leading
  // is asked for.
  EXPECT_NEAR(two.height(), 2 * one.height(), 1e-6);
  // A font point is a canvas point, whatever the screen: the line is the font's height.
  const QFontMetricsF metrics(canvasFont(*a.font), textReferenceDevice());
  // The reference device's ascent plus descent, scaled down by kTextScale, within 0.01.
  EXPECT_NEAR(one.height(), (metrics.ascent() + metrics.descent()) / kTextScale, 0.01);
  // A rough check: a 20 pt font gives about 23.3 points, within 1.
  EXPECT_NEAR(one.height(), 20 * 1.164, 1.0);
}

TEST(CanvasTextMeasure, OptionsAndWidthLimitShapeTheRectangle) {
  const TextAttributes a = withFont(20);
  const QString text = "one two three four five six seven";
  const QRectF free = boundingRect(text, kNoLimit, UsesLineFragmentOrigin, a);
  // Width 100 makes the seven words wrap.
  const QRectF wrapped = boundingRect(text, QSizeF(100, kUnlimited), UsesLineFragmentOrigin, a);
  EXPECT_LE(wrapped.width(), 100);
  EXPECT_GT(wrapped.height(), 2 * free.height());

  const QRectF leading = boundingRect(text, kNoLimit, UsesLineFragmentOrigin | UsesFontLeading, a);
  const QFontMetricsF metrics(canvasFont(*a.font), textReferenceDevice());
  // With one unbroken line, UsesFontLeading adds the leading once, clamped at zero because a
  // font's leading can be negative.
  EXPECT_NEAR(leading.height() - free.height(), std::max<qreal>(0, metrics.leading()) / kTextScale, 0.01);

  // Without line-fragment origin the rectangle is one line measured from its baseline.
  const QRectF baseline = boundingRect("a\nb", kNoLimit, 0, a);
  // The top sits at minus the ascent, which puts the baseline at y = 0.
  EXPECT_NEAR(baseline.top(), -metrics.ascent() / kTextScale, 0.01);
  // Only one line is measured even though the text has two.
  EXPECT_NEAR(baseline.height(), free.height(), 0.02);
}

TEST(CanvasTextMeasure, SizesScaleWithTheFontAndMeasurementsAreCounted) {
  const quint64 before = textMeasurementCount();
  const QRectF small = boundingRect("Sticker", kNoLimit, UsesLineFragmentOrigin, withFont(10));
  const QRectF large = boundingRect("Sticker", kNoLimit, UsesLineFragmentOrigin, withFont(40));
  EXPECT_EQ(textMeasurementCount() - before, 2u);
  EXPECT_NEAR(large.width() / small.width(), 4.0, 0.01);
  // A fractional size is not rounded to whole pixels.
  const QRectF half = boundingRect("Sticker", kNoLimit, UsesLineFragmentOrigin, withFont(10.5));
  EXPECT_NEAR(half.width() / small.width(), 1.05, 0.01);
  // Empty text measures as a zero size.
  EXPECT_EQ(boundingRect("", kNoLimit, UsesLineFragmentOrigin, withFont(10)).size(), QSizeF(0, 0));
}

TEST(CanvasLabel, AttributedRunsMeasureWithTheirOwnFonts) {
  auto label = std::make_shared<Label>(QRectF(0, 0, 300, 100));
  QFont font("DejaVu Sans");
  font.setPointSizeF(10);
  label->setFont(font);
  label->setText("small BIG");
  const QSizeF plain = label->sizeThatFits(QSizeF(0, 0));

  LayeredAttributedString text = label->attributedText();
  QFont big = font;
  big.setPointSizeF(30);
  // Offset 6 and length 3 cover "BIG" in "small BIG" (indices 6 to 8), so only that run gets the
  // 30 pt font.
  text.addAttributes(TextAttributes{.font = big}, 6, 3);
  label->setAttributedText(text);
  const QSizeF mixed = label->sizeThatFits(QSizeF(0, 0));
  EXPECT_GT(mixed.width(), plain.width());
  // The 30 pt run makes the line about three times as tall as at 10 pt, hence more than twice.
  EXPECT_GT(mixed.height(), 2 * plain.height());
  EXPECT_EQ(label->text(), "small BIG");

  // Setting the label's font applies to the whole attributed text again.
  label->setFont(font);
  // The size matches the plain text exactly, so the 30 pt run is gone.
  EXPECT_EQ(label->sizeThatFits(QSizeF(0, 0)), plain);

  // More lines than allowed are cut.
  label->setText("a\nb\nc");
  // Two allowed lines cut the third; 0 allows any number, so the height grows.
  label->setNumberOfLines(2);
  const qreal twoLines = label->sizeThatFits(QSizeF(300, 0)).height();
  label->setNumberOfLines(0);
  EXPECT_GT(label->sizeThatFits(QSizeF(300, 0)).height(), twoLines);
}

TEST(CanvasTextMeasure, VeryLargeAndVerySmallFontsMeasureInProportion) {
  const QRectF base = boundingRect("Sticker", kNoLimit, UsesLineFragmentOrigin, withFont(100));
  for (qreal size : {0.01, 1000.0, 80000.0}) {
    SCOPED_TRACE(size);
    const QRectF r = boundingRect("Sticker", kNoLimit, UsesLineFragmentOrigin, withFont(size));
    // The ratio must follow size / 100 within 2 % of itself: 0.0001 for 0.01 pt and 800 for 80000
    // pt.
    EXPECT_NEAR(r.width() / base.width(), size / 100, size / 100 * 0.02);
    EXPECT_NEAR(r.height() / base.height(), size / 100, size / 100 * 0.02);
  }
}
