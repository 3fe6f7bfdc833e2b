#include "tools/AssetTree.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPainter>
#include <QSvgGenerator>
#include <QUrl>
#include <atomic>
#include <functional>
#include <thread>

#include "models/AssetPaths.h"
#include "models/LogoClass.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Palette.h"
#include "tools/DesignPainter.h"
#include "tools/Ornaments.h"
#include "tools/Patterns.h"
#include "tools/TemplateRenderer.h"

namespace {

using Job = std::function<QString()>;  // returns an error text, empty on success

QString plus(QString name) { return name.replace(QLatin1Char(' '), QLatin1Char('+')); }

bool isOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

// PNG data of the image; a picture with no transparent pixel is stored without an alpha channel,
// a quarter less to compress and to read.
QByteArray png(QImage image) {
  if (image.format() == QImage::Format_ARGB32_Premultiplied && isOpaque(image))
    image.convertTo(QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The fastest zlib level (Qt maps quality 85 to it): on grain and glitter it compresses about as
  // well as the default, in a third of the time.
  return image.save(&buffer, "PNG", 85) ? bytes : QByteArray();
}

QString writeBytes(const QByteArray& bytes, const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return QStringLiteral("cannot write ") + path;
  return {};
}

QString writeImage(const QImage& image, const QString& path) {
  const QByteArray bytes = png(image);
  return bytes.isEmpty() ? QStringLiteral("cannot encode ") + path : writeBytes(bytes, path);
}

// One file of a design or a font below `folder`: folder + kind + "/" + name + extension.
QString kindFile(const QString& folder, const char* kind, const QString& name, const char* extension) {
  return folder + QLatin1String(kind) + QLatin1Char('/') + name + QLatin1String(extension);
}

QImage canvas(QSize size, const QColor& fill = Qt::transparent) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

QImage paintDesign(QSize size, const QString& parent, const QString& category, int n,
                   DesignPainter::Output out, const QColor& ground = Qt::transparent) {
  QImage image = canvas(size, ground);
  QPainter p(&image);
  DesignPainter::paint(p, QSizeF(size), parent, category, n, out);
  return image;
}

QString writeSvg(const QString& path, QSize size, const QString& parent, const QString& category, int n) {
  QDir().mkpath(QFileInfo(path).path());
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(category + QStringLiteral(" ") + QString::number(n));
  QPainter p;
  if (!p.begin(&svg)) return QStringLiteral("cannot write ") + path;
  DesignPainter::paint(p, QSizeF(size), parent, category, n, DesignPainter::Output::CutLines);
  p.end();
  return {};
}

// The largest picture an export makes of the editor canvas: the canvas side in points at 3 pixels
// per point, 390 points on a phone (1170 pixels) and 820 on a tablet (2460 pixels).
constexpr int kExportPixels = 3 * 820;

// The pixel size of a design's PNG file, the picture a user saves and prints: the catalogue's
// proportions with the shorter side at the export size, so that it is enlarged in neither
// direction on a canvas or in an export.
QSize designPictureSize(int thumbWidth, int thumbHeight) {
  if (thumbWidth <= thumbHeight) return {kExportPixels, kExportPixels * thumbHeight / thumbWidth};
  return {kExportPixels * thumbWidth / thumbHeight, kExportPixels};
}

// A logo's PNG file is a rendering of its template document, whose pictures are this large.
constexpr int kLogoPicturePixels = 1000;

// Writes a design's artwork as its PNG file, and the same artwork on the thumbnail's ground as its
// thumbnail. The editor opens a design that has no template document from its thumbnail, so the
// thumbnail is as large as the PNG: it is neither enlarged on a canvas nor in an export.
QString writeDesign(QSize pictureSize, const QString& parent, const QString& category, int n,
                    const QString& thumbnailPath, const QString& pngPath) {
  const QImage artwork = paintDesign(pictureSize, parent, category, n, DesignPainter::Output::Artwork);
  QString error = writeImage(artwork, pngPath);
  if (!error.isEmpty()) return error;
  QImage thumbnail = canvas(pictureSize, DesignPainter::thumbnailGround(parent, n));
  QPainter(&thumbnail).drawImage(0, 0, artwork);
  return writeImage(thumbnail, thumbnailPath);
}

// A font's thumbnail: its title (or, for a monogram font, the letters A, M and S in a ring) drawn in
// the font. Each text is fitted by its drawn outline, so swashes and slanted strokes stay whole.
QImage fontThumbnail(const QString& postScriptName, const QString& title, QSize size, bool monogram) {
  QImage image = canvas(size, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = platform::FontRegistry::font(postScriptName, 12).value_or(QFont());
  const QColor ink(0x22, 0x22, 0x2A);
  const double w = size.width(), h = size.height();
  auto fitted = [&](const QRectF& box, const QString& text, double pixelSize) {
    p.fillPath(ornaments::fittedTextPath(box, text, font, pixelSize), ink);
  };
  if (monogram) {
    p.setPen(QPen(platform::Palette::accent(), w * 0.012));
    p.drawEllipse(QPointF(w / 2, h / 2), w * 0.44, w * 0.44);
    // A large middle letter between two small ones, each box inside the ring.
    fitted(QRectF(w * 0.35, h * 0.28, w * 0.3, h * 0.44), QStringLiteral("M"), h * 0.4);
    fitted(QRectF(w * 0.13, h * 0.38, w * 0.2, h * 0.24), QStringLiteral("A"), h * 0.22);
    fitted(QRectF(w * 0.67, h * 0.38, w * 0.2, h * 0.24), QStringLiteral("S"), h * 0.22);
  } else {
    fitted(QRectF(w * 0.05, h * 0.1, w * 0.9, h * 0.8), title, h * 0.5);
  }
  return image;
}

QJsonObject readJson(const QString& path, QStringList& errors) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    errors.append(QStringLiteral("cannot read ") + path);
    return {};
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (!doc.isObject()) errors.append(path + QStringLiteral(": ") + parseError.errorString());
  return doc.object();
}

}  // namespace

AssetTree::AssetTree(const QString& resourcesDir, const QString& outDir)
    : resourcesDir_(QDir(resourcesDir).absolutePath()), outDir_(QDir(outDir).absolutePath()) {}

bool AssetTree::generate(int threads) {
  errors_.clear();
  platform::FontRegistry::registerBundledFonts(resourcesDir_, platform::FontRegistry::BundledSet::All);
  const QDir res(resourcesDir_);
  const QDir out(outDir_);
  // A new tree replaces the old one whole, so a category removed from the lists leaves nothing behind.
  for (const char* top : {AssetPaths::kListsFolder, AssetPaths::kFontsRoot})
    QDir(out.filePath(QLatin1String(top))).removeRecursively();
  const QString lists = out.filePath(QLatin1String(AssetPaths::kListsFolder));

  QJsonObject catalogue = readJson(res.filePath(QLatin1String(AssetPaths::kCatalogueList)), errors_);
  const QJsonObject fontList = readJson(res.filePath(QLatin1String(AssetPaths::kFontList)), errors_);
  const QJsonObject monogramList =
      readJson(res.filePath(QLatin1String(AssetPaths::kMonogramFontList)), errors_);
  if (!errors_.isEmpty()) return false;

  // The downloaded catalogue shows one category more than the bundled copy.
  QJsonArray homeParents = catalogue.value(QStringLiteral("parentCategories")).toArray();
  for (int i = 0; i < homeParents.size(); ++i) {
    QJsonObject parent = homeParents.at(i).toObject();
    if (parent.value(QStringLiteral("categoryName")).toString() != QLatin1String("Tumbler Wrap")) continue;
    QJsonArray categories = parent.value(QStringLiteral("categories")).toArray();
    categories.prepend(QJsonObject{{"catName", extraCategoryName()},
                                   {"catTitle", extraCategoryName()},
                                   {"isNew", true},
                                   {"count", 5},
                                   {"order", QJsonArray{}}});
    parent.insert(QStringLiteral("categories"), categories);
    homeParents.replace(i, parent);
  }
  catalogue.insert(QStringLiteral("parentCategories"), homeParents);

  std::vector<Job> jobs;
  auto addWrite = [&](QByteArray bytes, QString path) {
    jobs.push_back([bytes, path] { return writeBytes(bytes, path); });
  };
  addWrite(QJsonDocument(catalogue).toJson(),
           QDir(lists).filePath(QLatin1String(AssetPaths::kCatalogueList)));
  addWrite(QJsonDocument(fontList).toJson(), QDir(lists).filePath(QLatin1String(AssetPaths::kFontList)));
  addWrite(QJsonDocument(monogramList).toJson(),
           QDir(lists).filePath(QLatin1String(AssetPaths::kMonogramFontList)));

  // Designs of every category of the three lists.
  const QString imagesDir = res.filePath(QStringLiteral("images"));
  for (const char* list : {"parentCategories", "cutDesigns", "sublimationBackgrounds"}) {
    for (const QJsonValue& parentValue : catalogue.value(QLatin1String(list)).toArray()) {
      const QJsonObject parent = parentValue.toObject();
      const QString parentName = parent.value(QStringLiteral("categoryName")).toString();
      const int thumbW = parent.value(QStringLiteral("ThumbnailWidth")).toInt();
      const int thumbH = parent.value(QStringLiteral("ThumbnailHeight")).toInt();
      // A logo opens from its template document, so its thumbnail is only a preview: 2 pixels per
      // catalogue point.
      const int logoThumbnailWidth = thumbW * 2;
      const QSize pictureSize = designPictureSize(thumbW, thumbH);
      for (const QJsonValue& categoryValue : parent.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject category = categoryValue.toObject();
        const QString catName = category.value(QStringLiteral("catName")).toString();
        const int count = category.value(QStringLiteral("count")).toInt();
        QStringList folders = {catName};
        // A tap on this pair opens the design under an extended category name.
        if (parentName == QLatin1String("Insta Post") && catName == QLatin1String("Real Estate"))
          folders.append(catName + QStringLiteral(" Insta Posts"));
        for (const QString& folderName : folders) {
          const QString base = out.filePath(QLatin1String(AssetPaths::kTemplates) + plus(parentName) +
                                            QLatin1Char('/') + plus(folderName) + QLatin1Char('/'));
          for (int n = 1; n <= count; ++n) {
            const QString number = QString::number(n);
            if (parentName == QLatin1String("Logos")) {
              const QString docPath =
                  res.filePath(catName + QStringLiteral("Json") + number + QStringLiteral(".json"));
              jobs.push_back([=] {
                QFile file(docPath);
                if (!file.open(QIODevice::ReadOnly))
                  return QStringLiteral("missing template document ") + docPath;
                const QByteArray bytes = file.readAll();
                const auto doc =
                    templatedoc::LogoClass::decode(std::string_view(bytes.constData(), size_t(bytes.size())));
                if (!doc) return QStringLiteral("template document does not decode: ") + docPath;
                QString error =
                    writeImage(TemplateRenderer::render(*doc, logoThumbnailWidth, 1000, imagesDir),
                               kindFile(base, AssetPaths::kThumbnails, number, ".png"));
                if (error.isEmpty())
                  error = writeImage(TemplateRenderer::render(*doc, kLogoPicturePixels, 1000, imagesDir),
                                     kindFile(base, AssetPaths::kPNGs, number, ".png"));
                return error;
              });
              continue;
            }
            jobs.push_back([=] {
              QString error = writeDesign(pictureSize, parentName, folderName, n,
                                          kindFile(base, AssetPaths::kThumbnails, number, ".png"),
                                          kindFile(base, AssetPaths::kPNGs, number, ".png"));
              if (error.isEmpty() && DesignPainter::isCutParent(parentName))
                error = writeSvg(kindFile(base, AssetPaths::kSVGs, number, ".svg"), pictureSize, parentName,
                                 folderName, n);
              return error;
            });
          }
        }
      }
    }
  }

  // The editor's shapes, textures and gradients: each file is both the list's thumbnail and the
  // picture the editor applies to the canvas, so each is as large as an export.
  const QSize applied(kExportPixels, kExportPixels);
  for (int n = 1; n <= 15; ++n)
    jobs.push_back([=] {
      return writeImage(patterns::shape(n, applied),
                        out.filePath(QLatin1String(AssetPaths::kShapes) + QStringLiteral("%1.png").arg(n)));
    });
  for (int n = 1; n <= 10; ++n)
    jobs.push_back([=] {
      return writeImage(patterns::texture(n, applied),
                        out.filePath(QLatin1String(AssetPaths::kTextures) + QStringLiteral("%1.png").arg(n)));
    });
  for (int n = 1; n <= 14; ++n)
    jobs.push_back([=] {
      return writeImage(patterns::gradient(n, applied), out.filePath(QLatin1String(AssetPaths::kGradients) +
                                                                     QStringLiteral("%1.png").arg(n)));
    });

  // Font files and their thumbnails. A list's fontName names its font by PostScript name, blanks ignored.
  QHash<QString, QString> sources;
  for (const auto& [name, path] : platform::FontRegistry::bundledFontSources(resourcesDir_))
    sources.insert(name, path);
  const QPair<QJsonObject, QString> fontLists[] = {{fontList, QLatin1String(AssetPaths::kFonts)},
                                                   {monogramList, QLatin1String(AssetPaths::kMonogramFonts)}};
  for (const auto& [list, folder] : fontLists) {
    const bool monogram = folder == QLatin1String(AssetPaths::kMonogramFonts);
    for (const QJsonValue& categoryValue : list.value(QStringLiteral("FontsCateegories")).toArray()) {
      const QJsonObject category = categoryValue.toObject();
      const QString catFolder = category.value(QStringLiteral("fontName")).toString();
      for (const QJsonValue& fontValue : category.value(QStringLiteral("fontList")).toArray()) {
        const QJsonObject font = fontValue.toObject();
        const QString fontName = font.value(QStringLiteral("fontName")).toString();
        const QString title = font.value(QStringLiteral("fontTitle")).toString();
        const QString postScript = QString(fontName).remove(QLatin1Char(' '));
        const QString source = sources.value(postScript);
        if (source.isEmpty()) {
          errors_.append(QStringLiteral("no font file for ") + fontName);
          continue;
        }
        const QString relative = out.filePath(plus(folder + catFolder + QLatin1Char('/')));
        jobs.push_back([=] {
          QFile file(source);
          if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read font ") + source;
          QString error =
              writeBytes(file.readAll(), kindFile(relative, AssetPaths::kFontFiles, plus(fontName), ".ttf"));
          if (error.isEmpty())
            error = writeImage(
                fontThumbnail(postScript, title, monogram ? QSize(400, 400) : QSize(666, 200), monogram),
                kindFile(relative, AssetPaths::kThumbnails, plus(fontName), ".png"));
          return error;
        });
      }
    }
  }

  // The default remote configuration: the app reads the tree by a file URL, offline.
  const QString loadUrl = QUrl::fromLocalFile(outDir_).toString() + QLatin1Char('/');
  addWrite(QJsonDocument(QJsonObject{{"loadUrl", loadUrl}}).toJson(),
           out.filePath(QStringLiteral("RemoteConfig.json")));

  std::atomic<size_t> next{0};
  QMutex errorsMutex;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const QString error = jobs[i]();
      if (!error.isEmpty()) {
        QMutexLocker lock(&errorsMutex);
        errors_.append(error);
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  for (auto& thread : pool) thread.join();
  return errors_.isEmpty();
}
