// The app's own image assets: every name the screens look up exists among the resources as a
// picture Qt can draw, including one icon per parent category of the catalogue for its chip.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "tests/support/TestEnvironment.h"
#include "tests/tools/SampleFiles.h"

using namespace samples;

namespace {

// The image's file, .png first, as the app looks it up; empty when there is none.
QString imageFile(const QString& name) {
  for (const char* ext : {".png", ".svg"}) {
    const QString path = resource(QStringLiteral("images/") + name + QLatin1String(ext));
    if (QFileInfo::exists(path)) return path;
  }
  return {};
}

QImage draw(const QString& path, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  if (path.endsWith(QLatin1String(".svg"))) {
    QSvgRenderer svg(path);
    if (!svg.isValid()) return {};
    svg.render(&p);
  } else {
    const QImage png(path);
    if (png.isNull()) return {};
    p.drawImage(QRect(0, 0, side, side), png);
  }
  return image;
}

QStringList iconNames() {
  QStringList names = {"Text",     "Shapes", "BG",       "Gallery",       "Font",         "Color",
                       "Opacity",  "Rotate", "Controls", "GradientImage", "TextureImage", "BgImage",
                       "printing", "menu",   "Rate us",  "Support",       "Share App"};
  const CategoryModal list = catalogue(resource(QStringLiteral("CategoriesV2.json")));
  for (const auto* group : {&list.parentCategories, &list.cutDesigns, &list.sublimationBackgrounds})
    for (const ParentCategory& parent : *group) names.append(q(parent.categoryName));
  names.removeDuplicates();
  return names;
}

}  // namespace

TEST(AppImages, EveryLookedUpNameHasADrawablePicture) {
  QList<QImage> drawn;
  for (const QString& name : iconNames()) {
    const QString path = imageFile(name);
    ASSERT_FALSE(path.isEmpty()) << name.toStdString();
    const QImage image = draw(path, 96);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    // Icons are shown as template images: their ink must be opaque somewhere and transparent around it.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(opaque, 96 * 96 / 40) << name.toStdString();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name.toStdString();
    drawn.append(image);
  }
  QImage sheet(8 * 120, int((drawn.size() + 7) / 8) * 120, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int i = 0; i < drawn.size(); ++i)
    p.drawImage(QPoint((i % 8) * 120 + 12, (i / 8) * 120 + 12), drawn[i]);
  testenv::saveScreen(sheet, QStringLiteral("sample-app-icons"));
}
