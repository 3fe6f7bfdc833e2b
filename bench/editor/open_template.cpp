// Opening a template document of 60 elements (20 images, 40 texts) on a 390-point canvas: reading
// and decoding the document, building its stickers (each text refits its font twice) and the first
// render of the canvas at scale 2. Prints the median and spread of an opening. Goal: median within
// one 60 Hz frame, 16.7 ms.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "editor/EditorVC.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/canvas/ImageView.h"
#include "platform/canvas/Render.h"
#include "platform/ui/FontRegistry.h"

namespace {

constexpr int kImages = 20;
constexpr int kTexts = 40;

QString rect(double x, double y, double w, double h) {
  return QStringLiteral(R"({"_key": "frame", "_x": "%1", "_y": "%2", "_width": "%3", "_height": "%4"})")
      .arg(x)
      .arg(y)
      .arg(w)
      .arg(h);
}

// A document in the form the bundled templates use, with five pictures repeated.
QByteArray benchmarkDocument() {
  const QStringList fonts = {"DejaVuSans", "DejaVuSerif", "LiberationSans-Bold", "Poppins-Regular"};
  QStringList images;
  for (int i = 0; i < kImages; ++i)
    images << QStringLiteral(
                  R"({"rect": %1, "_contentMode": "scaleAspectFit", "_image": "Picture%2", "_id": "i%3"})")
                  .arg(rect(40 + (i % 5) * 180, 40 + (i / 5) * 220, 160, 160))
                  .arg(i % 5)
                  .arg(i);
  QStringList labels;
  for (int i = 0; i < kTexts; ++i)
    labels << QStringLiteral(
                  R"({"rect": %1, "fontDescription": {"_key": "fontDescription", "_name": "%2",)"
                  R"( "_family": "x", "_pointSize": "%3"}, "color": {"_red": "0.1", "_green": "0.2",)"
                  R"( "_blue": "0.4", "_alpha": "1"}, "_text": "%4", "_textAlignment": "center"})")
                  .arg(rect(30 + (i % 4) * 240, 20 + (i / 4) * 96, 220, 70))
                  .arg(fonts[i % fonts.size()])
                  .arg(24 + i % 20)
                  .arg(i % 3 == 0 ? QStringLiteral("Sublimation %1").arg(i)
                                  : QStringLiteral("Crafted with care %1").arg(i));
  return QStringLiteral(
             R"({"document": {"_type": "canvas", "objects": {"view": {"rect": %1, "color": {"_red": "0.98",)"
             R"( "_green": "0.95", "_blue": "0.9"}, "subviews": {"imageView": [%2], "label": [%3]}}}}})")
      .arg(rect(0, 0, 1000, 1000), images.join(','), labels.join(','))
      .toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Bundled fonts are registered once, before any opening, so that their registration falls
  // outside every timed run.
  platform::FontRegistry::registerBundledFonts();

  // Five 320-pixel PNGs, Picture0 to Picture4, are filled with hues 60 degrees apart and written
  // beside the document into a temporary folder; TAVRIN_RESOURCES then points at that folder, and
  // the folder lives until main returns.
  QTemporaryDir resources;
  QDir(resources.path()).mkpath("images");
  for (int i = 0; i < 5; ++i) {
    QImage picture(320, 320, QImage::Format_ARGB32);
    picture.fill(QColor::fromHsv(i * 60, 160, 220));
    picture.save(QDir(resources.path()).filePath(QStringLiteral("images/Picture%1.png").arg(i)));
  }
  QFile document(QDir(resources.path()).filePath("BenchJson1.json"));
  document.open(QIODevice::WriteOnly);
  document.write(benchmarkDocument());
  document.close();
  qputenv("TAVRIN_RESOURCES", resources.path().toUtf8());

  EditorVC editor;
  editor.catName = "Bench";
  editor.templateNumb = 1;
  editor.view();
  editor.canvasHost->setFixedSize(390, 390);

  constexpr int kRuns = 60;
  std::vector<double> times;
  std::vector<double> buildTimes;
  std::size_t stickers = 0;
  // The first three runs go untimed to warm caches; samples are kept from run 3 on, giving kRuns
  // (60) openings.
  for (int run = 0; run < kRuns + 3; ++run) {
    const auto subviews = editor.mainView->subviews();
    // Every subview but the one at index 0 is removed and isTemplateLoaded is reset before each
    // opening, which is why the sticker count below is the subview count minus one.
    for (std::size_t i = 1; i < subviews.size(); ++i) subviews[i]->removeFromSuperview();
    editor.isTemplateLoaded = false;

    const auto start = std::chrono::steady_clock::now();
    editor.loadJsonTemplate();
    const auto built = std::chrono::steady_clock::now();
    // The first render happens at scale 2, and only this render falls between built and end.
    const QImage frame = platform::canvas::snapshot(*editor.mainView, 2);
    const auto end = std::chrono::steady_clock::now();

    stickers = editor.mainView->subviews().size() - 1;
    // A null frame or an unset isTemplateLoaded ends the run with exit code 1, so a broken
    // document never yields figures.
    if (frame.isNull() || !editor.isTemplateLoaded) {
      std::fprintf(stderr, "the document did not open\n");
      return 1;
    }
    if (run >= 3) {
      times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      buildTimes.push_back(std::chrono::duration<double, std::milli>(built - start).count());
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(buildTimes.begin(), buildTimes.end());
  // Over 60 sorted samples, the median is index 30 (the upper middle) and p90 is index 54.
  const double median = times[times.size() / 2];
  const double buildMedian = buildTimes[buildTimes.size() / 2];
  std::printf("open_template: %zu stickers (%d images, %d texts), canvas 390 x 390, render at scale 2\n",
              stickers, kImages, kTexts);
  std::printf("  median %.2f ms, min %.2f ms, p90 %.2f ms over %d openings\n", median, times.front(),
              times[times.size() * 9 / 10], kRuns);
  // The render figure is the difference of two medians, not the median of each run's difference,
  // so it can differ from any single run.
  std::printf("  of which decode and stickers %.2f ms, first render %.2f ms (medians)\n", buildMedian,
              median - buildMedian);
  // 16.7 ms is one frame at 60 Hz, so a ratio below 1 meets the goal.
  std::printf("  goal 16.7 ms: median / goal = %.2f\n", median / 16.7);
  return 0;
}
