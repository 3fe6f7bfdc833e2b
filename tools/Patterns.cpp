/*
 * Generates the background images the designs are drawn on: textures, gradients and filled shape
 * masks, each returned as a new QImage of the requested size. Most textures are built by perPixel
 * from a colour function of the pixel's position in [0, 1], using hash-based value noise and its
 * fractal sum, with colour arithmetic done in the lightweight Rgb type. The rest paint with
 * QPainter, several using ornaments::Random or ornaments drawing routines. Each result depends
 * only on its number or seed and the size, so the same call gives the same picture. texture,
 * gradient and shape map a design number to one of these generators.
 */
#include "tools/Patterns.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "tools/Ornaments.h"

namespace patterns {

namespace {

// Mixes the lattice point and seed into 32 bits with wrapping unsigned arithmetic, then keeps the
// low 24 bits and divides by their maximum, so the value lies in [0, 1] with both ends reachable.
double hash(int x, int y, quint32 seed) {
  quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0xFFFFFF);
}

// Smoothstep easing: 0, 0.5 and 1 map to themselves and the slope is zero at both ends, so
// interpolated noise shows no creases at lattice lines; e.g. 0.25 gives 0.15625.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Opaque colours for the per-pixel patterns, which would spend most of their time in QColor.
struct Rgb {
  // Channels stay unrounded doubles on the 0–255 scale and may leave that range mid-calculation;
  // only rgb() rounds and clamps.
  double r, g, b;
  Rgb(const QColor& c) : r(c.red()), g(c.green()), b(c.blue()) {}  // NOLINT: implicit on purpose
  Rgb(double red, double green, double blue) : r(red), g(green), b(blue) {}
  QRgb rgb() const {
    // Adding 0.5 before truncating rounds to nearest, e.g. 127.6 becomes 128, and the clamp stops
    // overshooting values such as those from lighter from wrapping.
    auto channel = [](double v) { return int(std::clamp(v + 0.5, 0.0, 255.0)); };
    return qRgb(channel(r), channel(g), channel(b));
  }
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  // Clamping t keeps every result between the two endpoints, which ombre relies on since its t can
  // run past 0 or 1.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// QColor::lighter with a factor of 1 for unchanged: the value (brightest channel) scales by the
// factor; past white the saturation gives way instead, hue kept.
Rgb lighter(const Rgb& c, double factor) {
  const double v = std::max({c.r, c.g, c.b});
  // Darkening, brightening that stays within 255, and black all reduce to multiplying each
  // channel, e.g. (100, 50, 20) at 1.2 gives (120, 60, 24).
  if (factor <= 1 || v * factor <= 255 || v <= 0) return {c.r * factor, c.g * factor, c.b * factor};
  const double low = std::min({c.r, c.g, c.b});
  // Saturation on the 0–255 scale; whatever the value would gain past 255 is taken from it
  // instead.
  const double s = 255 * (v - low) / v;
  // A grey whose value would pass white has no saturation to give up, so it becomes white.
  if (s <= 0) return {255, 255, 255};
  // Worked case: (200, 100, 50) at 1.5 wants value 300, 45 past white; s is 191.25, keep is about
  // 0.765, and the channels come out about (255, 157.5, 108.75), brightest pinned at white.
  const double keep = std::max(0.0, s - (v * factor - 255)) / s;
  auto channel = [&](double x) { return 255 * (1 - keep * (1 - x / v)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

QImage blank(QSize size, const QColor& fill = Qt::transparent) {
  // Premultiplied ARGB with a transparent default, so gradient and shape leave unpainted areas
  // see-through; perPixel uses opaque RGB32 instead.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

// The finest detail of the per-pixel patterns, in cells across the picture: grain, flecks and weave
// keep their size relative to the picture at any pixel size, so a larger picture is the same
// picture drawn sharper.
constexpr double kDetail = 1000;

// Fills every pixel from a colour function of the pixel's position in [0, 1].
template <typename F>
QImage perPixel(QSize size, F colorAt) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x)
      line[x] = colorAt(double(x) / size.width(), double(y) / size.height()).rgb();
  }
  return image;
}

QImage grain(QSize size, const QColor& base, double amount, double scale, quint32 seed) {
  const Rgb ground(base);
  return perPixel(size, [&](double u, double v) {
    // fractalNoise lies in [0, 1], so n is in [-0.5, 0.5] and the broad mottling, `scale` cells
    // across, brightens and darkens equally.
    const double n = fractalNoise(u * scale, v * scale, seed, 4) - 0.5;
    const double fine = noise(u * kDetail, v * kDetail, seed + 7) - 0.5;
    // The factor stays within 1 ± 0.675 × amount; for the kraft paper's 0.22 that is about 0.85 to
    // 1.15.
    return lighter(ground, 1 + n * amount + fine * amount * 0.35);
  });
}

QImage wood(QSize size, quint32 seed) {
  const Rgb light(QColor(0xD9, 0xAE, 0x7E)), dark(QColor(0x9C, 0x6B, 0x3F));
  return perPixel(size, [&](double u, double v) {
    // The warp, up to 6, shifts the ring phase by up to three sine periods, bending otherwise
    // straight vertical stripes; the low v frequency keeps the bends long.
    const double warp = fractalNoise(u * 3, v * 0.6, seed, 4) * 6;
    // Without warp, u × 28 spans 14 sine periods across the width, each a light and a dark band.
    const double ring = 0.5 + 0.5 * std::sin((u * 28 + warp) * M_PI);
    // Five planks down the picture, each with a seam in its first 1.2% of height darkened to 0.55.
    const double plank = std::fmod(v * 5, 1.0) < 0.012 ? 0.55 : 1.0;
    return lighter(mix(dark, light, ring * 0.8 + 0.2 * noise(u * 900, v * 40, seed)), plank);
  });
}

QImage polkaDots(QSize size, const QColor& base, const QColor& dot) {
  QImage image = blank(size, base);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(dot);
  // Dots are spaced by width only; odd rows shift half a step, and the 12 by 12 grid reaches 11
  // steps right and down so the shifted rows still cover the right edge.
  const double step = size.width() / 10.0;
  for (int row = 0; row <= 11; ++row)
    for (int col = 0; col <= 11; ++col)
      p.drawEllipse(QPointF(col * step + (row % 2) * step / 2, row * step), step * 0.18, step * 0.18);
  return image;
}

QImage denim(QSize size, quint32 seed) {
  const QColor base(0x3B, 0x5B, 0x8C);
  const Rgb deep(base.darker(120)), faded(base.lighter(150));
  return perPixel(size, [&](double u, double v) {
    // A diagonal twill of 6 detail cells, light and dark threads alternating.
    const double twill = std::fmod((u + v) * kDetail, 6.0) < 3 ? 1.08 : 0.92;
    const double fade = fractalNoise(u * 4, v * 4, seed, 3);
    const double fleck = noise(u * kDetail, v * kDetail, seed) - 0.5;
    // The fleck adds up to ±0.09 to the twill factor, so brightness ranges from about 0.83 to
    // 1.17.
    return lighter(mix(deep, faded, fade * 0.6), twill + fleck * 0.18);
  });
}

}  // namespace

double noise(double x, double y, quint32 seed) {
  // Value noise: each integer lattice point gets a hash, and a point's value blends its cell's
  // four corners with smoothstep weights, so it stays in [0, 1] and equals the hash at lattice
  // points.
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double tx = smooth(x - x0), ty = smooth(y - y0);
  const double a = hash(x0, y0, seed), b = hash(x0 + 1, y0, seed);
  const double c = hash(x0, y0 + 1, seed), d = hash(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double fractalNoise(double x, double y, quint32 seed, int octaves) {
  // Each octave takes its own seed, a 2.03 times finer lattice and half the weight; dividing by
  // the summed weights keeps the result in [0, 1], e.g. four octaves weigh 0.5, 0.25, 0.125 and
  // 0.0625 over 0.9375.
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += noise(x, y, seed + i * 101) * amp;
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

QImage watercolor(quint32 seed, QSize size) {
  static const QColor palettes[][3] = {
      {QColor(0xF7, 0xC5, 0xCC), QColor(0xB8, 0xE0, 0xD2), QColor(0xFF, 0xF1, 0xD6)},
      {QColor(0xA7, 0xC7, 0xE7), QColor(0xF9, 0xD5, 0xA7), QColor(0xE8, 0xD5, 0xF2)},
      {QColor(0xC9, 0xE4, 0xC5), QColor(0xF6, 0xE0, 0x8F), QColor(0xF4, 0xB6, 0x9C)},
  };
  // The seed picks one of three palettes, so seeds 2 and 5 share colours but scatter their blobs
  // differently.
  const auto& pal = palettes[seed % 3];
  QImage image = blank(size, QColor(0xFF, 0xFD, 0xF8));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Every blob's position and size comes from this stream in a fixed order, so reordering the rnd
  // calls changes the whole picture.
  ornaments::Random rnd(seed);
  const double w = size.width(), h = size.height();
  for (int i = 0; i < 26; ++i) {
    QColor c = pal[i % 3];
    c.setAlphaF(0.42);
    // Centres may lie up to 10% beyond each edge, letting blobs run off the picture.
    const QPointF centre(rnd.range(-0.1, 1.1) * w, rnd.range(-0.1, 1.1) * h);
    const double r = rnd.range(0.15, 0.38) * std::min(w, h);
    // Full 0.42 opacity out to 70% of the radius, then fading to transparent at r, so overlapping
    // blobs build up colour with soft edges.
    QRadialGradient g(centre, r);
    g.setColorAt(0, c);
    g.setColorAt(0.7, c);
    c.setAlphaF(0);
    g.setColorAt(1, c);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath blob;
    // Steps 0 to 24 make 25 points, the last landing back on the first at 2π.
    for (int k = 0; k <= 24; ++k) {
      const double a = k * 2 * M_PI / 24;
      // Noise sampled around a circle of radius 2, offset along x by the blob index, gives each
      // blob its own wobble; the outline radius ranges from 0.75 to 1.10 of r, and anything past r
      // is already transparent.
      const double rr = r * (0.75 + 0.35 * noise(std::cos(a) * 2 + i, std::sin(a) * 2, seed));
      const QPointF pt = centre + QPointF(std::cos(a) * rr, std::sin(a) * rr);
      k == 0 ? blob.moveTo(pt) : blob.lineTo(pt);
    }
    p.drawPath(blob);
  }
  return image;
}

QImage glitter(quint32 seed, QSize size) {
  static const QColor bases[] = {QColor(0xD4, 0xAF, 0x37), QColor(0xC0, 0xC0, 0xC8), QColor(0xE8, 0x8F, 0xB0),
                                 QColor(0x7F, 0x5A, 0xB8), QColor(0x2E, 0x8B, 0xC0)};
  const Rgb base(bases[seed % 5]);
  const Rgb white(255, 255, 250);
  // One flake to a cell of a grid of a quarter of the finest detail: a square of its own size, place and
  // turn that catches the light its own way, its edges smoothed over a pixel, on a darker glue.
  const double flakes = kDetail / 4;
  // Cells are a quarter of the finest detail, 250 across; cellPixels is the pixel width of one,
  // e.g. 4 for a 1000-pixel picture.
  const double cellPixels = size.width() / flakes;
  QImage image = perPixel(size, [&](double u, double v) {
    const double gx = u * flakes, gy = v * flakes;
    const int cx = int(gx), cy = int(gy);
    const double fleck = hash(cx, cy, seed);
    const double turn = hash(cx, cy, seed + 1) * M_PI / 2;
    const double dx = gx - cx - 0.4 - 0.2 * hash(cx, cy, seed + 2),
                 dy = gy - cy - 0.4 - 0.2 * hash(cx, cy, seed + 4);
    const double half = 0.26 + 0.12 * hash(cx, cy, seed + 5);
    // along and across are the offset turned into the flake's own axes, where the square is
    // |along| and |across| at most half.
    const double along = dx * std::cos(turn) + dy * std::sin(turn);
    const double across = dy * std::cos(turn) - dx * std::sin(turn);
    // Signed distance to the square's edge in cells, turned into pixels and shifted by 0.5, so
    // coverage ramps from 0 to 1 over one pixel and is 0.5 on the edge itself.
    const double inside =
        std::clamp((half - std::max(std::abs(along), std::abs(across))) * cellPixels + 0.5, 0.0, 1.0);
    const double sheen = fractalNoise(u * 3, v * 3, seed + 3, 3);
    // Flakes with fleck above 0.985, roughly 1.5%, are near-white glints; the rest vary in
    // brightness with the broad sheen and their own fleck.
    const Rgb flake = fleck > 0.985 ? white : lighter(base, 0.7 + sheen * 0.6 + fleck * 0.55);
    return mix(lighter(base, 0.75 + sheen * 0.6), flake, inside);
  });
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A separate stream from seed + 11 places the 40 sparkles, each with a radius of 0.6% to 2% of
  // the width.
  ornaments::Random rnd(seed + 11);
  for (int i = 0; i < 40; ++i)
    ornaments::sparkle(p, QPointF(rnd.next() * size.width(), rnd.next() * size.height()),
                       rnd.range(0.006, 0.02) * size.width(), QColor(255, 255, 255, 220));
  return image;
}

QImage leopard(quint32 seed, QSize size) {
  static const QColor grounds[] = {QColor(0xE8, 0xC9, 0x9B), QColor(0xF3, 0xC6, 0xCF),
                                   QColor(0xD9, 0xD9, 0xD9), QColor(0xC8, 0xA9, 0x6E),
                                   QColor(0xF0, 0xE2, 0xC8)};
  const QColor ground = grounds[seed % 5];
  QImage image = blank(size, ground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  ornaments::Random rnd(seed);
  // Spots come from a jittered grid of cells a seventh of the width; rows and columns from -1 to 8
  // add an outer ring so spots centred off the picture still show their edges.
  const double cell = size.width() / 7.0;
  for (int row = -1; row < 9; ++row) {
    for (int col = -1; col < 9; ++col) {
      // The centre, radius and arc calls consume the stream in a fixed order; changing it moves
      // every later spot.
      const QPointF c((col + rnd.range(0.1, 0.9)) * cell, (row + rnd.range(0.1, 0.9)) * cell);
      const double r = cell * rnd.range(0.22, 0.34);
      p.setPen(Qt::NoPen);
      p.setBrush(ground.darker(135));
      p.drawEllipse(c, r * 0.7, r * 0.55);
      // Broken rosette: a few dark arcs around a warm centre.
      p.setPen(QPen(QColor(0x2B, 0x1D, 0x14), r * 0.32, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // pick(3) gives 0 to 2, so each rosette has 2 to 4 arcs, each 50° to 95° with 25° to 50°
      // gaps.
      const int pieces = 2 + rnd.pick(3);
      double start = rnd.range(0, 360);
      for (int k = 0; k < pieces; ++k) {
        const double span = rnd.range(50, 95);
        // QPainter arc angles are in sixteenths of a degree; the arc's box is 2r wide and 1.6r
        // tall, flattened like the ellipse beneath.
        p.drawArc(QRectF(c.x() - r, c.y() - r * 0.8, 2 * r, 1.6 * r), int(start * 16), int(span * 16));
        start += span + rnd.range(25, 50);
      }
    }
  }
  return image;
}

QImage marble(quint32 seed, QSize size) {
  static const QColor veins[] = {QColor(0x8A, 0x8A, 0x8F), QColor(0xB8, 0x93, 0x3A), QColor(0x3D, 0x4F, 0x6B),
                                 QColor(0x6B, 0x5B, 0x4E)};
  const Rgb vein(veins[seed % 4]);
  const Rgb stone(QColor(0xF6, 0xF4, 0xF1)), cloud(QColor(0xDD, 0xDA, 0xD6));
  return perPixel(size, [&](double u, double v) {
    // Veins run diagonally and wander with the turbulence; a second, finer set crosses them; the
    // stone itself is clouded.
    const double turbulence = fractalNoise(u * 2.5, v * 2.5, seed, 6);
    // |sin| drops to zero where the turbulent phase is a whole number, so 1 - main peaks there;
    // the 7th power keeps only narrow veins, e.g. main 0.1 gives 0.48 and 0.3 gives 0.08.
    const double main = std::abs(std::sin((u * 1.6 + v * 2.4 + turbulence * 1.5) * M_PI));
    const double fine =
        std::abs(std::sin((u * 4.5 - v * 1.5 + fractalNoise(u * 5, v * 5, seed + 9, 4) * 3) * M_PI));
    // Vein strength varies from 0.35 to 1 across the stone, so veins fade in and out.
    const double strength = 0.35 + 0.65 * noise(u * 3, v * 3, seed + 5);
    // The fine set's 30th power makes it much thinner; the sum can pass 1, hence the cap in the
    // final mix.
    const double amount = std::pow(1 - main, 7) * strength * 0.7 + std::pow(1 - fine, 30) * 0.25;
    const Rgb clouded = mix(stone, cloud, fractalNoise(u * 4, v * 4, seed + 2, 4) * 0.55);
    return mix(clouded, vein, std::min(1.0, amount));
  });
}

QImage ombre(quint32 seed, QSize size) {
  static const QColor pairs[][2] = {{QColor(0xFF, 0x9A, 0x8B), QColor(0xFF, 0xE2, 0x59)},
                                    {QColor(0x74, 0xEB, 0xD5), QColor(0x9F, 0xAC, 0xE6)},
                                    {QColor(0xF8, 0xB1, 0x95), QColor(0x6C, 0x5B, 0x7B)},
                                    {QColor(0xA1, 0x8C, 0xD1), QColor(0xFB, 0xC2, 0xEB)},
                                    {QColor(0x43, 0xCE, 0xA2), QColor(0x18, 0x5A, 0x9D)}};
  const Rgb from(pairs[seed % 5][0]), to(pairs[seed % 5][1]);
  return perPixel(size, [&](double u, double v) {
    // Three quarters of the change runs left to right and a quarter top to bottom; the noise
    // shifts t by at most ±0.02, and mix clamps the result.
    const double t = u * 0.75 + v * 0.25 + (fractalNoise(u * 6, v * 6, seed, 2) - 0.5) * 0.04;
    return mix(from, to, t);
  });
}

QImage texture(int number, QSize size) {
  // Fixed seeds mean each number always gives the same picture; any number outside 1 to 9 falls to
  // denim seeded with that number.
  switch (number) {
    case 1:
      return grain(size, QColor(0xC8, 0xA2, 0x78), 0.22, 6, 1);  // kraft paper
    case 2:
      return wood(size, 2);
    case 3:
      return marble(3, size);
    case 4:
      return grain(size, QColor(0xEE, 0xE8, 0xDC), 0.10, 40, 4);  // linen
    case 5:
      return watercolor(5, size);
    case 6:
      return glitter(5, size);
    case 7:
      return leopard(7, size);
    case 8:
      return grain(size, QColor(0xA9, 0xA9, 0xA6), 0.3, 8, 8);  // concrete
    case 9:
      return polkaDots(size, QColor(0xFC, 0xE4, 0xEC), QColor(0xFF, 0xFF, 0xFF));
    default:
      return denim(size, quint32(number));
  }
}

QImage gradient(int number, QSize size) {
  static const QColor stops[][3] = {
      {QColor(0xFF, 0x9A, 0x9E), QColor(0xFA, 0xD0, 0xC4), QColor()},
      {QColor(0xA1, 0xC4, 0xFD), QColor(0xC2, 0xE9, 0xFB), QColor()},
      {QColor(0xF6, 0xD3, 0x65), QColor(0xFD, 0xA0, 0x85), QColor()},
      {QColor(0x84, 0xFA, 0xB0), QColor(0x8F, 0xD3, 0xF4), QColor()},
      {QColor(0xA1, 0x8C, 0xD1), QColor(0xFB, 0xC2, 0xEB), QColor()},
      {QColor(0x43, 0xE9, 0x7B), QColor(0x38, 0xF9, 0xD7), QColor()},
      {QColor(0xFA, 0x70, 0x9A), QColor(0xFE, 0xE1, 0x40), QColor()},
      {QColor(0x30, 0xCF, 0xD0), QColor(0x33, 0x08, 0x67), QColor()},
      {QColor(0xFF, 0x5F, 0x6D), QColor(0xFF, 0xC3, 0x71), QColor()},
      {QColor(0x0F, 0x20, 0x27), QColor(0x20, 0x3A, 0x43), QColor(0x2C, 0x53, 0x64)},
      {QColor(0xFF, 0x7E, 0x5F), QColor(0xFE, 0xB4, 0x7B), QColor(0xFF, 0xE0, 0xA3)},
      {QColor(0xEE, 0x9C, 0xA7), QColor(0xFF, 0xDD, 0xE1), QColor()},
      {QColor(0x13, 0x54, 0x7A), QColor(0x80, 0xD0, 0xC7), QColor()},
      {QColor(0xC3, 0x37, 0x64), QColor(0x1D, 0x26, 0x71), QColor()},
  };
  // Out-of-range numbers clamp to the first or last entry.
  const int i = std::clamp(number, 1, 14) - 1;
  QImage image = blank(size);
  QPainter p(&image);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  QGradient* g = nullptr;
  QLinearGradient linear(i % 3 == 1 ? r.topLeft() : r.topLeft(),
                         i % 3 == 1 ? r.bottomLeft() : r.bottomRight());
  QRadialGradient radial(r.center(), r.width() * 0.75);
  // Numbers 4, 8 and 12 are radial from the centre with a radius of three quarters of the width;
  // of the linear ones, 2, 5, 11 and 14 run top to bottom and the rest diagonally from top-left to
  // bottom-right.
  g = (i % 4 == 3) ? static_cast<QGradient*>(&radial) : static_cast<QGradient*>(&linear);
  g->setColorAt(0, stops[i][0]);
  // An invalid third colour marks a two-colour entry; e.g. number 10 (index 9) is diagonal with
  // its middle colour at 0.5.
  if (stops[i][2].isValid()) {
    g->setColorAt(0.5, stops[i][1]);
    g->setColorAt(1, stops[i][2]);
  } else {
    g->setColorAt(1, stops[i][1]);
  }
  p.fillRect(r, *g);
  return image;
}

QImage shape(int number, QSize size) {
  QImage image = blank(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2F, 0x2F, 0x35));
  // A 6% margin on each side; R is half the inner width, so shapes are sized by the width.
  const QRectF r =
      QRectF(QPointF(0, 0), QSizeF(size))
          .adjusted(size.width() * 0.06, size.height() * 0.06, -size.width() * 0.06, -size.height() * 0.06);
  const QPointF c = r.center();
  const double R = r.width() / 2;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);  // overlapping parts fill, never cancel out
  switch (number) {
    case 1:
      path.addEllipse(r);
      break;
    case 2:
      path.addRect(r.adjusted(R * 0.08, R * 0.08, -R * 0.08, -R * 0.08));
      break;
    case 3:
      path.addRoundedRect(r.adjusted(R * 0.05, R * 0.05, -R * 0.05, -R * 0.05), R * 0.3, R * 0.3);
      break;
    case 4:
      path = ornaments::polygonPath(c + QPointF(0, R * 0.12), R * 1.05, 3);
      break;
    case 5:
      path = ornaments::starPath(c + QPointF(0, R * 0.06), R, R * 0.42, 5);
      break;
    case 6:
      path = ornaments::heartPath(r);
      break;
    case 7:
      path = ornaments::polygonPath(c, R, 6, 0);
      break;
    case 8:
      path = ornaments::polygonPath(c, R, 4, -90);
      break;
    case 9:
      path = ornaments::polygonPath(c, R, 5);
      break;
    case 10:
      path = ornaments::polygonPath(c, R, 8, -90 + 22.5);
      break;
    case 11: {  // arrow to the right
      // The shaft is 0.5 R tall and ends 0.2 R right of centre, where the head widens to 1.3 R and
      // meets the right edge at mid-height.
      path.moveTo(r.left(), c.y() - R * 0.25);
      path.lineTo(c.x() + R * 0.2, c.y() - R * 0.25);
      path.lineTo(c.x() + R * 0.2, c.y() - R * 0.65);
      path.lineTo(r.right(), c.y());
      path.lineTo(c.x() + R * 0.2, c.y() + R * 0.65);
      path.lineTo(c.x() + R * 0.2, c.y() + R * 0.25);
      path.lineTo(r.left(), c.y() + R * 0.25);
      path.closeSubpath();
      break;
    }
    case 12: {  // speech bubble
      // One outline, clockwise: the rounded body with the tail leaving its bottom edge, so the two
      // never overlap and no fill rule can cancel the tail out where it meets the body.
      const QRectF body(r.left(), r.top() + R * 0.1, r.width(), R * 1.4);
      const double d = R * 0.6;  // corner diameter
      path.moveTo(body.left() + d / 2, body.top());
      path.arcTo(QRectF(body.right() - d, body.top(), d, d), 90, -90);
      path.arcTo(QRectF(body.right() - d, body.bottom() - d, d, d), 0, -90);
      // The tail leaves the bottom edge between 0.45 R and 0.05 R left of centre and reaches its
      // tip 0.6 R left of centre, 0.1 R above the inner box's bottom.
      path.lineTo(c.x() - R * 0.05, body.bottom());
      path.lineTo(c.x() - R * 0.6, r.bottom() - R * 0.1);
      path.lineTo(c.x() - R * 0.45, body.bottom());
      path.arcTo(QRectF(body.left(), body.bottom() - d, d, d), 270, -90);
      path.arcTo(QRectF(body.left(), body.top(), d, d), 180, -90);
      path.closeSubpath();
      break;
    }
    case 13: {  // cloud
      path.addEllipse(QRectF(r.left(), c.y() - R * 0.1, R * 0.9, R * 0.7));
      path.addEllipse(QRectF(c.x() - R * 0.55, c.y() - R * 0.6, R * 1.0, R * 1.0));
      path.addEllipse(QRectF(c.x() + R * 0.05, c.y() - R * 0.35, R * 0.85, R * 0.85));
      path.addRoundedRect(QRectF(r.left() + R * 0.3, c.y() + R * 0.1, R * 1.5, R * 0.5), R * 0.25, R * 0.25);
      // Merges the overlapping ellipses and bar into a single outline with no internal edges.
      path = path.simplified();
      break;
    }
    case 14: {  // crescent moon
      QPainterPath moon;
      moon.addEllipse(r);
      QPainterPath bite;
      bite.addEllipse(r.translated(R * 0.55, -R * 0.25));
      // Subtracting a copy shifted right and up leaves the crescent on the left.
      path = moon.subtracted(bite);
      break;
    }
    default: {  // scalloped badge
      path = ornaments::starPath(c, R, R * 0.88, 18);
      QPainterPath round;
      round.setFillRule(Qt::WindingFill);
      // 18 discs of radius 0.13 R centred on a 0.88 R circle, 20° apart from the top, plus a 0.9 R
      // disc filling the middle; simplifying joins them into one scalloped outline.
      for (int k = 0; k < 18; ++k) {
        const double a = qDegreesToRadians(-90 + k * 20.0);
        round.addEllipse(c + QPointF(std::cos(a) * R * 0.88, std::sin(a) * R * 0.88), R * 0.13, R * 0.13);
      }
      round.addEllipse(c, R * 0.9, R * 0.9);
      path = round.simplified();
      break;
    }
  }
  p.drawPath(path);
  return image;
}

}  // namespace patterns
