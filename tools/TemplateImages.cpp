/*
 * Draws the fixed set of named pictures that logo templates refer to, each from a painting
 * callback and a pixel size kept in one lookup table. Names and drawing both read that table.
 * Callers either draw one picture by name or write every picture as a PNG into a folder. The
 * painting itself comes from the ornaments and patterns helpers. Each callback gets a painter on a
 * transparent, antialiased image and the image's full rectangle.
 */
#include "tools/TemplateImages.h"

#include <QDir>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <functional>

#include "tools/Ornaments.h"
#include "tools/Patterns.h"

using namespace ornaments;

namespace {

// The shared palette for the table below; lighter()/darker() give each colour its tints.
const QColor kNavy(0x1F, 0x2A, 0x44), kGold(0xC9, 0xA2, 0x27), kCream(0xFF, 0xF8, 0xEE),
    kTeal(0x2A, 0x9D, 0x8F), kSage(0x8A, 0xA6, 0x7A), kBlush(0xF2, 0xB5, 0xB5), kRose(0xD9, 0x6C, 0x82),
    kRed(0xC0, 0x39, 0x2B);

// One table row: the picture's pixel size and the callback that paints it into a rectangle of
// exactly that size, starting at the origin.
struct Entry {
  QSize size;
  std::function<void(QPainter&, const QRectF&)> paint;
};

// Strokes an unfilled circle whose gradient runs along the diagonal of its bounding square, light
// at the top left and dark at the bottom right. The pen straddles the radius, so half of `width`
// lies outside `r`.
void goldRing(QPainter& p, QPointF c, double r, double width) {
  QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
  g.setColorAt(0, kGold.lighter(140));
  g.setColorAt(0.5, kGold);
  g.setColorAt(1, kGold.darker(130));
  p.setPen(QPen(QBrush(g), width));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);
}

// A function-local static, so the table is built once, on first use, and both names() and draw()
// read the same rows.
const QHash<QString, Entry>& entries() {
  static const QHash<QString, Entry> table = {
      {"BadgeNavy",
       {{800, 800},
        [](QPainter& p, const QRectF& r) {
          const QPointF c = r.center();
          // The 8 pixel margin keeps the antialiased edge inside the image: for 800 pixels, R is
          // 392.
          const double R = r.width() / 2 - 8;
          // The gradient centre sits up and to the left by 0.3R, with a radius of 1.3R so that it
          // reaches the far edge; this gives a lit top-left highlight.
          QRadialGradient g(c - QPointF(R * 0.3, R * 0.3), R * 1.3);
          g.setColorAt(0, kNavy.lighter(135));
          g.setColorAt(1, kNavy);
          p.setPen(Qt::NoPen);
          p.setBrush(g);
          p.drawEllipse(c, R, R);
          // The outer ring is thick and the inner ring thin. The dotsRing call at 0.8R falls
          // between them.
          goldRing(p, c, R * 0.93, R * 0.035);
          goldRing(p, c, R * 0.66, R * 0.015);
          dotsRing(p, c, R * 0.8, 60, R * 0.012, kGold.lighter(120));
        }}},
      {"BadgeHexagon",
       {{800, 800},
        [](QPainter& p, const QRectF& r) {
          const QPointF c = r.center();
          const double R = r.width() / 2 - 8;
          p.setPen(Qt::NoPen);
          p.setBrush(kTeal.darker(115));
          // There are three layers in painting order: the dark teal path, then a cream one at 0.9R
          // over it, then an unfilled teal stroke at 0.84R. This leaves a teal band at the rim and
          // a line inside the cream.
          p.drawPath(polygonPath(c, R, 6, 0));
          p.setBrush(kCream);
          p.drawPath(polygonPath(c, R * 0.9, 6, 0));
          p.setPen(QPen(kTeal, R * 0.02));
          p.setBrush(Qt::NoBrush);
          p.drawPath(polygonPath(c, R * 0.84, 6, 0));
        }}},
      {"CoffeeCup",
       {{600, 600},
        [](QPainter& p, const QRectF& r) {
          coffeeCup(p, r.adjusted(20, 20, -20, -20), QColor(0x6F, 0x4E, 0x37), kGold.lighter(120));
        }}},
      {"Mountains",
       {{800, 500},
        [](QPainter& p, const QRectF& r) {
          // The sun is drawn first so that the mountains cover its lower part. For 800x500 it sits
          // at (576, 160) with radius 150.
          sunburst(p, QPointF(r.width() * 0.72, r.height() * 0.32), r.height() * 0.3, 14,
                   QColor(0xF2, 0x9E, 0x4C));
          // The mountains' rectangle starts 12% down, which is 60 pixels of sky here.
          mountains(p, r.adjusted(0, r.height() * 0.12, 0, 0), kTeal.darker(140), kTeal);
        }}},
      {"WheatWreath",
       {{800, 800},
        [](QPainter& p, const QRectF& r) {
          wreath(p, r.center(), r.width() * 0.4, QColor(0xC8, 0x96, 0x3E), kBlush, false, 80);
        }}},
      {"LaurelGreen",
       {{800, 800},
        [](QPainter& p, const QRectF& r) {
          wreath(p, r.center(), r.width() * 0.4, kSage.darker(115), kBlush, false, 60);
        }}},
      {"FloralWreath",
       {{900, 900},
        [](QPainter& p, const QRectF& r) {
          wreath(p, r.center(), r.width() * 0.38, kSage, kBlush, true, 0.01);
        }}},
      {"StarGold",
       {{200, 200},
        [](QPainter& p, const QRectF& r) {
          QLinearGradient g(r.topLeft(), r.bottomRight());
          g.setColorAt(0, kGold.lighter(140));
          g.setColorAt(1, kGold.darker(115));
          p.setPen(Qt::NoPen);
          p.setBrush(g);
          // The 8 pixel downward shift offsets the point at the top, so the star sits visually
          // centred.
          p.drawPath(starPath(r.center() + QPointF(0, 8), r.width() * 0.47, r.width() * 0.2, 5));
        }}},
      {"SparkleGold",
       {{200, 200},
        [](QPainter& p, const QRectF& r) {
          sparkle(p, r.center(), r.width() * 0.48, kGold);
          sparkle(p, r.center() + QPointF(r.width() * 0.3, -r.width() * 0.3), r.width() * 0.14,
                  kGold.lighter(120));
        }}},
      {"RibbonRed",
       {{900, 300},
        [](QPainter& p, const QRectF& r) {
          ribbonBanner(p, QRectF(r.left() + 40, r.top() + 40, r.width() - 80, r.height() * 0.55), kRed);
        }}},
      {"FlourishGold",
       {{800, 200},
        [](QPainter& p, const QRectF& r) { flourish(p, r.adjusted(10, 20, -10, -20), kGold.darker(110)); }}},
      {"HeartBlush",
       {{400, 400},
        [](QPainter& p, const QRectF& r) {
          // The gradient centre is 60 pixels up and left of the middle, and its radius is 280 for
          // 400 pixels.
          QRadialGradient g(r.center() - QPointF(60, 60), r.width() * 0.7);
          g.setColorAt(0, kBlush.lighter(115));
          g.setColorAt(1, kRose);
          p.setPen(Qt::NoPen);
          p.setBrush(g);
          p.drawPath(heartPath(r.adjusted(15, 25, -15, -15)));
        }}},
      {"SunRays",
       {{600, 600},
        [](QPainter& p, const QRectF& r) {
          sunburst(p, r.center(), r.width() * 0.48, 20, QColor(0xF6, 0xB7, 0x3C));
        }}},
      {"RosePink",
       {{400, 400},
        [](QPainter& p, const QRectF& r) {
          // Both sprigs are drawn before the rose, so the rose covers where they start.
          leafSprig(p, r.center(), r.center() + QPointF(-150, 150), kSage, 3);
          leafSprig(p, r.center(), r.center() + QPointF(160, 120), kSage, 3);
          rose(p, r.center(), r.width() * 0.3, kRose);
        }}},
      {"FlowerCorner",
       {{600, 600},
        [](QPainter& p, const QRectF& r) {
          // Anchored near the top-left corner, at (180, 180) for 600 pixels.
          const QPointF c(r.width() * 0.3, r.height() * 0.3);
          // Five sprigs fan out at 0.38 radian steps, from 0 to 1.52 radians, each reaching 0.62
          // of the size. Drawing them first puts the rose and flowers on top.
          for (int i = 0; i < 5; ++i)
            leafSprig(
                p, c,
                c + QPointF(std::cos(i * 0.38) * r.width() * 0.62, std::sin(i * 0.38) * r.height() * 0.62),
                kSage, 5);
          rose(p, c, r.width() * 0.17, kRose);
          flower(p, c + QPointF(r.width() * 0.22, -r.height() * 0.02), r.width() * 0.1, 5, kBlush, kGold, 10);
          flower(p, c + QPointF(-r.width() * 0.02, r.height() * 0.22), r.width() * 0.09, 6,
                 kCream.darker(104), kGold);
        }}},
      {"LeafSprig",
       {{400, 700},
        [](QPainter& p, const QRectF& r) {
          leafSprig(p, QPointF(r.center().x(), r.bottom() - 20), QPointF(r.center().x(), r.top() + 120),
                    kSage, 9);
        }}},
      {"KraftPaper",
       {{1000, 1000},
        [](QPainter& p, const QRectF& r) { p.drawImage(r, patterns::texture(1, r.size().toSize())); }}},
      {"LinenCream",
       {{1000, 1000},
        [](QPainter& p, const QRectF& r) { p.drawImage(r, patterns::texture(4, r.size().toSize())); }}},
      {"WatercolorWash",
       {{1000, 1000},
        [](QPainter& p, const QRectF& r) { p.drawImage(r, patterns::watercolor(2, r.size().toSize())); }}},
  };
  return table;
}

}  // namespace

// QHash order is unspecified, so sorting gives a stable order for listing and writing.
QStringList TemplateImages::names() {
  QStringList list = entries().keys();
  list.sort();
  return list;
}

QImage TemplateImages::draw(const QString& name) {
  const auto it = entries().constFind(name);
  // Unknown names return a null image without painting anything.
  if (it == entries().constEnd()) return {};
  QImage image(it->size, QImage::Format_ARGB32_Premultiplied);
  // A premultiplied ARGB image filled transparent, so every area the callback leaves unpainted
  // stays see-through in the PNG.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  it->paint(p, QRectF(image.rect()));
  return image;
}

int TemplateImages::writeAll(const QString& dir) {
  // mkpath creates any missing parent folders. Its failure is not checked here; the saves below
  // then fail and are left out of the count.
  QDir().mkpath(dir);
  int written = 0;
  for (const QString& name : names())
    if (draw(name).save(QDir(dir).filePath(name + QStringLiteral(".png")))) ++written;
  return written;
}
