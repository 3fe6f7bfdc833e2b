#include "tools/AssetTree.h"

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

#include "models/LogoClass.h"
#include "platform/ui/FontRegistry.h"
#include "tools/DesignPainter.h"
#include "tools/Patterns.h"
#include "tools/TemplateRenderer.h"

namespace {

using Job = std::function<QString()>;  // returns an error text, empty on success

QString plus(QString name) { return name.replace(QLatin1Char(' '), QLatin1Char('+')); }

QString writeImage(const QImage& image, const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  return image.save(path, "PNG") ? QString() : QStringLiteral("cannot write ") + path;
}

QString writeBytes(const QByteArray& bytes, const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return QStringLiteral("cannot write ") + path;
  return {};
}

QImage canvas(QSize size, const QColor& fill = Qt::transparent) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

QImage paintDesign(QSize size, const QString& parent, const QString& category, int n,
                   DesignPainter::Output out) {
  QImage image = canvas(size);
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

// The artwork file's pixel size for a parent's thumbnail proportions.
QSize artworkSize(int thumbWidth, int thumbHeight) {
  if (thumbWidth >= thumbHeight * 3 / 2) return {1400, 1400 * thumbHeight / thumbWidth};
  if (thumbHeight > thumbWidth) return {1000 * thumbWidth / thumbHeight, 1000};
  return {1000, 1000};
}

QImage fontThumbnail(const QString& postScriptName, const QString& title, QSize size, bool monogram) {
  QImage image = canvas(size, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font = platform::FontRegistry::font(postScriptName, 12).value_or(QFont());
  const QColor ink(0x22, 0x22, 0x2A);
  if (monogram) {
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(QColor(0x01, 0xB2, 0x7C), size.width() * 0.012));
    p.drawEllipse(c, size.width() * 0.44, size.width() * 0.44);
    const QString letters[] = {"A", "M", "S"};
    const double sizes[] = {0.22, 0.4, 0.22};
    const double xs[] = {0.24, 0.5, 0.76};
    for (int i = 0; i < 3; ++i) {
      font.setPixelSize(int(size.height() * sizes[i]));
      p.setFont(font);
      p.setPen(ink);
      const QRectF box(size.width() * (xs[i] - 0.2), 0, size.width() * 0.4, size.height());
      p.drawText(box, Qt::AlignCenter, letters[i]);
    }
  } else {
    const QRectF box(size.width() * 0.05, size.height() * 0.1, size.width() * 0.9, size.height() * 0.8);
    int pixel = int(box.height() * 0.62);
    font.setPixelSize(pixel);
    const double width = QFontMetricsF(font).horizontalAdvance(title);
    if (width > box.width()) font.setPixelSize(std::max(8, int(pixel * box.width() / width)));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, title);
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
  for (const char* top : {"TemplatesForAllAssets", "FontsApp"}) QDir(out.filePath(top)).removeRecursively();
  const QString root = out.filePath(QStringLiteral("TemplatesForAllAssets"));

  QJsonObject catalogue = readJson(res.filePath(QStringLiteral("CategoriesV2.json")), errors_);
  const QJsonObject fontList = readJson(res.filePath(QStringLiteral("FontList-V1.json")), errors_);
  const QJsonObject monogramList = readJson(res.filePath(QStringLiteral("MongramFonts.json")), errors_);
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
  addWrite(QJsonDocument(catalogue).toJson(), QDir(root).filePath(QStringLiteral("CategoriesV2.json")));
  addWrite(QJsonDocument(fontList).toJson(), QDir(root).filePath(QStringLiteral("FontList-V1.json")));
  addWrite(QJsonDocument(monogramList).toJson(), QDir(root).filePath(QStringLiteral("MongramFonts.json")));

  // Designs of every category of the three lists.
  const QString imagesDir = res.filePath(QStringLiteral("images"));
  for (const char* list : {"parentCategories", "cutDesigns", "sublimationBackgrounds"}) {
    for (const QJsonValue& parentValue : catalogue.value(QLatin1String(list)).toArray()) {
      const QJsonObject parent = parentValue.toObject();
      const QString parentName = parent.value(QStringLiteral("categoryName")).toString();
      const int thumbW = parent.value(QStringLiteral("ThumbnailWidth")).toInt();
      const int thumbH = parent.value(QStringLiteral("ThumbnailHeight")).toInt();
      const QSize thumbSize(thumbW * 2, thumbH * 2);
      const QSize artSize = artworkSize(thumbW, thumbH);
      for (const QJsonValue& categoryValue : parent.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject category = categoryValue.toObject();
        const QString catName = category.value(QStringLiteral("catName")).toString();
        const int count = category.value(QStringLiteral("count")).toInt();
        QStringList folders = {catName};
        // A tap on this pair opens the design under an extended category name.
        if (parentName == QLatin1String("Insta Post") && catName == QLatin1String("Real Estate"))
          folders.append(catName + QStringLiteral(" Insta Posts"));
        for (const QString& folderName : folders) {
          const QString base = QDir(root).filePath(QStringLiteral("Templates/") + plus(parentName) +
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
                const auto doc = LogoClass::decode(std::string_view(bytes.constData(), size_t(bytes.size())));
                if (!doc) return QStringLiteral("template document does not decode: ") + docPath;
                QString error =
                    writeImage(TemplateRenderer::render(*doc, thumbSize.width(), 1000, imagesDir),
                               base + QStringLiteral("Thumbnails/") + number + QStringLiteral(".png"));
                if (error.isEmpty())
                  error = writeImage(TemplateRenderer::render(*doc, artSize.width(), 1000, imagesDir),
                                     base + QStringLiteral("PNGs/") + number + QStringLiteral(".png"));
                return error;
              });
              continue;
            }
            jobs.push_back([=] {
              QString error = writeImage(
                  paintDesign(thumbSize, parentName, folderName, n, DesignPainter::Output::Preview),
                  base + QStringLiteral("Thumbnails/") + number + QStringLiteral(".png"));
              if (error.isEmpty())
                error = writeImage(
                    paintDesign(artSize, parentName, folderName, n, DesignPainter::Output::Artwork),
                    base + QStringLiteral("PNGs/") + number + QStringLiteral(".png"));
              if (error.isEmpty() && DesignPainter::isCutParent(parentName))
                error = writeSvg(base + QStringLiteral("SVGs/") + number + QStringLiteral(".svg"), artSize,
                                 parentName, folderName, n);
              return error;
            });
          }
        }
      }
    }
  }

  // The editor's shapes, textures and gradients.
  for (int n = 1; n <= 15; ++n)
    jobs.push_back([=] {
      return writeImage(patterns::shape(n, QSize(512, 512)),
                        QDir(root).filePath(QStringLiteral("Shapes/Basic/%1.png").arg(n)));
    });
  for (int n = 1; n <= 10; ++n)
    jobs.push_back([=] {
      return writeImage(patterns::texture(n, QSize(1000, 1000)),
                        QDir(root).filePath(QStringLiteral("Backgrounds/General/%1.png").arg(n)));
    });
  for (int n = 1; n <= 14; ++n)
    jobs.push_back([=] {
      return writeImage(patterns::gradient(n, QSize(1000, 1000)),
                        QDir(root).filePath(QStringLiteral("Backgrounds/Gradients/%1.png").arg(n)));
    });

  // Font files and their thumbnails. A list's fontName names its font by PostScript name, blanks ignored.
  QHash<QString, QString> sources;
  for (const auto& [name, path] : platform::FontRegistry::bundledFontSources(resourcesDir_))
    sources.insert(name, path);
  const QPair<QJsonObject, QString> fontLists[] = {{fontList, QStringLiteral("FontsApp/Fonts/")},
                                                   {monogramList, QStringLiteral("FontsApp/MonogramFonts/")}};
  for (const auto& [list, folder] : fontLists) {
    const bool monogram = folder.contains(QLatin1String("Monogram"));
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
        const QString relative = plus(folder + catFolder + QLatin1Char('/'));
        jobs.push_back([=] {
          QFile file(source);
          if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read font ") + source;
          QString error = writeBytes(file.readAll(), out.filePath(relative + QStringLiteral("FontFiles/") +
                                                                  plus(fontName) + QStringLiteral(".ttf")));
          if (error.isEmpty())
            error = writeImage(
                fontThumbnail(postScript, title, monogram ? QSize(400, 400) : QSize(666, 200), monogram),
                out.filePath(relative + QStringLiteral("Thumbnails/") + plus(fontName) +
                             QStringLiteral(".png")));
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
