/*
 * Tests CustomLabel's auto-fitting, which picks the font size at which the unwrapped text fits the
 * label's bounds whenever the frame changes. The helpers measure text the same way the label does:
 * its paragraph attributes, its font at a given size, and an unlimited box. They then check the
 * result against the bounds. The tests cover whole and half-point sizes, the fallback when nothing
 * fits, agreement between the fast search and a full scan, absurd frames, and refitting inside a
 * resized sticker.
 */
#include <gtest/gtest.h>

#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "platform/canvas/TextMeasure.h"

using namespace platform::canvas;

namespace {

QFont helvetica(qreal size) {
  QFont font("Helvetica");
  font.setPointSizeF(size);
  return font;
}

// The text's unwrapped rectangle at `size`, as the label measures it.
QRectF measured(const CustomLabel& label, qreal size) {
  // The label's paragraph attributes are copied and only the font size is changed. Measuring in an
  // unlimited box means the text never wraps.
  TextAttributes a = label.paragraphAttributes();
  a.font = fontWithSize(label.font(), size);
  return boundingRect(label.text(), QSizeF(kUnlimited, kUnlimited), UsesLineFragmentOrigin | UsesFontLeading,
                      a);
}

bool fitsAt(const CustomLabel& label, qreal size) {
  const QRectF r = measured(label, size);
  // Both sides are compared with <=, so an exact fit counts as fitting.
  return r.width() <= label.bounds().width() && r.height() <= label.bounds().height();
}

std::shared_ptr<CustomLabel> label(const QString& text, const QRectF& frame) {
  auto l = std::make_shared<CustomLabel>();
  l->setText(text);
  l->setFont(helvetica(20));
  l->setTextAlignment(TextAlignment::Center);
  l->setNumberOfLines(0);
  // The frame is set last, after text and font, because fitting happens on a frame change.
  l->setFrame(frame);
  return l;
}

}  // namespace

TEST(CustomLabel, AddTextLabelTakesTheLargestWholeSizeThatFits) {
  auto l = label("Double Tap To Edit", QRectF(10, 10, 190, 35));
  const qreal size = l->font().pointSizeF();
  EXPECT_EQ(size, std::floor(size));
  EXPECT_LE(size, 35);
  EXPECT_TRUE(fitsAt(*l, size));
  // When the size is below the 35-point cap, one whole point larger must not fit, proving the
  // largest fitting size was chosen.
  if (size < 35) EXPECT_FALSE(fitsAt(*l, size + 1));
  // The face stays; only the size changes.
  EXPECT_EQ(l->font().family(), helvetica(20).family());
}

TEST(CustomLabel, BothLinesOfATwoLineTextFit) {
  auto one = label("Double Tap To Edit", QRectF(0, 0, 190, 60));
  auto two = label("Double Tap\nTo Edit", QRectF(0, 0, 190, 60));
  const qreal size = two->font().pointSizeF();
  EXPECT_TRUE(fitsAt(*two, size));
  EXPECT_FALSE(fitsAt(*two, size + 1));
  // The two-line text is more than 1.9 times the one-line height at the same size, showing that
  // both lines are measured.
  EXPECT_GT(measured(*two, size).height(), 1.9 * measured(*one, size).height());

  // A long line without breaks shrinks until its one line fits the width.
  auto longLine = label(QString("word ").repeated(30), QRectF(0, 0, 190, 60));
  EXPECT_LT(longLine->font().pointSizeF(), 10);
  EXPECT_LE(measured(*longLine, longLine->font().pointSizeF()).width(), 190);
}

TEST(CustomLabel, FractionalSideTriesHalfSizesAndFallsBackToIt) {
  // 12.5 x 40: the sizes tried are 12.5, 11.5, ... 0.5.
  auto fits = label("W", QRectF(0, 0, 12.5, 40));
  const qreal size = fits->font().pointSizeF();
  EXPECT_EQ(size - std::floor(size), 0.5);
  EXPECT_TRUE(fitsAt(*fits, size));

  auto none = label(QString("W").repeated(500), QRectF(0, 0, 12.5, 40));
  // No size fits 500 Ws in 12.5x40, so the result falls back to the 12.5 starting side.
  EXPECT_EQ(none->font().pointSizeF(), 12.5);
}

TEST(CustomLabel, SearchFindsTheSameSizeAsTheFullScan) {
  struct Case {
    QString text;
    QSizeF bounds;
  };
  // The cases include widths of 0 and 0.4, fractional heights, text that cannot fit at all, and
  // huge bounds, where the search and the scan could disagree.
  const Case cases[] = {
      {"Double Tap To Edit", {190, 35}},
      {"Double Tap\nTo Edit", {190, 35}},
      {"Double Tap To Edit", {400, 400}},
      {QString("x").repeated(200), {380, 380}},
      {QString("Lorem ipsum ").repeated(17), {380, 380}},
      {"W", {12.5, 40}},
      {QString("W").repeated(500), {12.5, 40}},
      {QString("W").repeated(2000), {3, 3}},
      {"a\nb\nc\nd\ne", {300, 37.3}},
      {"tiny", {0.4, 10}},
      {"zero", {0, 10}},
      {"Double Tap To Edit", {5000, 5000}},
  };
  const QFont descriptor = helvetica(20);
  const TextAttributes attributes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString() + " in " + std::to_string(c.bounds.width()));
    EXPECT_EQ(CustomLabel::fittingFontSize(c.text, descriptor, attributes, c.bounds),
              CustomLabel::fittingFontSizeByScan(c.text, descriptor, attributes, c.bounds));
  }
}

TEST(CustomLabel, AbsurdFramesLeaveAUsableFont) {
  for (const QRectF& frame :
       {QRectF(0, 0, 1e300, 1e300), QRectF(0, 0, std::nan(""), 40), QRectF(0, 0, -5, 40)}) {
    auto l = label("Double Tap To Edit", frame);
    const qreal size = l->font().pointSizeF();
    EXPECT_TRUE(std::isfinite(size) && size > 0) << size;
  }
}

TEST(CustomLabel, FontChangesWaitForTheNextFrameChange) {
  auto l = label("Double Tap To Edit", QRectF(0, 0, 190, 35));
  const qreal fitted = l->font().pointSizeF();
  QFont other("DejaVu Serif");
  other.setPointSizeF(fitted);
  // setFont is kept as given, with no refit; only the next frame change refits. The narrower
  // 95-wide frame then shrinks the size and keeps the new family.
  l->setFont(other);
  EXPECT_EQ(l->font().family(), other.family());
  EXPECT_EQ(l->font().pointSizeF(), fitted);
  l->setFrame(QRectF(0, 0, 95, 35));
  EXPECT_EQ(l->font().family(), other.family());
  EXPECT_LT(l->font().pointSizeF(), fitted);

  // Without text the font stays whatever the frame.
  auto empty = label("", QRectF(0, 0, 190, 35));
  empty->setFrame(QRectF(0, 0, 20, 5));
  EXPECT_EQ(empty->font().pointSizeF(), 20);
}

TEST(CustomLabel, RefitsWhenTheStickerIsResized) {
  auto sticker = QuorStickerView::create(QRectF(0, 0, 210, 55));
  auto l = label("Double Tap To Edit", QRectF(0, 0, 210, 55));
  sticker->setContentView(l);
  const qreal inStickerSize = l->font().pointSizeF();
  // The sticker insets its content by 10 on each side: 210x55 becomes 190x35, and 420x110 becomes
  // 400x90, so the larger bounds give a larger size.
  EXPECT_EQ(l->bounds().size(), QSizeF(190, 35));
  sticker->setBounds(QRectF(0, 0, 420, 110));  // what the resize handle does
  EXPECT_EQ(l->bounds().size(), QSizeF(400, 90));
  EXPECT_GT(l->font().pointSizeF(), inStickerSize);
}
