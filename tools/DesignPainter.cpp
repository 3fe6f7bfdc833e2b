/*
 * Paints each catalogue design from its parent category, category and number. paint picks one of
 * six painters through kindOf on the parent name, and each painter builds the picture from the
 * ornaments motifs, the fitted-text helpers and the patterns textures. The number selects the
 * phrase, palette and fonts by cycling through fixed lists, and it seeds the patterns. CutLines
 * output turns the cut and monogram painters' colours black, and the other painters ignore the
 * output. thumbnailGround supplies a ground for the kinds that paint none of their own.
 */
#include "tools/DesignPainter.h"

#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>

#include "platform/ui/FontRegistry.h"
#include "tools/Ornaments.h"
#include "tools/Patterns.h"

using namespace ornaments;

namespace {

// Asks the font registry for the face at size 12, which the fitting helpers later replace with
// their own pixel size. When the registry has no such face, a fixed fallback family is used, so a
// missing font changes the look instead of stopping the painting.
QFont fontNamed(const char* postScriptName) {
  return platform::FontRegistry::font(QString::fromLatin1(postScriptName), 12)
      .value_or(QFont(QStringLiteral("DejaVu Sans")));
}

// The words of each category's designs; design n takes entry (n - 1) modulo the list.
QString phrase(const QString& category, int n) {
  static const QHash<QString, QStringList> phrases = {
      {"Summer Vibes",
       {"Summer Vibes", "Hello Sunshine", "Vitamin Sea", "Beach Please", "Salty & Sweet", "Sun Kissed"}},
      {"Coffee Lover",
       {"But First, Coffee", "Coffee & Chill", "Latte Love", "Espresso Yourself", "Powered by Coffee"}},
      {"Pumpkin Spice",
       {"Pumpkin Spice", "Hello Fall", "Sweater Weather", "Cozy Season", "Harvest Blessings"}},
      {"Real Estate", {"Home Sweet Home", "Just Listed", "Sold!", "Welcome Home", "Open House"}},
      {"Real Estate Insta Posts", {"Just Listed", "Open House", "Sold!", "New Price"}},
      {"Birthday", {"Happy Birthday", "Birthday Girl", "Party Time", "Make a Wish", "Cake Day"}},
      {"Quotes",
       {"Bloom Where You Are Planted", "Do More of What Makes You Happy", "Good Things Take Time",
        "Stay Wild, Moon Child", "Choose Joy"}},
      {"Sale", {"Big Sale", "50% Off", "Flash Sale", "Shop Small"}},
      {"Bakery", {"Fresh Bread Daily", "Sweet Treats", "Baked with Love", "Cupcake Friday"}},
      {"Mama Life", {"Mama Life", "Blessed Mama", "Mama Bear", "Boy Mom", "Girl Mom"}},
      {"Teacher", {"Teach Love Inspire", "Teacher Life", "Teaching Tiny Humans", "Coffee Teach Repeat"}},
      {"Halloween",
       {"Boo!", "Trick or Treat", "Spooky Season", "Hocus Pocus", "Happy Halloween", "Witchy Vibes"}},
      {"Christmas", {"Merry Christmas", "Let It Snow", "Joy", "Ho Ho Ho", "Believe", "Season's Greetings"}},
      {"Animals", {"Dog Mom", "Cat Lady", "Paws & Relax", "Best Friend", "Fur Baby"}},
      {"Flowers", {"Bloom", "Wildflower", "Grow", "Blossom", "Petals"}},
      {"Butterflies", {"Fly Free", "Flutter", "Transform", "Be Free"}},
      {"Home Signs", {"Welcome", "Home", "Gather", "Family", "Bless This Home"}},
      {"Kitchen", {"Kitchen Queen", "Eat, Drink & Be Merry", "Made with Love", "Bon Appetit"}},
      {"Bookmarks", {"Just One More Chapter", "Book Lover", "Read More", "Bookworm", "Lost in a Book"}},
  };
  // An unknown category becomes a one-entry list of its own name, so every design in it reads the
  // category name.
  const QStringList list = phrases.value(category, {category});
  // Design numbers start at 1. Example: Summer Vibes design 8 takes (8 - 1) % 6 = 1, "Hello
  // Sunshine", and design 7 wraps back to "Summer Vibes".
  return list.at((n - 1) % list.size());
}

// The four colours a design draws with: ground fills backgrounds, ink carries the main text,
// accent the motifs and highlights, and soft the leaves and secondary fills.
struct Palette {
  QColor ground, ink, accent, soft;
};

Palette paletteFor(int n) {
  static const Palette palettes[] = {
      {QColor(0xFF, 0xF8, 0xEE), QColor(0x1F, 0x2A, 0x44), QColor(0xE0, 0x7A, 0x8B),
       QColor(0x9C, 0xAF, 0x88)},
      {QColor(0xF1, 0xFA, 0xF7), QColor(0x26, 0x46, 0x53), QColor(0x2A, 0x9D, 0x8F),
       QColor(0xE9, 0xC4, 0x6A)},
      {QColor(0xFD, 0xF0, 0xEC), QColor(0x7D, 0x1D, 0x3F), QColor(0xF4, 0x84, 0x5F),
       QColor(0xF4, 0xC2, 0xC2)},
      {QColor(0xF5, 0xF3, 0xFB), QColor(0x3D, 0x2C, 0x5E), QColor(0xB8, 0xA1, 0xD9),
       QColor(0xC9, 0xA2, 0x27)},
      {QColor(0xFF, 0xFB, 0xE6), QColor(0x3A, 0x2E, 0x1F), QColor(0xE7, 0x6F, 0x51),
       QColor(0x6A, 0x99, 0x4E)},
      {QColor(0xEE, 0xF5, 0xFB), QColor(0x14, 0x3D, 0x59), QColor(0xF2, 0x9E, 0x4C),
       QColor(0x5D, 0xA9, 0xE9)},
  };
  // Six palettes cycle on the number. The painters pass n + 1, n + 2 or n + 3, so the same number
  // gives different colours in different kinds. Example: design 7 takes palette 0 in paintCut but
  // palette 1 in paintWrap.
  return palettes[(n - 1) % 6];
}

const char* scriptFont(int n) {
  static const char* fonts[] = {"DancingScript-Bold", "KaushanScript-Regular", "LobsterTwo-BoldItalic",
                                "Z003-MediumItalic", "LeckerliOne-Regular"};
  // Five script faces cycle on the number, so design 6 takes the first again.
  return fonts[(n - 1) % 5];
}

const char* blockFont(int n) {
  static const char* fonts[] = {"BebasNeueBold", "LeagueSpartan-Black", "CabinSketch-Bold", "Comfortaa-Bold",
                                "LeagueSpartan-Bold"};
  // Five block faces cycle the same way, so design n pairs script and block entry (n - 1) % 5.
  return fonts[(n - 1) % 5];
}

void drawImage(QPainter& p, const QRectF& target, const QImage& image) {
  // Stretches the whole image over target. The painters build their patterns at the canvas size
  // truncated to whole pixels, so the stretch is at most a fraction of a pixel.
  p.drawImage(target, image, QRectF(image.rect()));
}

// Two-line words: a script first word over a block remainder when the phrase has several words.
void lettering(QPainter& p, const QRectF& box, const QString& text, int n, const QColor& ink,
               const QColor& accent) {
  const QStringList words = text.split(' ');
  // Single words and short phrases stay on one script line in ink. Example: "Big Sale" has two
  // words but only 8 characters, so it is not split.
  if (words.size() < 2 || text.size() < 9) {
    fittedText(p, box, text, fontNamed(scriptFont(n)), ink);
    return;
  }
  // The first half of the words, rounded down, goes on top. Example: "Stay Wild, Moon Child" has 4
  // words and gives "Stay Wild," in script over "MOON CHILD" in block capitals. A 3-word phrase
  // puts 1 word on top.
  const int split = words.size() / 2;
  const QString first = words.mid(0, split).join(' '), second = words.mid(split).join(' ');
  // The top line fills the upper 55% of the box in the accent colour. The bottom line takes the
  // next 42%, inset 8% at each side, which leaves a 3% margin below.
  fittedText(p, QRectF(box.left(), box.top(), box.width(), box.height() * 0.55), first,
             fontNamed(scriptFont(n)), accent);
  fittedText(p,
             QRectF(box.left() + box.width() * 0.08, box.top() + box.height() * 0.55, box.width() * 0.84,
                    box.height() * 0.42),
             second.toUpper(), fontNamed(blockFont(n)), ink);
}

}  // namespace

bool DesignPainter::isCutParent(const QString& parentName) {
  // Only these two parents count. Layered Designs and Phrases also paint through paintCut but are
  // not included here.
  return parentName == QLatin1String("Cut Files") || parentName == QLatin1String("Monograms");
}

namespace {

// The painter families. kindOf maps each parent name to one of them, and both paint and
// thumbnailGround switch on it.
enum class Kind { Wrap, Monogram, Cut, Post, Shirt, Background };

Kind kindOf(const QString& parentName) {
  if (parentName == QLatin1String("Tumbler Wrap")) return Kind::Wrap;
  if (parentName == QLatin1String("Monograms")) return Kind::Monogram;
  if (parentName == QLatin1String("Cut Files") || parentName == QLatin1String("Layered Designs") ||
      parentName == QLatin1String("Phrases"))
    return Kind::Cut;
  // Any parent whose name starts with "Insta Post" counts, whatever follows.
  if (parentName.startsWith(QLatin1String("Insta Post"))) return Kind::Post;
  if (parentName == QLatin1String("Shirt Designs")) return Kind::Shirt;
  // Every unmatched parent paints as a background pattern.
  return Kind::Background;
}

}  // namespace

QColor DesignPainter::thumbnailGround(const QString& parentName, int number) {
  switch (kindOf(parentName)) {
    case Kind::Cut:
      // paintCut fills no ground, so its thumbnail takes the ground of the same palette entry the
      // design draws with, paletteFor(number).
      return paletteFor(number).ground;
    case Kind::Monogram:
      // Monograms and shirt designs also paint no ground, so they get fixed light colours here.
      return QColor(0xFF, 0xFD, 0xF8);
    case Kind::Shirt:
      return QColor(0xE9, 0xE9, 0xEC);
    default:
      // Wraps, posts and backgrounds cover the whole canvas themselves.
      return Qt::transparent;
  }
}

void DesignPainter::paint(QPainter& p, QSizeF size, const QString& parentName, const QString& categoryName,
                          int number, Output output) {
  // save and restore keep the render hints, and any pen, brush or font a painter sets, from
  // reaching the caller's painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  switch (kindOf(parentName)) {
    case Kind::Wrap:
      paintWrap(p, size, categoryName, number, output);
      break;
    case Kind::Monogram:
      paintMonogram(p, size, categoryName, number, output);
      break;
    case Kind::Cut:
      paintCut(p, size, categoryName, number, output);
      break;
    case Kind::Post:
      paintPost(p, size, categoryName, number, output);
      break;
    case Kind::Shirt:
      paintShirt(p, size, categoryName, number, output);
      break;
    case Kind::Background:
      paintBackground(p, size, categoryName, number, output);
      break;
  }
  p.restore();
}

// Wraps ignore the output. Their palette is shifted by one against paintCut, so a wrap and a cut
// design with the same number differ in colour.
void DesignPainter::paintWrap(QPainter& p, QSizeF s, const QString& category, int n, Output) {
  const QRectF r(QPointF(0, 0), s);
  const Palette pal = paletteFor(n + 1);
  const QSize px(int(s.width()), int(s.height()));
  if (category == QLatin1String("Coffee Lover")) {
    // Coffee Lover alternates a leopard pattern seeded by the number (odd designs) with a fixed
    // texture (even designs). Pumpkin Spice always takes a second fixed texture, and every other
    // category alternates watercolour and ombre.
    drawImage(p, r, n % 2 ? patterns::leopard(quint32(n), px) : patterns::texture(1, px));
  } else if (category == QLatin1String("Pumpkin Spice")) {
    drawImage(p, r, patterns::texture(2, px));
  } else {
    drawImage(p, r, n % 2 ? patterns::watercolor(quint32(n), px) : patterns::ombre(quint32(n), px));
  }
  // A soft panel behind the words keeps them readable on any ground.
  const QRectF panel(s.width() * 0.27, s.height() * 0.14, s.width() * 0.46, s.height() * 0.72);
  // The panel is 46% of the width and 72% of the height, centred, with corners rounded to 12% of
  // its height. An alpha of 200 lets the pattern show faintly through it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRoundedRect(panel, panel.height() * 0.12, panel.height() * 0.12);
  const QString words = phrase(category, n);
  // The words sit inside the panel, inset by 8% of its width and 12% of its height on each side.
  lettering(p,
            panel.adjusted(panel.width() * 0.08, panel.height() * 0.12, -panel.width() * 0.08,
                           -panel.height() * 0.12),
            words, n, pal.ink, pal.accent);
  if (category == QLatin1String("Coffee Lover")) {
    // Two cups, each a square half the canvas height and vertically centred. The left cup starts
    // at 6% of the width and the right one ends at 94%.
    coffeeCup(p, QRectF(s.width() * 0.06, s.height() * 0.25, s.height() * 0.5, s.height() * 0.5), pal.ink,
              pal.accent);
    coffeeCup(
        p, QRectF(s.width() * 0.94 - s.height() * 0.5, s.height() * 0.25, s.height() * 0.5, s.height() * 0.5),
        pal.ink, pal.accent);
  } else {
    // Other categories put a motif at 14% and 86% of the width on the centre line. Pumpkin Spice
    // gets an orange pumpkin silhouette (kind 3), and the rest get a 16-ray sunburst.
    for (int side = 0; side < 2; ++side) {
      const QPointF c(side ? s.width() * 0.86 : s.width() * 0.14, s.height() * 0.5);
      if (category == QLatin1String("Pumpkin Spice")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0x7A, 0x2F));
        p.drawPath(silhouette(3, QRectF(c.x() - s.height() * 0.22, c.y() - s.height() * 0.22,
                                        s.height() * 0.44, s.height() * 0.44)));
      } else {
        sunburst(p, c, s.height() * 0.3, 16, QColor(0xF6, 0xB7, 0x3C));
      }
    }
  }
}

void DesignPainter::paintCut(QPainter& p, QSizeF s, const QString& category, int n, Output output) {
  const Palette pal = paletteFor(n);
  // In CutLines output both colours become black, so the SVG holds single-colour filled shapes.
  const QColor ink = output == Output::CutLines ? QColor(Qt::black) : pal.ink;
  const QColor accent = output == Output::CutLines ? QColor(Qt::black) : pal.accent;
  // Motif per category, given as a silhouette kind. Unlisted categories get kind 1, the star.
  static const QHash<QString, int> motifs = {{"Real Estate", 2}, {"Birthday", 9},   {"Halloween", 3},
                                             {"Christmas", 5},   {"Animals", 6},    {"Flowers", 0},
                                             {"Butterflies", 8}, {"Home Signs", 2}, {"Kitchen", 0}};
  int motif = motifs.value(category, 1);
  // These overrides vary the motif within a category: even Halloween designs take the ghost, even
  // Birthday designs the gift box, and Christmas designs divisible by 3 the star. Example:
  // Christmas design 6 is a star and design 7 a tree.
  if (category == QLatin1String("Halloween") && n % 2 == 0) motif = 4;
  if (category == QLatin1String("Birthday") && n % 2 == 0) motif = 7;
  if (category == QLatin1String("Christmas") && n % 3 == 0) motif = 1;
  // Wide canvases lay motif and words side by side. Example: 1000 × 500 is wide because 1000 >
  // 700. The motif then fills a 350-pixel square at (40, 75), and the words fill a 520 × 300 box
  // starting at x = 440.
  const bool wide = s.width() > s.height() * 1.4;
  const QString words = phrase(category, n);
  QPainterPath art;
  if (wide) {
    art = silhouette(motif, QRectF(s.width() * 0.04, s.height() * 0.15, s.height() * 0.7, s.height() * 0.7));
    art.addPath(fittedTextPath(QRectF(s.width() * 0.04 + s.height() * 0.8, s.height() * 0.2,
                                      s.width() * 0.92 - s.height() * 0.8, s.height() * 0.6),
                               words, fontNamed(scriptFont(n))));
    // The wide layout merges motif and words into one path filled with ink, so the accent colour
    // is not used there.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(art);
    return;
  }
  // Tall or square canvases stack the motif in the top half over the words. Odd designs letter in
  // script and even ones in block type.
  const QPainterPath motifPath =
      silhouette(motif, QRectF(s.width() * 0.25, s.height() * 0.06, s.width() * 0.5, s.height() * 0.5));
  const QPainterPath text =
      fittedTextPath(QRectF(s.width() * 0.06, s.height() * 0.6, s.width() * 0.88, s.height() * 0.32), words,
                     fontNamed(n % 2 ? scriptFont(n) : blockFont(n)));
  // The motif is filled in accent and the words in ink. Both are filled paths with no pen, which
  // keeps strokes out of the SVG.
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawPath(motifPath);
  p.setBrush(ink);
  p.drawPath(text);
}

void DesignPainter::paintMonogram(QPainter& p, QSizeF s, const QString& category, int n, Output output) {
  const QRectF r(QPointF(0, 0), s);
  // The palette is shifted by two against paintCut.
  const Palette pal = paletteFor(n + 2);
  const bool cut = output == Output::CutLines;
  const QColor ink = cut ? QColor(Qt::black) : pal.ink;
  const QPointF c = r.center();
  const double R = std::min(s.width(), s.height()) * 0.42;
  // The letter steps through the alphabet by 7 per design, from an offset set by the category
  // name's length. Example: "Classic" has 7 characters and 7 % 5 = 2, so design 1 gives 'A' + 9 =
  // 'J' and design 2 gives 'Q'. Because 7 and 26 share no factor, 26 consecutive designs of one
  // category show every letter once.
  const QString letter = QString(QChar(char16_t(u'A' + (n * 7 + int(category.size() % 5)) % 26)));
  if (category == QLatin1String("Floral Frames")) {
    if (cut) {
      // A vine of leaves on a thin ring, as one filled shape so it cuts in one piece.
      QPainterPath ring;
      // The ring runs between 0.86 R and 0.9 R, and the leaves sit on its middle radius of 0.88 R.
      ring.addEllipse(c, R * 0.9, R * 0.9);
      QPainterPath inner;
      inner.addEllipse(c, R * 0.86, R * 0.86);
      QPainterPath leaves;
      leaves.setFillRule(Qt::WindingFill);
      for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 11; ++i) {
          // Eleven leaf pairs per side, 15° apart, starting 7.5° from the bottom; with y growing
          // downward, 90° points down. The last pair sits at 90 ∓ 157.5°, which leaves 45° open at
          // the top.
          const double a = 90 - side * (i + 0.5) * 15;
          const QPointF at =
              c + QPointF(std::cos(qDegreesToRadians(a)), std::sin(qDegreesToRadians(a))) * R * 0.88;
          // Turning the position angle a quarter turn towards the top gives the direction the vine
          // grows along the ring. Each pair leans 38° to either side of that direction.
          const double growth = a - side * 90;
          leaves.addPath(leafPath(at, growth + side * 38, R * 0.2, R * 0.08));
          leaves.addPath(leafPath(at, growth - side * 38, R * 0.17, R * 0.07));
        }
      }
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      // Winding fill plus simplified merges the overlapping leaves into one outline. Uniting that
      // with the ring gives a single filled piece.
      p.drawPath(ring.subtracted(inner).united(leaves.simplified()));
    } else {
      // Artwork output shows a blooming wreath instead, open 50° at the top.
      wreath(p, c, R * 0.92, pal.soft.darker(110), pal.accent, true, 50);
    }
  } else {
    // Other categories frame the letter with two concentric circles drawn by the pen. The ring of
    // 48 dots appears only in the artwork.
    p.setPen(QPen(ink, R * 0.035));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, R, R);
    p.setPen(QPen(ink, R * 0.015));
    p.drawEllipse(c, R * 0.9, R * 0.9);
    if (!cut) dotsRing(p, c, R * 0.95, 48, R * 0.012, pal.accent);
  }
  // Classic alternates two serif faces by the number, and every other category uses one script
  // face.
  const char* font =
      category == QLatin1String("Classic") ? (n % 2 ? "P052-Bold" : "C059-Italic") : "Z003-MediumItalic";
  // The letter fills a box 1.1 R wide and 1.2 R tall, centred on the frame.
  const QPainterPath glyph =
      fittedTextPath(QRectF(c.x() - R * 0.55, c.y() - R * 0.6, R * 1.1, R * 1.2), letter, fontNamed(font));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(glyph);
}

void DesignPainter::paintPost(QPainter& p, QSizeF s, const QString& category, int n, Output) {
  const QRectF r(QPointF(0, 0), s);
  // Posts ignore the output.
  const Palette pal = paletteFor(n);
  const QSize px(int(s.width()), int(s.height()));
  const QString words = phrase(category, n);
  // This matches both "Real Estate" and "Real Estate Insta Posts". The scene is a sky gradient, a
  // hill ellipse wider than the canvas so its ends fall outside, a house, and an accent band near
  // the top carrying the words in white capitals.
  if (category.startsWith(QLatin1String("Real Estate"))) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0xBF, 0xE3, 0xF5));
    sky.setColorAt(1, QColor(0xF3, 0xFA, 0xFD));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8C, 0xC0, 0x84));
    p.drawEllipse(QRectF(-s.width() * 0.2, s.height() * 0.62, s.width() * 1.4, s.height() * 0.6));
    house(p, QRectF(s.width() * 0.22, s.height() * 0.3, s.width() * 0.56, s.height() * 0.4), pal.ink);
    p.setBrush(pal.accent);
    p.drawRect(QRectF(0, s.height() * 0.04, s.width(), s.height() * 0.18));
    fittedText(p, QRectF(s.width() * 0.08, s.height() * 0.05, s.width() * 0.84, s.height() * 0.16),
               words.toUpper(), fontNamed("BebasNeueBold"), Qt::white);
    // The listing details and the call to action are the same fixed text for every design.
    fittedText(p, QRectF(s.width() * 0.1, s.height() * 0.8, s.width() * 0.8, s.height() * 0.07),
               QStringLiteral("3 Bed  |  2 Bath  |  1,850 sq ft"), fontNamed("LeagueSpartan-Bold"), pal.ink);
    fittedText(p, QRectF(s.width() * 0.1, s.height() * 0.88, s.width() * 0.8, s.height() * 0.06),
               QStringLiteral("Call today for a private tour"), fontNamed("Comfortaa-Regular"), pal.ink);
    return;
  }
  if (category == QLatin1String("Quotes")) {
    // The gradient index cycles through 1 to 14 in steps of 3. Example: design 5 takes (15 % 14) +
    // 1 = 2.
    drawImage(p, r, patterns::gradient((n * 3) % 14 + 1, px));
    p.setBrush(QColor(255, 255, 255, 215));
    p.setPen(Qt::NoPen);
    const QRectF card = r.adjusted(s.width() * 0.08, s.height() * 0.1, -s.width() * 0.08, -s.height() * 0.1);
    p.drawRoundedRect(card, s.width() * 0.04, s.width() * 0.04);
    QFont quoteFont = fontNamed(scriptFont(n));
    // The quote uses a fixed size of 11% of the width with word wrap instead of fittedText, so
    // longer quotes break onto more lines rather than shrinking.
    quoteFont.setPixelSize(int(s.width() * 0.11));
    p.setFont(quoteFont);
    p.setPen(pal.ink);
    p.drawText(
        card.adjusted(card.width() * 0.08, card.height() * 0.12, -card.width() * 0.08, -card.height() * 0.2),
        Qt::AlignCenter | Qt::TextWordWrap, words);
    flourish(p,
             QRectF(card.center().x() - card.width() * 0.25, card.bottom() - card.height() * 0.16,
                    card.width() * 0.5, card.height() * 0.07),
             pal.accent);
    return;
  }
  // Sale and bakery posts: a bold ground, a badge and the words.
  p.fillRect(r, category == QLatin1String("Sale") ? pal.accent : pal.ground);
  // The badge is centred at 42% of the height, with a radius of 30% of the width.
  const QPointF c(s.width() / 2, s.height() * 0.42);
  const double R = s.width() * 0.3;
  if (category == QLatin1String("Sale")) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A 24-point star whose inner radius is 87% of its outer radius makes a scalloped seal behind
    // the words.
    p.drawPath(starPath(c, R * 1.15, R, 24));
    fittedText(p, QRectF(c.x() - R * 0.8, c.y() - R * 0.45, R * 1.6, R * 0.9), words.toUpper(),
               fontNamed("BebasNeueBold"), pal.accent.darker(130));
    fittedText(p, QRectF(s.width() * 0.1, s.height() * 0.78, s.width() * 0.8, s.height() * 0.1),
               QStringLiteral("This weekend only"), fontNamed("DancingScript-Bold"), Qt::white);
  } else {
    // Posts other than Sale get a leafy wreath without blooms, open 60° at the top, to frame the
    // words.
    wreath(p, c, R, pal.soft, pal.accent, false, 60);
    fittedText(p, QRectF(c.x() - R * 0.75, c.y() - R * 0.4, R * 1.5, R * 0.8), words,
               fontNamed(scriptFont(n)), pal.ink);
    fittedText(p, QRectF(s.width() * 0.15, s.height() * 0.8, s.width() * 0.7, s.height() * 0.08),
               QStringLiteral("OPEN 7AM - 3PM"), fontNamed("LeagueSpartan-Bold"), pal.ink);
  }
}

void DesignPainter::paintShirt(QPainter& p, QSizeF s, const QString& category, int n, Output) {
  const QRectF r(QPointF(0, 0), s);
  // Shirts ignore the output and shift the palette by three.
  const Palette pal = paletteFor(n + 3);
  const QPointF c = r.center();
  const double R = std::min(s.width(), s.height()) * 0.4;
  if (category == QLatin1String("Mama Life")) {
    // A small heart with a posy above the words.
    const QRectF heart(c.x() - R * 0.32, c.y() - R * 0.95, R * 0.64, R * 0.58);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.accent);
    p.drawPath(heartPath(heart));
    flower(p, QPointF(heart.left() - R * 0.12, heart.top() + R * 0.12), R * 0.14, 6, pal.soft.lighter(120),
           pal.accent);
    flower(p, QPointF(heart.right() + R * 0.12, heart.top() + R * 0.12), R * 0.14, 6, pal.soft.lighter(120),
           pal.accent);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC9, 0x3C, 0x3C));
    // Two overlapping ellipses united by simplified give the apple a cleft top. A leaf points up
    // and to the right from the cleft, since -60° lies above the x axis when y grows downward.
    QPainterPath apple;
    apple.addEllipse(QRectF(c.x() - R * 0.5, c.y() - R * 0.8, R * 0.55, R * 0.6));
    apple.addEllipse(QRectF(c.x() - R * 0.05, c.y() - R * 0.8, R * 0.55, R * 0.6));
    p.drawPath(apple.simplified());
    p.setBrush(QColor(0x5B, 0x8C, 0x3A));
    p.drawPath(leafPath(QPointF(c.x(), c.y() - R * 0.78), -60, R * 0.3, R * 0.14));
  }
  // The words sit below the motif, in a box 2.2 R wide that starts just above the centre.
  lettering(p, QRectF(c.x() - R * 1.1, c.y() - R * 0.15, R * 2.2, R * 0.95), phrase(category, n), n, pal.ink,
            pal.accent);
}

void DesignPainter::paintBackground(QPainter& p, QSizeF s, const QString& category, int n, Output) {
  const QRectF r(QPointF(0, 0), s);
  const QSize px(int(s.width()), int(s.height()));
  // The seed mixes the number with the length of the category name. Example: Marble design 2 gives
  // 2 × 31 + 6 = 68.
  const quint32 seed = quint32(n * 31 + category.size());
  if (category == QLatin1String("Glitter")) {
    drawImage(p, r, patterns::glitter(seed, px));
  } else if (category == QLatin1String("Leopard Print")) {
    drawImage(p, r, patterns::leopard(seed, px));
  } else if (category == QLatin1String("Marble")) {
    drawImage(p, r, patterns::marble(seed, px));
  } else if (category == QLatin1String("Ombre")) {
    drawImage(p, r, patterns::ombre(seed, px));
  } else if (category == QLatin1String("Floral Wraps") || category == QLatin1String("Bookmarks")) {
    const Palette pal = paletteFor(n);
    p.fillRect(r, pal.ground);
    Random rnd(seed);
    // The motif count scales with the area, measured in units of 16% of the short side. Example: a
    // 1000 × 1000 canvas has a unit of 160, so 1000000 / 25600 × 0.9 ≈ 35.2 gives 35 motifs, and a
    // 2:1 canvas gets about twice as many.
    const double unit = std::min(s.width(), s.height()) * 0.16;
    for (int i = 0; i < int(s.width() * s.height() / (unit * unit) * 0.9); ++i) {
      // Every value comes from rnd in a fixed order, so the same seed places the same motifs.
      // Adding or removing a draw shifts every later position.
      const QPointF c(rnd.next() * s.width(), rnd.next() * s.height());
      // Kind 0 draws a rose and kind 1 a five-petal flower at a random turn. Any other kind draws
      // a sprig reaching up to 0.8 unit along each axis.
      const int kind = rnd.pick(3);
      if (kind == 0) {
        rose(p, c, unit * rnd.range(0.35, 0.55), pal.accent);
      } else if (kind == 1) {
        flower(p, c, unit * rnd.range(0.3, 0.45), 5, pal.soft.lighter(120), pal.accent, rnd.range(0, 72));
      } else {
        leafSprig(p, c, c + QPointF(unit * rnd.range(-0.8, 0.8), unit * rnd.range(-0.8, 0.8)), pal.soft, 4);
      }
    }
    // Bookmarks add a white band across the middle fifth of the height, with the phrase fitted
    // inside it.
    if (category == QLatin1String("Bookmarks")) {
      const QRectF band(s.width() * 0.1, s.height() * 0.4, s.width() * 0.8, s.height() * 0.2);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 225));
      p.drawRoundedRect(band, band.height() * 0.2, band.height() * 0.2);
      fittedText(
          p,
          band.adjusted(band.width() * 0.06, band.height() * 0.1, -band.width() * 0.06, -band.height() * 0.1),
          phrase(category, n), fontNamed(scriptFont(n)), pal.ink);
    }
  } else {
    // Every other background category, including ones not named here, gets a watercolour seeded
    // the same way.
    drawImage(p, r, patterns::watercolor(seed, px));
  }
}
