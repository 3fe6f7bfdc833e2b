#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

// Drawing pieces the sample designs are made of: flowers, leaves, wreaths, badges, banners and
// silhouettes. Every routine draws in the painter's current coordinates and leaves its state as found.
namespace ornaments {

QPainterPath starPath(QPointF centre, double outer, double inner, int points, double rotationDeg = -90);
QPainterPath heartPath(const QRectF& box);
QPainterPath leafPath(QPointF base, double angleDeg, double length, double width);
QPainterPath polygonPath(QPointF centre, double radius, int sides, double rotationDeg = -90);

void flower(QPainter& p, QPointF centre, double radius, int petals, const QColor& petal, const QColor& heart,
            double rotationDeg = 0);
void rose(QPainter& p, QPointF centre, double radius, const QColor& color);
void leafSprig(QPainter& p, QPointF from, QPointF to, const QColor& color, int leaves);
// Leaves along a circle, open at the top by `gapDeg`, with flowers at a few points when asked.
void wreath(QPainter& p, QPointF centre, double radius, const QColor& leaf, const QColor& bloom, bool blooms,
            double gapDeg = 70);
void sparkle(QPainter& p, QPointF centre, double radius, const QColor& color);
void sunburst(QPainter& p, QPointF centre, double radius, int rays, const QColor& color);
void ribbonBanner(QPainter& p, const QRectF& box, const QColor& color);
void flourish(QPainter& p, const QRectF& box, const QColor& color);
void mountains(QPainter& p, const QRectF& box, const QColor& near, const QColor& far);
void coffeeCup(QPainter& p, const QRectF& box, const QColor& cup, const QColor& steam);
void house(QPainter& p, const QRectF& box, const QColor& color);
void dotsRing(QPainter& p, QPointF centre, double radius, int dots, double dotRadius, const QColor& color);

// Single-colour silhouettes for cutting machines, filled in one path so they cut cleanly.
QPainterPath silhouette(int kind, const QRectF& box);
int silhouetteKinds();

// Text centred in `box`, scaled down until it fits on one line.
void fittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
                int flags = Qt::AlignCenter);
// The same text as a path (for single-colour cut designs and SVG files), scaled so that its drawn
// outline (ink, not advance) is as large as fits in `box`, at most `maxPixelSize` when that is given,
// and centred in the box: no glyph's swash or overhang reaches outside it.
QPainterPath fittedTextPath(const QRectF& box, const QString& text, QFont font, double maxPixelSize = 0);

// A deterministic pseudo-random source, so that the tree is the same at every build.
class Random {
 public:
  explicit Random(quint32 seed) : state_(seed * 2654435761u + 12345u) {}
  double next();  // [0, 1)
  double range(double low, double high) { return low + (high - low) * next(); }
  int pick(int n) { return int(next() * n) % n; }

 private:
  quint32 state_;
};

}  // namespace ornaments
