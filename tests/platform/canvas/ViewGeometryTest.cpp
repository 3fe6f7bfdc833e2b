/*
 * Tests View geometry and tree behaviour: the frame derived from bounds, centre and transform,
 * with the layer's 3-D transform as the same state; autoresizing when a superview's bounds change;
 * subview ordering with a weak superview link; hit testing through transforms; point conversion
 * between views; and change reports bubbling up to a handler on the root. Each test builds its own
 * tree from shared_ptr views, so no state carries over between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/View.h"

using namespace platform::canvas;

namespace {

// Compares edge by edge within 1e-9, because rotated frames carry floating-point error that exact
// equality would reject.
void expectRect(const QRectF& actual, const QRectF& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
  EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
  EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

QTransform rotation(double degrees) { return QTransform().rotate(degrees); }

}  // namespace

TEST(CanvasView, FrameIsTheTransformedBoundsAboutTheCentre) {
  auto v = std::make_shared<View>(QRectF(10, 20, 100, 50));
  v->setTransform(rotation(90));
  // Bounds and centre stay; the frame turns about the centre (60, 45).
  expectRect(v->bounds(), QRectF(0, 0, 100, 50));
  EXPECT_EQ(v->center(), QPointF(60, 45));
  // The 100 x 50 bounds turned 90 degrees become 50 wide and 100 tall about (60, 45): x 60 - 25 =
  // 35, y 45 - 50 = -5.
  expectRect(v->frame(), QRectF(35, -5, 50, 100));

  v->setTransform(QTransform::fromScale(2, 2));
  // Scale 2 gives 200 x 100 about the same centre: x 60 - 100 = -40, y 45 - 50 = -5.
  expectRect(v->frame(), QRectF(-40, -5, 200, 100));
}

TEST(CanvasView, LayerTransformSavedAndSetBackKeepsRotationWhileTheFrameMoves) {
  // The panels' nudge: save the 3-D transform, move the unrotated frame, put the transform back.
  auto v = std::make_shared<View>(QRectF(0, 0, 80, 40));
  v->setTransform(QTransform().rotate(30).scale(1.5, 1.5));
  // The layer holds the transform as a Transform3D, which can be saved and set back.
  const Transform3D saved = v->layer().transform();
  // With the identity transform the frame is the plain rectangle, so moving it does not have to
  // deal with rotation.
  v->setTransform(QTransform());
  const QRectF f = v->frame();
  // The centre moves from (40, 20) to (41, 20).
  v->setFrame(f.translated(1, 0));
  v->layer().setTransform(saved);

  EXPECT_EQ(v->center(), QPointF(41, 20));
  // Setting the layer's transform shows up as the view's transform, so the two are one state.
  EXPECT_EQ(v->transform(), QTransform().rotate(30).scale(1.5, 1.5));
  EXPECT_EQ(v->bounds().size(), QSizeF(80, 40));
  // Alpha and layer opacity agree.
  EXPECT_FLOAT_EQ(float(v->alpha()), v->layer().opacity());
}

TEST(CanvasView, AutoresizingSharesTheChangeAmongFlexibleParts) {
  struct Case {
    unsigned mask;
    QRectF expected;
  };
  // A child at (10, 20, 30, 40) in a 100 x 100 parent that grows to 200 x 150.
  const Case cases[] = {
      {AutoresizingNone, QRectF(10, 20, 30, 40)},
      {FlexibleWidth | FlexibleHeight, QRectF(10, 20, 130, 90)},
      {FlexibleLeftMargin | FlexibleTopMargin, QRectF(110, 70, 30, 40)},
      // Both margins share in proportion to their lengths: 10 : 60 and 20 : 40.
      {FlexibleLeftMargin | FlexibleRightMargin | FlexibleTopMargin | FlexibleBottomMargin,
       QRectF(10 + 100.0 * 10 / 70, 20 + 50.0 * 20 / 60, 30, 40)},
      {FlexibleWidth | FlexibleRightMargin, QRectF(10, 20, 30 + 100.0 * 30 / 90, 40)},
  };
  // Every case uses a new parent and child. The parent grows by 100 wide and 50 tall, and only the
  // flexible parts share that change: the left margin 10 and right margin 60 split 100 as 10 : 70,
  // and a width of 30 beside a right margin of 60 takes 30 / 90 of it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    auto parent = std::make_shared<View>(QRectF(0, 0, 100, 100));
    auto child = std::make_shared<View>(QRectF(10, 20, 30, 40));
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    // Changing the parent's bounds is what resizes its autoresizing subviews.
    parent->setBounds(QRectF(0, 0, 200, 150));
    expectRect(child->frame(), c.expected);
  }
}

TEST(CanvasView, SubviewOrderAndWeakSuperview) {
  auto parent = std::make_shared<View>(QRectF(0, 0, 100, 100));
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
  parent->addSubview(a);
  parent->addSubview(b);
  // Index 0 is the back of the list; bringSubviewToFront moves a view to the end.
  parent->insertSubview(c, 0);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
  parent->bringSubviewToFront(c.get());
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));
  parent->insertSubviewBelow(c, a.get());
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));

  // Adding to another parent moves the view; a view cannot hold its own ancestor.
  auto other = std::make_shared<View>();
  // The view moves, so the first parent loses it.
  other->addSubview(a);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, b}));
  EXPECT_EQ(a->superview(), other);
  // other is a's superview, so nesting it inside a is refused and a stays without subviews.
  a->addSubview(other);
  EXPECT_TRUE(a->subviews().empty());

  b->removeFromSuperview();
  EXPECT_EQ(b->superview(), nullptr);
  // The superview link is weak: once the parent is gone, c reports no superview.
  parent.reset();
  EXPECT_EQ(c->superview(), nullptr);
}

TEST(CanvasView, HitTestingFollowsTransformsAndSkipsWhatTakesNoTouches) {
  auto root = std::make_shared<View>(QRectF(0, 0, 300, 300));
  auto rotated = std::make_shared<View>(QRectF(100, 140, 100, 20));
  // The 100 x 20 rectangle centred at (150, 150) turns into 20 x 100.
  rotated->setTransform(rotation(90));  // now covers x 140...160, y 100...200
  root->addSubview(rotated);

  EXPECT_EQ(root->hitTest(QPointF(150, 110)), rotated);
  // This point lay inside the view before the rotation and now lies only in root.
  EXPECT_EQ(root->hitTest(QPointF(110, 150)), root);  // where it lay before the rotation
  // A point outside root hits nothing.
  EXPECT_EQ(root->hitTest(QPointF(400, 10)), nullptr);

  rotated->setUserInteractionEnabled(false);
  // A view that takes no touches, or that is hidden, lets the point fall to the view below it.
  EXPECT_EQ(root->hitTest(QPointF(150, 110)), root);
  rotated->setUserInteractionEnabled(true);
  rotated->setHidden(true);
  EXPECT_EQ(root->hitTest(QPointF(150, 110)), root);
  rotated->setHidden(false);

  // A subview is not hit where it sticks out of its superview.
  auto small = std::make_shared<View>(QRectF(0, 0, 50, 50));
  auto overflow = std::make_shared<View>(QRectF(40, 40, 40, 40));
  small->addSubview(overflow);
  root->addSubview(small);
  EXPECT_EQ(root->hitTest(QPointF(45, 45)), overflow);
  // (70, 70) is inside overflow but outside small, so root gets it.
  EXPECT_EQ(root->hitTest(QPointF(70, 70)), root);
}

TEST(CanvasView, PointsConvertBetweenTransformedViews) {
  auto root = std::make_shared<View>(QRectF(0, 0, 400, 400));
  auto outer = std::make_shared<View>(QRectF(100, 100, 200, 100));
  outer->setTransform(QTransform().rotate(30).scale(2, 1));
  auto inner = std::make_shared<View>(QRectF(20, 10, 50, 50));
  inner->setTransform(rotation(-45));
  root->addSubview(outer);
  outer->addSubview(inner);

  const QPointF p(7, 9);
  // A null target converts to the tree's top coordinates, which the round trip through root
  // confirms.
  const QPointF inRoot = inner->convertPointToView(p, nullptr);
  const QPointF back = inner->convertPointFromView(inRoot, root.get());
  EXPECT_NEAR(back.x(), p.x(), 1e-9);
  EXPECT_NEAR(back.y(), p.y(), 1e-9);
  // A view's centre in its superview is its bounds' midpoint.
  const QPointF mid = outer->convertPointToView(QPointF(100, 50), root.get());
  EXPECT_NEAR(mid.x(), 200, 1e-9);
  EXPECT_NEAR(mid.y(), 150, 1e-9);
}

TEST(CanvasView, ChangesAnywhereInTheTreeReachTheRootHandler) {
  auto root = std::make_shared<View>(QRectF(0, 0, 100, 100));
  auto child = std::make_shared<View>(QRectF(0, 0, 10, 10));
  root->addSubview(child);
  int changes = 0;
  // The handler sits only on root, yet changes to the child's centre, layer border and alpha each
  // reach it.
  root->setChangeHandler([&] { ++changes; });
  child->setCenter(QPointF(30, 30));
  child->layer().setBorderWidth(2);
  child->setAlpha(0.5);
  EXPECT_EQ(changes, 3);
  // Setting an equal value reports nothing.
  child->setAlpha(0.5);  // no change, no repaint
  EXPECT_EQ(changes, 3);
}
