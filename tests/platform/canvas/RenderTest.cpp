/*
 * Checks the canvas drawing path. snapshot renders a view tree to an image at a scale, with
 * transforms, alpha and borders, and template images take the inherited tint. A corner radius
 * clips subviews, and render on a PDF painter keeps text as text. ImageView::imageRect places an
 * image for each content mode.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/canvas/ImageView.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Render.h"
#include "platform/canvas/View.h"

using namespace platform::canvas;

namespace {

// Reads the pixel under point x,y of an image drawn at the given scale, truncating to whole
// pixels.
QColor pixel(const QImage& image, qreal x, qreal y, qreal scale) {
  return image.pixelColor(int(x * scale), int(y * scale));
}

}  // namespace

TEST(CanvasRender, SnapshotPlacesRotatedTranslucentBorderedViewsAtTheScale) {
  auto root = std::make_shared<View>(QRectF(0, 0, 200, 100));
  root->setBackgroundColor(Qt::white);
  auto box = std::make_shared<View>(QRectF(20, 40, 60, 20));
  box->setBackgroundColor(QColor(255, 0, 0));
  box->setTransform(QTransform().rotate(90));  // covers x 40...60, y 20...80
  root->addSubview(box);
  auto faded = std::make_shared<View>(QRectF(120, 20, 60, 60));
  faded->setBackgroundColor(QColor(0, 0, 255));
  faded->setAlpha(0.5);
  faded->layer().setBorderWidth(4);
  faded->layer().setBorderColor(QColor(0, 200, 0));
  root->addSubview(faded);

  // Scale 2 turns the 200 x 100 root into 400 x 200 pixels and records the ratio on the image.
  const QImage image = snapshot(*root, 2);
  ASSERT_EQ(image.size(), QSize(400, 200));
  EXPECT_EQ(image.devicePixelRatio(), 2);
  EXPECT_EQ(pixel(image, 50, 25, 2), QColor(255, 0, 0));  // inside after the turn
  EXPECT_EQ(pixel(image, 25, 50, 2), QColor(Qt::white));  // where it lay before
  const QColor half = pixel(image, 150, 50, 2);
  EXPECT_NEAR(half.blue(), 255, 2);
  EXPECT_NEAR(half.red(), 128, 3);                        // half blue over white
  // At x 121 the point lies in the 4 point border inside the edge. 0,200,0 at half alpha over
  // white gives green near 228.
  EXPECT_NEAR(pixel(image, 121, 50, 2).green(), 228, 3);  // the border, inside the bounds, also faded
}

TEST(CanvasRender, TemplateImagesTakeTheTintAndClippingFollowsTheCornerRadius) {
  QImage mask(10, 10, QImage::Format_ARGB32);
  mask.fill(QColor(10, 20, 30));
  auto root = std::make_shared<View>(QRectF(0, 0, 100, 100));
  auto icon = std::make_shared<ImageView>(QRectF(0, 0, 50, 50));
  // AlwaysTemplate replaces the mask's own 10,20,30 with the tint 0,160,0 inherited from the root.
  icon->setImage(platform::Image(mask, 1, platform::Image::RenderingMode::AlwaysTemplate));
  root->setTintColor(QColor(0, 160, 0));
  root->addSubview(icon);
  auto clip = std::make_shared<View>(QRectF(50, 50, 50, 50));
  clip->layer().setCornerRadius(25);
  clip->setClipsToBounds(true);
  auto fill = std::make_shared<View>(QRectF(0, 0, 50, 50));
  fill->setBackgroundColor(Qt::black);
  clip->addSubview(fill);
  root->addSubview(clip);

  const QImage image = snapshot(*root, 1);
  EXPECT_EQ(image.pixelColor(25, 25), QColor(0, 160, 0));
  EXPECT_EQ(image.pixelColor(75, 75), QColor(Qt::black));
  // 51,51 lies outside the 25 point radius. The black fill is cut there, and the root has no
  // background.
  EXPECT_EQ(image.pixelColor(51, 51).alpha(), 0);  // the rounded corner is cut away
}

TEST(CanvasRender, TextStaysTextInAPdf) {
  auto root = std::make_shared<View>(QRectF(0, 0, 300, 100));
  auto label = std::make_shared<Label>(QRectF(10, 10, 280, 80));
  label->setText("Vector Sticker Text");
  QFont font("DejaVu Sans");
  font.setPointSizeF(24);
  label->setFont(font);
  root->addSubview(label);

  QTemporaryDir dir;
  const QString path = dir.filePath("page.pdf");
  {
    QPdfWriter writer(path);
    // 72 dpi, a 300 x 100 point page and no margins make one device unit equal one view point.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(300, 100), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    render(*root, painter);
  }
  QProcess pdftotext;
  pdftotext.start("pdftotext", {path, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(10000));
  EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains("Vector Sticker Text"));
}

TEST(CanvasImageView, ContentModesPlaceTheImageInTheBounds) {
  struct Case {
    ContentMode mode;
    QRectF expected;
  };
  // A 200 x 100 image in 100 x 100 bounds.
  const Case cases[] = {
      {ContentMode::ScaleToFill, {0, 0, 100, 100}},
      {ContentMode::ScaleAspectFit, {0, 25, 100, 50}},
      {ContentMode::ScaleAspectFill, {-50, 0, 200, 100}},
      {ContentMode::Center, {-50, 0, 200, 100}},
      {ContentMode::TopLeft, {0, 0, 200, 100}},
      {ContentMode::BottomRight, {-100, 0, 200, 100}},
      {ContentMode::Top, {-50, 0, 200, 100}},
      {ContentMode::Right, {-100, 0, 200, 100}},
  };
  // Fit scales by 0.5 to 100 x 50 and centres at y 25. Fill scales by 1 and centres at x -50. The
  // unscaled modes keep 200 x 100 and align it, for example Right at x -100.
  for (const Case& c : cases)
    EXPECT_EQ(ImageView::imageRect(QSizeF(200, 100), QRectF(0, 0, 100, 100), c.mode), c.expected)
        << int(c.mode);
}
