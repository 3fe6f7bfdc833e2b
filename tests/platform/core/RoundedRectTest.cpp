#include <gtest/gtest.h>

#include "platform/core/RoundedRect.h"

using platform::insideBorderPath;
using platform::roundedRectPath;

namespace {

struct Case {
  const char* name;
  QRectF rect;
  qreal radius;
  QPointF inside;   // a point the outline must enclose
  QPointF outside;  // a point within `rect` it must leave out (a rounded-off corner), or none
};

// The outline covers its rectangle up to the corners it rounds off, whatever the radius: none
// (square corners, nothing left out), a negative one, and one past half the shorter side (a
// stadium, never a shape larger than the rectangle).
TEST(RoundedRect, OutlineCoversTheRectangleButTheRoundedCorners) {
  const Case cases[] = {
      {"zero", QRectF(0, 0, 100, 40), 0, QPointF(0.5, 0.5), QPointF()},
      {"negative", QRectF(0, 0, 100, 40), -5, QPointF(0.5, 0.5), QPointF()},
      {"ten", QRectF(0, 0, 100, 40), 10, QPointF(5, 5), QPointF(1, 1)},
      {"past half the side", QRectF(10, 10, 100, 40), 500, QPointF(30, 30), QPointF(15, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPainterPath path = roundedRectPath(c.rect, c.radius);
    EXPECT_EQ(path.boundingRect(), c.rect);
    EXPECT_TRUE(path.contains(c.inside));
    EXPECT_TRUE(path.contains(c.rect.center()));
    if (!c.outside.isNull()) EXPECT_FALSE(path.contains(c.outside));
  }
  // Past half the side the ends are half circles: the middle of the short side is on the outline.
  const QPainterPath stadium = roundedRectPath(QRectF(10, 10, 100, 40), 500);
  EXPECT_TRUE(stadium.contains(QPointF(10.5, 30)));
  EXPECT_FALSE(stadium.contains(QPointF(12, 13)));
}

// A border stroked along the inside path with a pen of its width ends on the rectangle's edge,
// and its corners follow the outline's: a radius smaller than half the width leaves square ones.
TEST(RoundedRect, InsideBorderStrokesWithinTheRectangle) {
  const QRectF rect(0, 0, 80, 60);
  for (const qreal radius : {0.0, 2.0, 12.0, 100.0}) {
    SCOPED_TRACE(radius);
    const qreal width = 6;
    const QPainterPath line = insideBorderPath(rect, radius, width);
    EXPECT_EQ(line.boundingRect(), rect.adjusted(3, 3, -3, -3));
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    const QRectF stroked = stroker.createStroke(line).boundingRect();
    EXPECT_NEAR(stroked.left(), rect.left(), 1e-6);
    EXPECT_NEAR(stroked.top(), rect.top(), 1e-6);
    EXPECT_NEAR(stroked.right(), rect.right(), 1e-6);
    EXPECT_NEAR(stroked.bottom(), rect.bottom(), 1e-6);
  }
  // Radius 2 under a half width of 3: the line turns square corners.
  EXPECT_TRUE(insideBorderPath(rect, 2, 6).contains(QPointF(3.2, 3.2)));
}

}  // namespace
