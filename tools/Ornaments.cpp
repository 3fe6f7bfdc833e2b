/*
 * Builds the vector motifs the design painters compose: stars, hearts, leaves, flowers, wreaths, a
 * set of silhouettes, and two ways of fitting text into a box. Path builders return a QPainterPath
 * in the caller's coordinates and draw nothing. Drawing helpers take a QPainter and wrap their
 * work in save and restore, so pen, brush and transform come back as they were. Angles are in
 * degrees with y growing downward, so 90° points down and positive turns go clockwise on screen.
 * Random gives a repeatable sequence from a seed, used for scattering motifs.
 */
#include "tools/Ornaments.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>

namespace ornaments {

namespace {

// Returns the point at the given radius and angle from centre. The angle is in degrees: 0° points
// right and 90° points down.
QPointF polar(QPointF centre, double radius, double angleDeg) {
  const double a = qDegreesToRadians(angleDeg);
  return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

}  // namespace

// Three xor-shift steps scramble the state, then the value is reduced to one of a million steps in
// [0, 1). Each call changes the state, so the order of calls fixes every value.
double Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ % 1000000u) / 1000000.0;
}

// Alternates outer and inner radii over 2 × points vertices spaced 180 / points degrees apart, the
// first on the outer radius at rotationDeg. Example: 5 points give 10 vertices 36° apart. Equal
// radii give a regular polygon with 2 × points sides.
QPainterPath starPath(QPointF centre, double outer, double inner, int points, double rotationDeg) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    const QPointF pt = polar(centre, i % 2 ? inner : outer, rotationDeg + i * 180.0 / points);
    i == 0 ? path.moveTo(pt) : path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// A regular polygon with its first vertex at rotationDeg.
QPainterPath polygonPath(QPointF centre, double radius, int sides, double rotationDeg) {
  QPainterPath path;
  for (int i = 0; i < sides; ++i) {
    const QPointF pt = polar(centre, radius, rotationDeg + i * 360.0 / sides);
    i == 0 ? path.moveTo(pt) : path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// Four cubic segments run from a notch at 28% of the height round the left lobe to the tip at the
// bottom centre, then back round the right lobe. Some control points lie 2% outside the box, so
// the lobes may bulge slightly past it.
QPainterPath heartPath(const QRectF& b) {
  QPainterPath path;
  const double w = b.width(), h = b.height();
  path.moveTo(b.left() + w * 0.5, b.top() + h * 0.28);
  path.cubicTo(b.left() + w * 0.5, b.top() - h * 0.02, b.left() - w * 0.02, b.top() + h * 0.0, b.left(),
               b.top() + h * 0.32);
  path.cubicTo(b.left() + w * 0.02, b.top() + h * 0.6, b.left() + w * 0.38, b.top() + h * 0.78,
               b.left() + w * 0.5, b.bottom());
  path.cubicTo(b.left() + w * 0.62, b.top() + h * 0.78, b.right() - w * 0.02, b.top() + h * 0.6, b.right(),
               b.top() + h * 0.32);
  path.cubicTo(b.right() + w * 0.02, b.top() + h * 0.0, b.left() + w * 0.5, b.top() - h * 0.02,
               b.left() + w * 0.5, b.top() + h * 0.28);
  path.closeSubpath();
  return path;
}

// Two quadratic curves bow from base to tip through control points set half the width out on each
// side of the midpoint. A quadratic curve reaches only half way to its control point, so the drawn
// leaf is about width / 2 across at its widest.
QPainterPath leafPath(QPointF base, double angleDeg, double length, double width) {
  const QPointF tip = polar(base, length, angleDeg);
  const QPointF mid = polar(base, length * 0.5, angleDeg);
  const QPointF side1 = polar(mid, width * 0.5, angleDeg + 90);
  const QPointF side2 = polar(mid, width * 0.5, angleDeg - 90);
  QPainterPath path(base);
  path.quadTo(side1, tip);
  path.quadTo(side2, base);
  path.closeSubpath();
  return path;
}

void flower(QPainter& p, QPointF c, double r, int petals, const QColor& petal, const QColor& heart,
            double rotationDeg) {
  p.save();
  p.setPen(Qt::NoPen);
  // One radial shade, lighter at the centre and darker at the tips, is shared by all the petals.
  QRadialGradient shade(c, r);
  shade.setColorAt(0, petal.lighter(135));
  shade.setColorAt(0.55, petal);
  shade.setColorAt(1, petal.darker(112));
  p.setBrush(shade);
  // Each petal is an ellipse from 0.08 r to r along its own axis and 0.56 r across, turned by its
  // share of the circle. save and restore undo each petal's translate and rotate.
  for (int i = 0; i < petals; ++i) {
    p.save();
    p.translate(c);
    p.rotate(rotationDeg + i * 360.0 / petals);
    p.drawEllipse(QRectF(r * 0.08, -r * 0.28, r * 0.92, r * 0.56));
    p.restore();
  }
  // The centre disc of radius 0.26 r is drawn last so it covers the petals' inner ends.
  QRadialGradient middle(c, r * 0.3);
  middle.setColorAt(0, heart.lighter(140));
  middle.setColorAt(1, heart);
  p.setBrush(middle);
  p.drawEllipse(c, r * 0.26, r * 0.26);
  p.restore();
}

void rose(QPainter& p, QPointF c, double r, const QColor& color) {
  p.save();
  p.setPen(QPen(color.darker(135), r * 0.035, Qt::SolidLine, Qt::RoundCap));
  // Four rings shrink by 22% each (r, 0.78 r, 0.56 r, 0.34 r) and carry 5, 5, 4 and 4 petals. They
  // are drawn from the outside in, so inner rings overlap outer ones. Each ring turns 31° further
  // so the petals do not line up, and alternate rings are lighter.
  for (int ring = 0; ring < 4; ++ring) {
    const double rr = r * (1.0 - ring * 0.22);
    const int n = 5 - ring / 2;
    p.setBrush(ring % 2 ? color.lighter(108) : color);
    for (int i = 0; i < n; ++i) {
      const double a = ring * 31 + i * 360.0 / n;
      p.save();
      p.translate(c);
      p.rotate(a);
      QPainterPath petal;
      petal.moveTo(0, 0);
      // Each petal is a closed teardrop from the centre that bulges more on one side, outlined by
      // the darker pen.
      petal.cubicTo(rr * 0.2, -rr * 0.9, rr * 1.05, -rr * 0.6, rr * 0.95, 0);
      petal.cubicTo(rr * 0.9, rr * 0.5, rr * 0.3, rr * 0.55, 0, 0);
      p.drawPath(petal);
      p.restore();
    }
  }
  // A dark bud of radius 0.12 r covers the point where the petals meet.
  p.setBrush(color.darker(125));
  p.drawEllipse(c, r * 0.12, r * 0.12);
  p.restore();
}

void leafSprig(QPainter& p, QPointF from, QPointF to, const QColor& color, int leaves) {
  p.save();
  const QLineF stem(from, to);
  const double length = stem.length();
  const double angle = -stem.angle();  // QLineF angles run counter-clockwise
  // The stem's pen widens with the stem's length but is never thinner than one unit.
  p.setPen(QPen(color.darker(120), std::max(1.0, length * 0.018), Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawLine(stem);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < leaves; ++i) {
    // Leaves are spread evenly from 15% to 95% along the stem. With a single leaf, max avoids a
    // division by zero and places the leaf at 15%.
    const double t = 0.15 + 0.8 * i / std::max(1, leaves - 1);
    const QPointF at = stem.pointAt(t);
    // Leaves alternate 40° to either side of the stem and shrink from 1.1 to about 0.72 of the
    // base length towards the tip. Each leaf is shaded along its own axis.
    const double side = i % 2 ? 40 : -40;
    QLinearGradient g(at, polar(at, length * 0.3, angle + side));
    g.setColorAt(0, color.darker(110));
    g.setColorAt(1, color.lighter(125));
    p.setBrush(g);
    p.drawPath(leafPath(at, angle + side, length * 0.3 * (1.1 - 0.4 * t), length * 0.13));
  }
  p.setBrush(color.lighter(110));
  // A final leaf at the end of the stem points straight along it.
  p.drawPath(leafPath(to, angle, length * 0.22, length * 0.1));
  p.restore();
}

void wreath(QPainter& p, QPointF c, double r, const QColor& leaf, const QColor& bloom, bool blooms,
            double gapDeg) {
  p.save();
  const double reach = 180 - gapDeg / 2;  // degrees each side grows from the bottom
  p.setPen(QPen(leaf.darker(130), r * 0.022, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Two stems trace the circle from the bottom (90°), one each way, in 40 straight steps. Example:
  // a 50° gap gives a reach of 155°, so each stem ends 25° short of the top.
  for (int side = -1; side <= 1; side += 2) {
    QPainterPath stem(polar(c, r, 90));
    for (int k = 1; k <= 40; ++k) stem.lineTo(polar(c, r, 90 - side * reach * k / 40.0));
    p.drawPath(stem);
  }
  p.setPen(Qt::NoPen);
  // Fifteen leaf pairs per side sit at t = (i + 0.6) / 15, so the last stops short of the stem's
  // end. They shrink towards 65% of their length near the top and alternate shades.
  const int perSide = 15;
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < perSide; ++i) {
      const double t = (i + 0.6) / perSide;
      const double a = 90 - side * reach * t;
      const QPointF at = polar(c, r, a);
      const double growth = a - side * 90;  // direction the branch grows in, towards the top
      const double length = r * 0.24 * (1 - 0.35 * t);
      p.setBrush(i % 2 ? leaf : leaf.lighter(115));
      p.drawPath(leafPath(at, growth + side * 38, length, length * 0.42));
      p.setBrush(i % 2 ? leaf.darker(112) : leaf);
      p.drawPath(leafPath(at, growth - side * 38, length * 0.9, length * 0.4));
    }
    p.setBrush(leaf.lighter(108));
    const double tipAngle = 90 - side * reach;
    // A tip leaf closes each stem at its end, pointing in the growth direction.
    p.drawPath(leafPath(polar(c, r, tipAngle), tipAngle - side * 90, r * 0.16, r * 0.07));
  }
  if (blooms) {
    // Blooms sit at the bottom (larger, 0.17 r), 40° to either side of it, and just above the
    // middle of each side at -15° and 195°. Each bloom is turned by its own angle.
    for (double a : {90.0, 90 - 40.0, 90 + 40.0, -15.0, 195.0}) {
      flower(p, polar(c, r, a), r * (a == 90 ? 0.17 : 0.12), 6, bloom, QColor(0xE9, 0xC4, 0x6A), a);
    }
  }
  p.restore();
}

void sparkle(QPainter& p, QPointF c, double r, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  QPainterPath path;
  // Four quadratic arcs between the points at distance r, each bending towards the centre, give a
  // four-point star with concave sides.
  path.moveTo(c.x(), c.y() - r);
  path.quadTo(c, QPointF(c.x() + r, c.y()));
  path.quadTo(c, QPointF(c.x(), c.y() + r));
  path.quadTo(c, QPointF(c.x() - r, c.y()));
  path.quadTo(c, QPointF(c.x(), c.y() - r));
  p.drawPath(path);
  p.restore();
}

void sunburst(QPainter& p, QPointF c, double r, int rays, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  QColor ray = color;
  ray.setAlphaF(0.35);
  p.setBrush(ray);
  // Each wedge spans half of its share of the circle, so rays and gaps are equal. The translucent
  // fill lets the ground show through. Example: 16 rays are 11.25° wide on a 22.5° pitch.
  for (int i = 0; i < rays; ++i) {
    const double a = i * 360.0 / rays;
    QPainterPath wedge(c);
    wedge.lineTo(polar(c, r, a - 180.0 / rays / 2));
    wedge.lineTo(polar(c, r, a + 180.0 / rays / 2));
    wedge.closeSubpath();
    p.drawPath(wedge);
  }
  // The solid disc of radius 0.42 r covers the point where the rays meet.
  QRadialGradient disc(c, r * 0.45);
  disc.setColorAt(0, color.lighter(130));
  disc.setColorAt(1, color);
  p.setBrush(disc);
  p.drawEllipse(c, r * 0.42, r * 0.42);
  p.restore();
}

void ribbonBanner(QPainter& p, const QRectF& b, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  const double h = b.height(), tail = b.width() * 0.14;
  // Tails behind the band, notched at their ends.
  p.setBrush(color.darker(135));
  // Each tail is a strip hanging from 0.35 h down to 0.35 h below the band. It starts inside the
  // band's end and sticks out past it, with a V notch cut into its outer edge.
  for (int side = -1; side <= 1; side += 2) {
    const double x0 = side < 0 ? b.left() : b.right();
    QPainterPath t;
    t.moveTo(x0 - side * tail * 0.9, b.top() + h * 0.35);
    t.lineTo(x0 + side * tail * 0.25, b.top() + h * 0.35);
    t.lineTo(x0 - side * tail * 0.2, b.top() + h * 0.85);
    t.lineTo(x0 + side * tail * 0.25, b.bottom() + h * 0.35);
    t.lineTo(x0 - side * tail * 0.9, b.bottom() + h * 0.35);
    t.closeSubpath();
    p.drawPath(t);
  }
  // The band is inset by 0.6 tail at each end so the tails show beyond it. Its top and bottom
  // edges both arch upward through control points 0.25 h above each edge.
  QRectF band(b.left() + tail * 0.6, b.top(), b.width() - tail * 1.2, h);
  QLinearGradient g(band.topLeft(), band.bottomLeft());
  g.setColorAt(0, color.lighter(118));
  g.setColorAt(1, color.darker(108));
  p.setBrush(g);
  QPainterPath bandPath;
  bandPath.moveTo(band.topLeft());
  bandPath.quadTo(QPointF(band.center().x(), band.top() - h * 0.25), band.topRight());
  bandPath.lineTo(band.bottomRight());
  bandPath.quadTo(QPointF(band.center().x(), band.bottom() - h * 0.25), band.bottomLeft());
  bandPath.closeSubpath();
  p.drawPath(bandPath);
  // A translucent dashed line along the band's outline suggests stitching.
  p.setPen(QPen(QColor(255, 255, 255, 110), h * 0.03, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawPath(bandPath.translated(0, 0));
  p.restore();
}

void flourish(QPainter& p, const QRectF& b, const QColor& color) {
  p.save();
  p.setPen(QPen(color, b.height() * 0.06, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QPointF c = b.center();
  const double w = b.width() / 2, h = b.height() / 2;
  // Each side is an S curve from the centre out to the box edge, with a curl hooking back from its
  // midpoint. The side sign mirrors the two halves.
  for (int side = -1; side <= 1; side += 2) {
    QPainterPath s(c);
    s.cubicTo(c + QPointF(side * w * 0.2, -h * 0.9), c + QPointF(side * w * 0.45, -h * 0.9),
              c + QPointF(side * w * 0.5, 0));
    s.cubicTo(c + QPointF(side * w * 0.55, h * 0.9), c + QPointF(side * w * 0.8, h * 0.9),
              c + QPointF(side * w * 1.0, 0));
    p.drawPath(s);
    QPainterPath curl(c + QPointF(side * w * 0.5, 0));
    curl.cubicTo(c + QPointF(side * w * 0.42, h * 0.7), c + QPointF(side * w * 0.3, h * 0.5),
                 c + QPointF(side * w * 0.34, h * 0.15));
    p.drawPath(curl);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // A four-point star, with outer and inner radii of 0.35 and 0.125 of the box height, marks the
  // centre.
  p.drawPath(starPath(c, h * 0.7, h * 0.25, 4, -90));
  p.restore();
}

void mountains(QPainter& p, const QRectF& b, const QColor& near, const QColor& far) {
  p.save();
  p.setPen(Qt::NoPen);
  // Draws one triangular peak from x0 to x1 along the bottom, with its apex at top. The optional
  // snow cap covers the top 28% of the peak and has a jagged lower edge.
  auto peak = [&](double x0, double x1, double top, const QColor& c, bool snow) {
    const QPointF apex((x0 + x1) / 2, top);
    QPainterPath m;
    m.moveTo(x0, b.bottom());
    m.lineTo(apex);
    m.lineTo(x1, b.bottom());
    m.closeSubpath();
    p.setBrush(c);
    p.drawPath(m);
    if (snow) {
      const double f = 0.28, dx = (x1 - x0) / 2 * f, dy = (b.bottom() - top) * f;
      QPainterPath cap;
      cap.moveTo(apex);
      cap.lineTo(apex + QPointF(dx, dy));
      cap.lineTo(apex + QPointF(dx * 0.35, dy * 0.75));
      cap.lineTo(apex + QPointF(0, dy * 0.95));
      cap.lineTo(apex + QPointF(-dx * 0.4, dy * 0.7));
      cap.lineTo(apex + QPointF(-dx, dy));
      cap.closeSubpath();
      p.setBrush(QColor(255, 255, 255, 235));
      p.drawPath(cap);
    }
  };
  const double w = b.width();
  // The far peak is drawn first so the near peaks overlap it. The third peak, without snow, runs
  // 5% past the right edge.
  peak(b.left() + w * 0.35, b.right(), b.top() + b.height() * 0.12, far, true);
  peak(b.left(), b.left() + w * 0.7, b.top(), near, true);
  peak(b.left() + w * 0.55, b.right() + w * 0.05, b.top() + b.height() * 0.45, near.darker(115), false);
  p.restore();
}

void coffeeCup(QPainter& p, const QRectF& b, const QColor& cup, const QColor& steam) {
  p.save();
  const double w = b.width(), h = b.height();
  p.setPen(QPen(steam, w * 0.045, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Three wavy steam strokes, 15% of the width apart, rise from 38% to 4% of the height.
  for (int i = 0; i < 3; ++i) {
    const double x = b.left() + w * (0.3 + i * 0.15);
    QPainterPath s(QPointF(x, b.top() + h * 0.38));
    s.cubicTo(QPointF(x - w * 0.06, b.top() + h * 0.28), QPointF(x + w * 0.06, b.top() + h * 0.16),
              QPointF(x, b.top() + h * 0.04));
    p.drawPath(s);
  }
  p.setPen(Qt::NoPen);
  QLinearGradient g(b.topLeft(), b.topRight());
  g.setColorAt(0, cup.lighter(115));
  g.setColorAt(1, cup.darker(115));
  p.setBrush(g);
  QPainterPath body;
  body.moveTo(b.left() + w * 0.12, b.top() + h * 0.45);
  body.lineTo(b.left() + w * 0.78, b.top() + h * 0.45);
  body.cubicTo(b.left() + w * 0.78, b.top() + h * 0.85, b.left() + w * 0.65, b.top() + h * 0.93,
               b.left() + w * 0.45, b.top() + h * 0.93);
  body.cubicTo(b.left() + w * 0.25, b.top() + h * 0.93, b.left() + w * 0.12, b.top() + h * 0.85,
               b.left() + w * 0.12, b.top() + h * 0.45);
  p.drawPath(body);
  p.setPen(QPen(cup.darker(110), w * 0.06));
  p.setBrush(Qt::NoBrush);
  // The handle is the right half of a circle. drawArc takes sixteenths of a degree, here starting
  // at -90° and sweeping 180°.
  p.drawArc(QRectF(b.left() + w * 0.68, b.top() + h * 0.52, w * 0.24, h * 0.24), -90 * 16, 180 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(cup.darker(130));
  // A flat rounded saucer lies under the cup's base.
  p.drawRoundedRect(QRectF(b.left() + w * 0.02, b.top() + h * 0.94, w * 0.86, h * 0.05), h * 0.02, h * 0.02);
  p.restore();
}

void house(QPainter& p, const QRectF& b, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The house is silhouette kind 2, filled solid.
  p.drawPath(silhouette(2, b));
  p.restore();
}

void dotsRing(QPainter& p, QPointF c, double r, int dots, double dotRadius, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int i = 0; i < dots; ++i) p.drawEllipse(polar(c, r, i * 360.0 / dots), dotRadius, dotRadius);
  p.restore();
}

// The number of silhouette kinds; silhouette takes its kind modulo this count.
int silhouetteKinds() { return 10; }

QPainterPath silhouette(int kind, const QRectF& b) {
  const double w = b.width(), h = b.height();
  const QPointF c = b.center();
  // Maps fractions of the box to points, so every shape below scales with the box.
  auto at = [&](double fx, double fy) { return QPointF(b.left() + w * fx, b.top() + h * fy); };
  QPainterPath path;
  // Winding fill makes overlapping subpaths fill together instead of cancelling.
  path.setFillRule(Qt::WindingFill);
  switch (kind % silhouetteKinds()) {
    case 0:
      // Kind 0: a heart inset within the box.
      return heartPath(b.adjusted(w * 0.05, h * 0.1, -w * 0.05, -h * 0.05));
    case 1:
      // Kind 1: a five-point star sized by the box width alone and centred in the box.
      return starPath(c, w * 0.48, w * 0.2, 5);
    case 2: {  // house with a door cut out
      path.moveTo(at(0.5, 0.05));
      path.lineTo(at(0.95, 0.45));
      path.lineTo(at(0.83, 0.45));
      path.lineTo(at(0.83, 0.95));
      path.lineTo(at(0.17, 0.95));
      path.lineTo(at(0.17, 0.45));
      path.lineTo(at(0.05, 0.45));
      path.closeSubpath();
      // A chimney rectangle overlaps the roof. The door and window are subtracted, leaving holes
      // through the shape.
      path.addRect(QRectF(at(0.66, 0.1), at(0.76, 0.3)));
      QPainterPath door;
      door.addRoundedRect(QRectF(at(0.42, 0.62), at(0.58, 0.95)), w * 0.03, w * 0.03);
      QPainterPath window;
      window.addRect(QRectF(at(0.25, 0.55), at(0.36, 0.66)));
      return path.subtracted(door).subtracted(window);
    }
    case 3: {  // pumpkin
      // Three overlapping ellipses give the pumpkin its lobes. simplified merges them with the
      // stem before the face is subtracted, so the eyes and mouth become holes; equal star radii
      // make the eyes hexagons.
      for (double fx : {0.3, 0.7, 0.5}) path.addEllipse(QRectF(at(fx - 0.26, 0.25), at(fx + 0.26, 0.95)));
      path.addRoundedRect(QRectF(at(0.46, 0.08), at(0.56, 0.3)), w * 0.03, w * 0.03);
      QPainterPath face;
      face.addPath(starPath(at(0.36, 0.5), w * 0.07, w * 0.07, 3, -90));
      face.addPath(starPath(at(0.64, 0.5), w * 0.07, w * 0.07, 3, -90));
      QPainterPath mouth(at(0.3, 0.68));
      mouth.quadTo(at(0.5, 0.86), at(0.7, 0.68));
      mouth.quadTo(at(0.5, 0.76), at(0.3, 0.68));
      face.addPath(mouth);
      return path.simplified().subtracted(face);
    }
    case 4: {  // ghost
      path.moveTo(at(0.18, 0.95));
      path.lineTo(at(0.18, 0.4));
      path.cubicTo(at(0.18, 0.0), at(0.82, 0.0), at(0.82, 0.4));
      path.lineTo(at(0.82, 0.95));
      // Four scallops, each 0.16 of the width, carry the hem from the right side back to the left
      // side at x = 0.18.
      for (int i = 0; i < 4; ++i) {
        const double x0 = 0.82 - i * 0.16;
        path.quadTo(at(x0 - 0.04, 0.82), at(x0 - 0.08, 0.9));
        path.quadTo(at(x0 - 0.12, 0.98), at(x0 - 0.16, 0.9));
      }
      path.closeSubpath();
      QPainterPath eyes;
      eyes.addEllipse(QRectF(at(0.34, 0.32), at(0.44, 0.46)));
      eyes.addEllipse(QRectF(at(0.56, 0.32), at(0.66, 0.46)));
      eyes.addEllipse(QRectF(at(0.44, 0.55), at(0.56, 0.68)));
      return path.subtracted(eyes);
    }
    case 5: {  // fir tree with a star
      // Three triangles overlap into tiers, each 0.2 lower and 0.1 wider per side than the one
      // above. simplified merges them with the trunk and star into one outline.
      for (int i = 0; i < 3; ++i) {
        const double top = 0.12 + i * 0.2, bottom = 0.42 + i * 0.2, half = 0.2 + i * 0.1;
        path.moveTo(at(0.5, top));
        path.lineTo(at(0.5 + half, bottom));
        path.lineTo(at(0.5 - half, bottom));
        path.closeSubpath();
      }
      path.addRect(QRectF(at(0.44, 0.82), at(0.56, 0.96)));
      path.addPath(starPath(at(0.5, 0.1), w * 0.08, w * 0.035, 5));
      return path.simplified();
    }
    case 6: {  // paw print
      path.addEllipse(QRectF(at(0.28, 0.5), at(0.72, 0.9)));
      path.addEllipse(QRectF(at(0.1, 0.3), at(0.26, 0.52)));
      path.addEllipse(QRectF(at(0.28, 0.12), at(0.44, 0.38)));
      path.addEllipse(QRectF(at(0.56, 0.12), at(0.72, 0.38)));
      path.addEllipse(QRectF(at(0.74, 0.3), at(0.9, 0.52)));
      // The five pads do not overlap, so the path is returned as separate pieces without
      // simplifying.
      return path;
    }
    case 7: {  // gift box with a bow
      path.addRect(QRectF(at(0.15, 0.45), at(0.85, 0.95)));
      path.addRect(QRectF(at(0.1, 0.33), at(0.9, 0.45)));
      path.addEllipse(QRectF(at(0.26, 0.12), at(0.5, 0.34)));
      path.addEllipse(QRectF(at(0.5, 0.12), at(0.74, 0.34)));
      QPainterPath ribbon;
      ribbon.addRect(QRectF(at(0.46, 0.33), at(0.54, 0.95)));
      ribbon.addRect(QRectF(at(0.15, 0.62), at(0.85, 0.68)));
      ribbon.addEllipse(QRectF(at(0.33, 0.18), at(0.45, 0.28)));
      ribbon.addEllipse(QRectF(at(0.55, 0.18), at(0.67, 0.28)));
      // The ribbon strips and bow loops are cut out of the merged box and bow, leaving them as
      // gaps in the shape.
      return path.simplified().subtracted(ribbon);
    }
    case 8: {  // butterfly: tilted wings, a body and two antennae
      auto wing = [&](QPointF centre, double rx, double ry, double angle) {
        QPainterPath e;
        e.addEllipse(QPointF(0, 0), rx, ry);
        // Each wing is an ellipse built at the origin, rotated, then moved to its centre. Upper
        // wings tilt 35° and lower wings 30°, mirrored by side.
        return QTransform().translate(centre.x(), centre.y()).rotate(angle).map(e);
      };
      for (int side = -1; side <= 1; side += 2) {
        path.addPath(wing(at(0.5 + side * 0.2, 0.36), w * 0.2, h * 0.15, side * -35));
        path.addPath(wing(at(0.5 + side * 0.15, 0.64), w * 0.13, h * 0.11, side * 30));
      }
      QPainterPath spots;
      for (int side = -1; side <= 1; side += 2)
        spots.addEllipse(at(0.5 + side * 0.24, 0.33), w * 0.05, h * 0.05);
      QPainterPath body;
      body.addRoundedRect(QRectF(at(0.475, 0.24), at(0.525, 0.8)), w * 0.025, w * 0.025);
      for (int side = -1; side <= 1; side += 2) {
        QPainterPath antenna(at(0.5, 0.26));
        antenna.quadTo(at(0.5 + side * 0.04, 0.12), at(0.5 + side * 0.12, 0.08));
        QPainterPathStroker stroke;
        stroke.setWidth(w * 0.018);
        stroke.setCapStyle(Qt::RoundCap);
        body.addPath(stroke.createStroke(antenna));
        body.addEllipse(at(0.5 + side * 0.12, 0.08), w * 0.022, w * 0.022);
      }
      body.setFillRule(Qt::WindingFill);
      QPainterPath gap;
      gap.addRect(QRectF(at(0.46, 0.2), at(0.54, 0.85)));
      // A strip from 0.46 to 0.54 is cut out between the wings, and the narrower body (0.475 to
      // 0.525) is united back into it, so a thin gap separates the body from the wings. Stroking
      // the antennae turns them into filled outlines, so the result is all fill.
      return path.simplified().subtracted(spots).subtracted(gap).united(body.simplified());
    }
    default: {  // balloon with a string
      // Kind 9: a balloon with a knot triangle and a string rectangle, with the shine cut out.
      path.addEllipse(QRectF(at(0.22, 0.05), at(0.78, 0.68)));
      path.moveTo(at(0.45, 0.7));
      path.lineTo(at(0.55, 0.7));
      path.lineTo(at(0.5, 0.64));
      path.closeSubpath();
      QPainterPath string;
      string.addRect(QRectF(at(0.49, 0.7), at(0.51, 0.97)));
      QPainterPath shine;
      shine.addEllipse(QRectF(at(0.32, 0.16), at(0.42, 0.3)));
      return path.simplified().united(string).subtracted(shine);
    }
  }
}

void fittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
                int flags) {
  // Starts with the box height as the pixel size and measures the text's advance at that size. If
  // the text is wider than the box, the size is scaled down in proportion. Example: a 400 × 100
  // box holding text 800 wide at 100 pixels draws at 50 pixels. Only the width is measured, and
  // the size never drops below 1 pixel.
  double size = box.height();
  font.setPixelSize(std::max(1, int(size)));
  QFontMetricsF m(font);
  const double width = m.horizontalAdvance(text);
  if (width > box.width()) size = size * box.width() / width;
  font.setPixelSize(std::max(1, int(size)));
  p.save();
  p.setFont(font);
  p.setPen(color);
  // flags sets the text's alignment within the box.
  p.drawText(box, flags, text);
  p.restore();
}

QPainterPath fittedTextPath(const QRectF& box, const QString& text, QFont font, double maxPixelSize) {
  constexpr double kReference = 100;
  // The text is laid out at a fixed 100-pixel size. The bounds of its actual outline, not the font
  // metrics, set the scale.
  font.setPixelSize(int(kReference));
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF r = path.boundingRect();
  // Empty or blank text has empty bounds and is returned unchanged.
  if (r.isEmpty()) return path;
  // A uniform scale makes the outline fit both box dimensions, and a maxPixelSize above 0 caps it.
  // Example: bounds of 300 × 80 in a 600 × 120 box give min(2, 1.5) = 1.5, and a cap of 120 pixels
  // lowers that to 1.2.
  double scale = std::min(box.width() / r.width(), box.height() / r.height());
  if (maxPixelSize > 0) scale = std::min(scale, maxPixelSize / kReference);
  QTransform t;
  // The transforms apply to points last-first: move the outline's centre to the origin, scale,
  // then move it to the box centre.
  t.translate(box.center().x(), box.center().y());
  t.scale(scale, scale);
  t.translate(-r.center().x(), -r.center().y());
  return t.map(path);
}

}  // namespace ornaments
