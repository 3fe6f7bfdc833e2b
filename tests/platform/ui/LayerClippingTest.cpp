#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

// A green host holding a white, bordered, rounded cell that clips to its bounds, filled by a blue
// subview that holds a red one across its top left corner: what a catalogue thumbnail cell is.
struct RoundedCell {
  explicit RoundedCell(double radius = 12) {
    host.resize(100, 100);
    host.setAutoFillBackground(true);
    host.setPalette(QPalette(Qt::green));
    cell = new View(&host);
    cell->setGeometry(10, 10, 80, 80);
    cell->setBackgroundColor(QColor(Qt::white));
    cell->layer().setCornerRadius(radius);
    cell->layer().setBorderWidth(1);
    cell->layer().setBorderColor(QColor(200, 200, 200));
    cell->layer().setMasksToBounds(true);
    fill = new View(cell);
    fill->setGeometry(0, 0, 80, 80);
    fill->setBackgroundColor(QColor(Qt::blue));
    corner = new View(fill);
    corner->setGeometry(0, 0, 30, 30);
    corner->setBackgroundColor(QColor(Qt::red));
    host.show();
  }
  QImage shot() { return host.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

  QWidget host;
  View* cell;
  View* fill;
  View* corner;
};

// The pixels of two shots of one scene that differ by more than a few levels, other than those
// the clipping outline only partly covers. There the two ways of clipping may blend differently:
// each View blends its own edge over what lies below, the offscreen pass blends the whole subtree.
int differencesOffTheEdge(const QImage& a, const QImage& b, const QPainterPath& outline) {
  QImage coverage(a.size(), QImage::Format_ARGB32_Premultiplied);
  coverage.fill(Qt::transparent);
  {
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(a.devicePixelRatio(), a.devicePixelRatio());
    painter.fillPath(outline, Qt::black);
  }
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int diff = std::max(
          {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      const int alpha = qAlpha(coverage.pixel(x, y));
      if (diff > 8 && (alpha == 0 || alpha == 255)) ++count;
    }
  return count;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// A widget of another kind than View, painting itself in one colour.
class Swatch : public QWidget {
 public:
  Swatch(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

struct ForcedOffscreen {
  ForcedOffscreen() { View::setOffscreenClippingForced(true); }
  ~ForcedOffscreen() { View::setOffscreenClippingForced(false); }
};

}  // namespace

TEST(LayerClipping, RoundedCellClipsNestedSubviewsWithoutAnOffscreenPass) {
  RoundedCell c;
  const QImage direct = c.shot();
  EXPECT_EQ(c.cell->graphicsEffect(), nullptr) << "every View clips its own painting";
  const qreal r = direct.devicePixelRatio();
  auto at = [&](const QImage& image, double x, double y) { return image.pixelColor(int(x * r), int(y * r)); };
  EXPECT_EQ(at(direct, 10.5, 10.5), QColor(Qt::green)) << "the grandchild is cut at the rounded corner";
  EXPECT_EQ(at(direct, 25, 25), QColor(Qt::red));
  EXPECT_EQ(at(direct, 50, 50), QColor(Qt::blue));
  EXPECT_EQ(at(direct, 89.5, 89.5), QColor(Qt::green)) << "the child is cut at the opposite corner";

  // The same cell rendered offscreen and clipped as a whole, as views holding other widgets are.
  QImage offscreen;
  {
    ForcedOffscreen forced;
    offscreen = c.shot();
    EXPECT_NE(c.cell->graphicsEffect(), nullptr);
  }
  EXPECT_EQ(differencesOffTheEdge(direct, offscreen, roundedRect(QRectF(10, 10, 80, 80), 12)), 0);
  EXPECT_EQ(c.cell->graphicsEffect(), nullptr) << "back to direct clipping";
}

TEST(LayerClipping, MaskCutsTheViewAndItsSubviews) {
  RoundedCell c(0);
  c.cell->layer().setMasksToBounds(false);
  c.fill->layer().setMask(LayerStyle::Mask{QRectF(10, 10, 40, 40), 8});
  const QImage direct = c.shot();
  EXPECT_EQ(c.fill->graphicsEffect(), nullptr);
  const qreal r = direct.devicePixelRatio();
  auto at = [&](double x, double y) { return direct.pixelColor(int(x * r), int(y * r)); };
  EXPECT_EQ(at(15, 15), QColor(Qt::white)) << "outside the mask: the cell shows";
  EXPECT_EQ(at(20.5, 20.5), QColor(Qt::white)) << "the mask's rounded corner";
  EXPECT_EQ(at(30, 30), QColor(Qt::red)) << "the subview inside the mask";
  EXPECT_EQ(at(50, 50), QColor(Qt::blue));
  EXPECT_EQ(at(65, 65), QColor(Qt::white));

  QImage offscreen;
  {
    ForcedOffscreen forced;
    offscreen = c.shot();
  }
  EXPECT_EQ(differencesOffTheEdge(direct, offscreen, roundedRect(QRectF(20, 20, 40, 40), 8)), 0);
}

// A widget that is not a View paints without knowing of the clipping around it, so a cell holding
// one, however deep, is rendered offscreen and clipped as a whole; without it, it is not.
TEST(LayerClipping, PlainWidgetsInsideAreClippedOffscreen) {
  RoundedCell c;
  ASSERT_EQ(c.cell->graphicsEffect(), nullptr);
  auto* plain = new Swatch(Qt::yellow, c.corner);
  plain->setGeometry(0, 0, 20, 20);
  plain->show();
  EXPECT_NE(c.cell->graphicsEffect(), nullptr);
  const QImage shot = c.shot();
  const qreal r = shot.devicePixelRatio();
  EXPECT_EQ(shot.pixelColor(int(10.5 * r), int(10.5 * r)), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(int(20 * r), int(20 * r)), QColor(Qt::yellow));

  delete plain;
  EXPECT_TRUE(QTest::qWaitFor([&] { return c.cell->graphicsEffect() == nullptr; }, 1000));
}

// Rounded backgrounds and borders come from corner pieces where a view lies on whole device pixels;
// they give the pixels of filling and stroking the outline itself.
TEST(LayerClipping, RoundedBackgroundAndBorderAsTheirOutlinesGive) {
  struct Case {
    QSizeF size;
    double radius;
    double border;
    QColor fill;
    QColor line;
    qreal dpr;
  };
  const Case cases[] = {
      {{150, 150}, 8, 1, Qt::white, QColor(222, 228, 230), 1},
      {{150, 150}, 8, 1, Qt::white, QColor(222, 228, 230), 2},
      {{48, 48}, 24, 1, QColor(1, 178, 124, 26), QColor(232, 232, 232), 1},  // a chip: a circle
      {{48, 48}, 30, 2, QColor(1, 178, 124), QColor(1, 178, 124), 2},        // radius beyond half
      {{120, 60}, 10, 1.5, QColor(250, 250, 250), QColor(227, 229, 232), 2},
      {{90, 40}, 4, 0, QColor(1, 178, 124), QColor(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2 radius %3 at %4x")
                     .arg(c.size.width())
                     .arg(c.size.height())
                     .arg(c.radius)
                     .arg(c.dpr)
                     .toStdString());
    LayerStyle layer;
    layer.setCornerRadius(c.radius);
    layer.setBorderWidth(c.border);
    layer.setBorderColor(c.line);
    layer.setBackgroundColor(c.fill);
    auto canvas = [&] {
      QImage image((QSizeF(c.size.width() + 20, c.size.height() + 20) * c.dpr).toSize(),
                   QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(c.dpr);
      image.fill(QColor(40, 60, 200));
      return image;
    };
    const QRectF bounds(QPointF(10, 10), c.size);
    QImage drawn = canvas();
    {
      QPainter painter(&drawn);
      layer.paintBackground(painter, bounds);
      layer.paintBorder(painter, bounds);
    }
    // The outline filled, and inset by half the border width and stroked.
    QImage expected = canvas();
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing);
      const double r = std::min({c.radius, c.size.width() / 2, c.size.height() / 2});
      QPainterPath fill;
      fill.addRoundedRect(bounds, r, r);
      painter.fillPath(fill, c.fill);
      if (c.border > 0) {
        const double half = c.border / 2;
        QPainterPath line;
        line.addRoundedRect(bounds.adjusted(half, half, -half, -half), r - half, r - half);
        painter.setPen(QPen(c.line, c.border));
        painter.drawPath(line);
      }
    }
    EXPECT_EQ(differencesOffTheEdge(drawn.convertToFormat(QImage::Format_ARGB32),
                                    expected.convertToFormat(QImage::Format_ARGB32), QPainterPath()),
              0);
  }
}
