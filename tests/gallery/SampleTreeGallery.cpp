// Contact sheets of the generated asset tree: design thumbnails, the editor's pictures, font
// thumbnails and the cut files' drawings.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "tests/support/TestEnvironment.h"
#include "tests/tools/SampleTreeUrls.h"

using namespace samples;

namespace {

// The picture decoded at most `side` pixels wide or high, for the contact sheets.
QImage reduced(const QString& url, int side) {
  QImageReader reader(pathOf(url));
  reader.setScaledSize(reader.size().scaled(side, side, Qt::KeepAspectRatio));
  return reader.read();
}

// A grid of images, each scaled into a square cell, for the contact sheets.
QImage sheet(const QList<QImage>& images, int columns, int cell) {
  const int rows = int((images.size() + columns - 1) / columns);
  QImage out(columns * cell, std::max(1, rows) * cell, QImage::Format_RGB32);
  out.fill(QColor(0xF0, 0xF0, 0xF2));
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < images.size(); ++i) {
    const QRect box((i % columns) * cell + 6, (i / columns) * cell + 6, cell - 12, cell - 12);
    const QSize fitted = images[i].size().scaled(box.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), images[i]);
  }
  return out;
}

}  // namespace

TEST(SampleTreeGallery, ContactSheets) {
  QList<QImage> designs, editor, fonts, cutLines;
  const CategoryModal list = catalogue(asset(QStringLiteral("TemplatesForAllAssets/CategoriesV2.json")));
  for (const Design& d : designsOf(list)) {
    if (d.number <= 3) designs.append(reduced(templateUrl(d, "Thumbnails", ".png"), 190));
    if (d.number <= 2 && (d.parent.categoryName == "Cut Files" || d.parent.categoryName == "Monograms")) {
      QSvgRenderer svg(pathOf(templateUrl(d, "SVGs", ".svg")));
      QImage image(svg.defaultSize().scaled(400, 400, Qt::KeepAspectRatio), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      svg.render(&painter);
      cutLines.append(image);
    }
  }
  for (const QString& url : editorAssetUrls()) editor.append(reduced(url, 120));
  for (const FontUrl& url : fontUrls()) fonts.append(QImage(pathOf(url.thumbnail)));
  testenv::saveScreen(sheet(designs, 9, 190), QStringLiteral("sample-design-thumbnails"));
  testenv::saveScreen(sheet(editor, 10, 120), QStringLiteral("sample-editor-assets"));
  testenv::saveScreen(sheet(fonts, 6, 200), QStringLiteral("sample-font-thumbnails"));
  testenv::saveScreen(sheet(cutLines, 8, 190), QStringLiteral("sample-cut-svgs"));
}
