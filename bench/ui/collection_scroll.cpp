// Scrolls a vertical collection of 1,000 rows, each a horizontal strip of 20 thumbnails, and
// reports how long each frame takes from the scroll step to the painted window.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// The outer list has kRows rows, and each row's inner strip always reports kThumbs items.
constexpr int kRows = 1000;
constexpr int kThumbs = 20;

// Draws 40 distinct 240 by 240 gradients, each labelled with its index. The hue steps by 29
// degrees modulo 360, so image 13 gets hue 17.
std::vector<Image> makeThumbnails() {
  std::vector<Image> images;
  for (int i = 0; i < 40; ++i) {
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 240, 240);
    g.setColorAt(0, QColor::fromHsv(i * 29 % 360, 150, 240));
    g.setColorAt(1, QColor::fromHsv(i * 29 % 360, 230, 120));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    p.setFont(Font::systemFont(60));
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
    p.end();
    images.emplace_back(image, 2.0);
  }
  return images;
}

// The image view is clipped to 8-point rounded corners, and resizeEvent keeps it covering the
// whole cell.
class ThumbnailCell : public CollectionViewCell {
 public:
  ThumbnailCell() : image(new ImageView(contentView())) {
    image->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    image->layer().setCornerRadius(8);
    image->layer().setMasksToBounds(true);
  }
  ImageView* image;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    CollectionViewCell::resizeEvent(e);
    image->setGeometry(rect());
  }
};

// Data source and delegate of one row's horizontal strip, with 100 by 100 items. Rows sets `row`
// before the strip reloads, and the image picked is (row * 7 + item) % 40, so row 3, item 2 shows
// image 23. images_ is a reference, so the vector must outlive every strip.
class Strip : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  explicit Strip(const std::vector<Image>& images) : images_(images) {}
  int row = 0;
  int numberOfItems(CollectionView*, int) override { return kThumbs; }
  CollectionViewCell* cellForItem(CollectionView* cv, const IndexPath& ip) override {
    auto* cell = static_cast<ThumbnailCell*>(cv->dequeueReusableCell("ThumbnailCell", ip));
    cell->image->setImage(images_[(row * 7 + ip.item) % images_.size()]);
    return cell;
  }
  std::optional<QSizeF> sizeForItem(CollectionView*, const IndexPath&) override { return QSizeF(100, 100); }

 private:
  const std::vector<Image>& images_;
};

class RowCell : public CollectionViewCell {
 public:
  // The strip keeps pointers to `source`, which lives inside this cell, so they stay valid as long
  // as the cell does.
  explicit RowCell(const std::vector<Image>& images)
      : title(new Label(contentView())), strip(new CollectionView(contentView())), source(images) {
    title->setFont(Font::systemFont(17));
    strip->collectionViewLayout().setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
    strip->collectionViewLayout().setSectionInset(QMarginsF(15, 0, 15, 0));
    strip->registerCell<ThumbnailCell>("ThumbnailCell");
    strip->setDataSource(&source);
    strip->setDelegate(&source);
  }
  Label* title;
  CollectionView* strip;
  Strip source;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    CollectionViewCell::resizeEvent(e);
    // The title takes the top 26 points, and the strip takes 100 points starting at y = 30; the
    // 130-point row height in Rows covers exactly this.
    title->setGeometry(15, 0, width() - 30, 26);
    strip->setGeometry(0, 30, width(), 100);
  }
};

class Rows : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  explicit Rows(const std::vector<Image>& images) : images_(images) {}
  int numberOfItems(CollectionView*, int) override { return kRows; }
  // A dequeued row may be reused. So its title, row number, strip contents and strip offset are
  // all reset here, and it shows its new row starting from the first thumbnail.
  CollectionViewCell* cellForItem(CollectionView* cv, const IndexPath& ip) override {
    auto* cell = static_cast<RowCell*>(cv->dequeueReusableCell("RowCell", ip));
    cell->title->setText(QString("Category %1").arg(ip.item + 1));
    cell->source.row = ip.item;
    cell->strip->reloadData();
    cell->strip->setContentOffset(QPointF(0, 0));
    return cell;
  }
  std::optional<QSizeF> sizeForItem(CollectionView* cv, const IndexPath&) override {
    return QSizeF(cv->boundsSize().width(), 130);
  }

 private:
  const std::vector<Image>& images_;
};

// Counts paint events, to show that every frame really paints.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  // Returning false lets every event continue on. Paint events of every widget in the application
  // are counted, not just the list's.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Uses index floor(p * n), clamped to the last element; for 200 values and p = 0.9 that is index
// 180.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  // Falls back to the offscreen platform only when the caller has set none, so the benchmark runs
  // without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<Image> images = makeThumbnails();
  Rows rows(images);
  CollectionView list;
  list.setBackgroundColor(QColor(Qt::white));
  list.collectionViewLayout().setMinimumLineSpacing(12);
  // The factory captures images by reference; this works because images lives until main returns.
  list.registerCell("RowCell", [&images] { return new RowCell(images); });
  list.setDataSource(&rows);
  list.setDelegate(&rows);
  list.resize(390, 844);
  list.show();
  // Lets the first layout and paint finish before any frame is timed.
  app.processEvents();

  // Scroll steps of 24 points: 1,440 points a second at 60 frames a second.
  constexpr int kStep = 24;
  // The frame count is the scrollable height divided by the step, capped at 2,000. If rows lay out
  // at 130 points with 12 between, the range is roughly 141,000 points, well over the 48,000 that
  // 2,000 steps cover, so the cap applies.
  const int frames = std::min(2000, int(list.contentSize().height() - list.boundsSize().height()) / kStep);
  std::vector<double> frameMs;
  frameMs.reserve(frames);
  QElapsedTimer timer;
  PaintCounter counter;
  app.installEventFilter(&counter);
  for (int i = 1; i <= frames; ++i) {
    timer.start();
    list.setContentOffset(QPointF(0, i * kStep));
    // A frame's time runs from the offset change until the queued layout and paint events have
    // been processed.
    app.processEvents(QEventLoop::ExcludeUserInputEvents);  // layout, then paint what changed
    frameMs.push_back(timer.nsecsElapsed() / 1e6);
  }

  // Only paints during the scroll loop are counted. The filter is removed so the full-repaint loop
  // below adds none.
  const int scrollPaints = counter.paints;
  app.removeEventFilter(&counter);

  // The worst case for comparison: the whole window painted again every frame.
  std::vector<double> fullMs;
  // Cycles through 100 offsets 37 points apart (0 to 3,663). repaint paints the whole widget at
  // once rather than queueing a paint.
  for (int i = 0; i < 200; ++i) {
    timer.start();
    list.setContentOffset(QPointF(0, (i % 100) * 37));
    list.repaint();
    fullMs.push_back(timer.nsecsElapsed() / 1e6);
  }

  const double med = median(frameMs);
  std::printf("collection_scroll: %d rows x %d thumbnails, %d frames of %d points\n", kRows, kThumbs, frames,
              kStep);
  std::printf("  frame (scroll step, layout, paint): median %.3f ms, p90 %.3f ms, max %.3f ms\n", med,
              percentile(frameMs, 0.9), *std::max_element(frameMs.begin(), frameMs.end()));
  // The paint total is averaged over the scroll frames alone.
  std::printf("  widget paint events per frame: %.1f (device pixel ratio %.1f)\n",
              double(scrollPaints) / frames, list.devicePixelRatioF());
  std::printf("  full-window repaint per frame:      median %.3f ms, p90 %.3f ms\n", median(fullMs),
              percentile(fullMs, 0.9));
  // A value below 1.00 means the median frame beat the 8 ms goal.
  std::printf("  goal 8 ms median: ratio %.2f of the goal\n", med / 8.0);
  return 0;
}
