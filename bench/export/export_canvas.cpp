// Exports a 1080 x 1080-point canvas holding 40 stickers (pictures, shapes and texts, turned and
// faded) at scale 3 as PNG, JPEG and PDF, and sets each time against encoding the already rendered
// picture with QImage::save alone. Prints its figures; asserts nothing about time.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "export/ExportRenderer.h"
#include "platform/canvas/ImageView.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/View.h"

namespace {

// Each measurement runs kRuns times and only the fastest is kept; kScale is applied to every
// render and export.
constexpr qreal kScale = 3;
constexpr int kStickers = 40;
constexpr int kRuns = 3;

// Draws a 400-pixel transparent square with an ellipse inset by 20 pixels and filled with a
// diagonal gradient; the seed sets the first hue to seed × 37 mod 360 and the second to 120
// degrees further on, so seed 4 gives hues 148 and 268.
QImage picture(int seed) {
  QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 400, 400);
  gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 200, 230));
  gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 180, 160));
  p.setBrush(gradient);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(20, 20, 360, 360));
  return image;
}

// A 540-pixel paper image backs the whole 1080-point canvas; the stickers then sit eight to a row,
// 125 points apart across and 200 down, and since their frames are 180 wide, neighbours overlap.
std::shared_ptr<platform::canvas::View> makeCanvas() {
  auto canvas = std::make_shared<platform::canvas::View>(QRectF(0, 0, 1080, 1080));
  auto background = std::make_shared<platform::canvas::ImageView>(QRectF(0, 0, 1080, 1080));
  QImage paper(540, 540, QImage::Format_RGB32);
  paper.fill(QColor(250, 244, 232));
  background->setImage(platform::Image(paper));
  canvas->addSubview(background);
  for (int i = 0; i < kStickers; ++i) {
    const QRectF frame(40 + (i % 8) * 125, 60 + (i / 8) * 200, 180, 120);
    std::shared_ptr<platform::canvas::View> sticker;
    // i % 3 picks the kind: 0, 3, 6 are labels, 1, 4, 7 pictures, and 2, 5, 8 rounded plain views.
    if (i % 3 == 0) {
      auto label = std::make_shared<platform::canvas::Label>(frame);
      label->setText(QStringLiteral("Double Tap To Edit %1").arg(i));
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPointSizeF(22);
      label->setFont(font);
      label->setNumberOfLines(0);
      label->setTextColor(QColor::fromHsv((i * 29) % 360, 220, 120));
      sticker = label;
    } else if (i % 3 == 1) {
      auto image = std::make_shared<platform::canvas::ImageView>(frame);
      image->setImage(platform::Image(picture(i)));
      sticker = image;
    } else {
      sticker = std::make_shared<platform::canvas::View>(frame);
      sticker->setBackgroundColor(QColor::fromHsv((i * 53) % 360, 160, 220));
      sticker->layer().setCornerRadius(18);
    }
    // The rotation runs from −45 to 44 degrees (i = 3 gives 51 − 45 = 6), and every fifth sticker
    // is drawn at alpha 0.7.
    sticker->setTransform(QTransform().rotate((i * 17) % 90 - 45));
    sticker->setAlpha(i % 5 == 0 ? 0.7 : 1.0);
    canvas->addSubview(sticker);
  }
  return canvas;
}

// The fastest of a few runs, in milliseconds.
double fastest(const std::function<void()>& work) {
  // Starting far above any real time lets the first run always become the best.
  double best = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

// The image is encoded into an in-memory buffer, so no disk time is counted; bytes holds the size
// from the last run, and a quality of −1 leaves QImage::save at its default.
double saveAlone(const QImage& image, const char* format, int quality, qsizetype* bytes) {
  return fastest([&] {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    *bytes = data.size();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const auto canvas = makeCanvas();
  QTemporaryDir dir;

  // Two renders that differ only in the third argument feed the baselines: the one named
  // transparent is saved as PNG, and the one named opaque as JPEG at the exporter's high quality.
  const QImage transparent = ExportRenderer::renderImage(*canvas, kScale, false);
  const QImage opaque = ExportRenderer::renderImage(*canvas, kScale, true);
  qsizetype pngBytes = 0;
  qsizetype jpegBytes = 0;
  const double pngAlone = saveAlone(transparent, "PNG", -1, &pngBytes);
  const double jpegAlone = saveAlone(opaque, "JPEG", ExportRenderer::kHighJpegQuality, &jpegBytes);
  // The transparent render is repeated alone, so its cost can be set beside the export figures.
  const double renderOnly = fastest([&] { ExportRenderer::renderImage(*canvas, kScale, false); });

  // Each export call renders and encodes in one step, so its ratio to the matching save alone
  // shows what rendering adds.
  const double png = fastest([&] { ExportRenderer::imageData(*canvas, FormatType::PNG, true, kScale); });
  const double jpeg = fastest([&] { ExportRenderer::imageData(*canvas, FormatType::JPG, true, kScale); });
  // The PDF goes to a file in the temporary folder; with no PDF save to set it against, its ratio
  // uses the PNG save.
  const double pdf = fastest([&] { ExportRenderer::writePDF(*canvas, dir.filePath("Logo.pdf")); });

  std::printf("canvas 1080 x 1080 points, %d stickers, scale %.0f: %d x %d pixels (fastest of %d runs)\n",
              kStickers, kScale, transparent.width(), transparent.height(), kRuns);
  std::printf("render alone          %9.1f ms\n", renderOnly);
  std::printf("PNG  QImage::save     %9.1f ms   %lld bytes\n", pngAlone, (long long)pngBytes);
  std::printf("PNG  export           %9.1f ms   ratio to save alone %.3f\n", png, png / pngAlone);
  std::printf("JPEG QImage::save     %9.1f ms   %lld bytes\n", jpegAlone, (long long)jpegBytes);
  std::printf("JPEG export           %9.1f ms   ratio to save alone %.3f\n", jpeg, jpeg / jpegAlone);
  std::printf("PDF  export           %9.1f ms   ratio to PNG save alone %.3f\n", pdf, pdf / pngAlone);
  // The overhead as a percentage: an export of 120 ms against a save alone of 100 ms prints 20 %.
  std::printf("rendering adds %.1f %% to PNG encoding (goal: under 25 %%)\n", (png / pngAlone - 1) * 100);
  return 0;
}
