#include "platform/ui/Image.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

#include "platform/core/Bundle.h"

namespace platform {

namespace {

// SVGs are rasterised at this many pixels per point so they stay sharp on dense screens.
constexpr qreal kSvgScale = 3.0;

// The scale at which an image of `size` just covers `pixels`, keeping its aspect ratio.
qreal coverScale(const QSizeF& size, const QSize& pixels) {
  return std::max(pixels.width() / size.width(), pixels.height() / size.height());
}

// The bitmap an SVG document is rasterised into: its pixels and their density. kSvgScale pixels
// per point, or, given `pixels`, just covering them. None when the document is not valid or too
// large to rasterise.
struct SvgRaster {
  QSize pixels;
  qreal scale = 1.0;
};

std::optional<SvgRaster> svgRaster(const QSvgRenderer& renderer, const QSize& pixels) {
  if (!renderer.isValid()) return std::nullopt;
  QSize size = renderer.defaultSize();
  if (size.isEmpty()) size = QSize(24, 24);
  // A document that asks for a huge canvas is drawn less dense, and refused like a huge bitmap when
  // even one pixel per point would pass the image allocation limit; nothing is allocated first.
  const double limitBytes = double(QImageReader::allocationLimit()) * 1024 * 1024;
  const double bytesPerScaleSquared = 4.0 * size.width() * size.height();
  const qreal wanted = pixels.isEmpty() ? kSvgScale : coverScale(QSizeF(size), pixels);
  const qreal scale = std::min(wanted, std::sqrt(limitBytes / bytesPerScaleSquared));
  if (pixels.isEmpty() && scale < 1.0) return std::nullopt;
  return SvgRaster{(QSizeF(size) * scale).toSize().expandedTo(QSize(1, 1)), scale};
}

// The document drawn over the whole of a transparent bitmap of `raster`'s pixels.
QImage drawSvg(QSvgRenderer& renderer, const SvgRaster& raster) {
  QImage image(raster.pixels, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return QImage();
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  image.setDevicePixelRatio(raster.scale);
  return image;
}

Image svgImage(const QByteArray& svg, const QSize& pixels = QSize()) {
  QSvgRenderer renderer(svg);
  const std::optional<SvgRaster> raster = svgRaster(renderer, pixels);
  if (!raster) return Image();
  const QImage image = drawSvg(renderer, *raster);
  if (image.isNull()) return Image();
  Image result(image, raster->scale);
  result.setVectorSource(svg);
  return result;
}

// Decoded bundle images by resources folder and name, with the file each was read from (or, for a
// name with none, its folder) and its state then: every cell and template that names an image
// shares one lookup and one decoding, and a name whose file or folder changes is looked up again.
struct NamedImage {
  QString path;
  QDateTime modified;
  qint64 bytes = 0;
  Image image;
};
constexpr qsizetype kNamedCacheBytes = 64 * 1024 * 1024;

QCache<QString, NamedImage>& namedImages() {
  static QCache<QString, NamedImage> cache(kNamedCacheBytes);
  return cache;
}

qsizetype pixelBytes(const QImage& image) { return std::max<qsizetype>(1, image.sizeInBytes()); }

}  // namespace

// A drawing of the bundle, rasterised when its bitmap is first asked for. The document is read
// once, when the name is first looked up, and drawn from that reading at every size.
struct Image::Deferred {
  SvgRaster raster;
  qint64 key = 0;  // below zero, unlike any bitmap's
  std::once_flag drawn;
  QImage image;
  // Not tied to any thread's events, so any copy may be the last; drawn with `drawing` held.
  std::unique_ptr<QSvgRenderer> document;
  std::mutex drawing;
};

Image Image::decodeNamed(const QString& path) {
  if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Image();
    const QByteArray svg = file.readAll();
    auto document = std::make_unique<QSvgRenderer>(svg);
    const std::optional<SvgRaster> raster = svgRaster(*document, QSize());
    if (!raster) return Image();
    document->moveToThread(nullptr);
    static std::atomic<qint64> drawings{0};
    Image image;
    image.scale_ = raster->scale;
    image.svg_ = svg;
    image.deferred_ = std::make_shared<Deferred>();
    image.deferred_->raster = *raster;
    image.deferred_->key = -++drawings;
    image.deferred_->document = std::move(document);
    return image;
  }
  // "name@2x.png" carries two pixels per point and "name@3x.png" three; a plain name one.
  const qreal scale = path.contains("@3x") ? 3.0 : path.contains("@2x") ? 2.0 : 1.0;
  QImage image(path);
  return image.isNull() ? Image() : Image(std::move(image), scale);
}

namespace {

// Images drawn or scaled to a size, by the identity of their pixels and that size: views of one
// image at one size (the loader of every cell, a sticker's handles) share one drawing.
struct RenderedKey {
  qint64 source;
  QSize pixels;
  bool operator==(const RenderedKey& other) const { return source == other.source && pixels == other.pixels; }
};
size_t qHash(const RenderedKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.source, key.pixels.width(), key.pixels.height());
}
constexpr qsizetype kRenderedCacheBytes = 32 * 1024 * 1024;

QCache<RenderedKey, QImage>& renderedImages() {
  static QCache<RenderedKey, QImage> cache(kRenderedCacheBytes);
  return cache;
}

// A palette image at `size`: brought near it by picking pixels (at a byte a pixel), then smoothed
// in full colour.
QImage shrunkPaletteImage(const QImage& image, const QSize& size) {
  const QSize near = (size * 2).boundedTo(image.size());
  return image.convertToFormat(QImage::Format_Indexed8)
      .scaled(near, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_ARGB32)
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Symbols drawn when the icon theme lacks them, on a 22-point square at 3 pixels per point.
QImage drawnSymbol(const QString& name) {
  constexpr int kSide = 66;
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(Qt::black);
  const QRectF box(6, 6, kSide - 12, kSide - 12);
  if (name == "circle") {
    p.setPen(QPen(ink, 5));
    p.drawEllipse(box);
  } else if (name == "checkmark.circle.fill") {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(box);
    QPainterPath check;
    check.moveTo(20, 34);
    check.lineTo(29, 43);
    check.lineTo(46, 24);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.strokePath(check, QPen(Qt::transparent, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else if (name == "arrow.backward") {
    QPainterPath arrow;
    arrow.moveTo(54, 33);
    arrow.lineTo(14, 33);
    arrow.moveTo(30, 16);
    arrow.lineTo(13, 33);
    arrow.lineTo(30, 50);
    p.strokePath(arrow, QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else if (name == "arrow.up.forward.square.fill") {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(box, 10, 10);
    QPainterPath arrow;
    arrow.moveTo(22, 44);
    arrow.lineTo(43, 23);
    arrow.moveTo(27, 22);
    arrow.lineTo(44, 22);
    arrow.lineTo(44, 39);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.strokePath(arrow, QPen(Qt::transparent, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else {
    return QImage();
  }
  return image;
}

// The symbol names the designs use and the freedesktop icons that stand in for them.
const QHash<QString, QString>& themeNames() {
  static const QHash<QString, QString> names = {
      {"arrow.backward", "go-previous-symbolic"},
      {"arrow.up.forward.square.fill", "send-to-symbolic"},
      {"checkmark.circle.fill", "emblem-ok-symbolic"},
      {"circle", ""},
  };
  return names;
}

}  // namespace

Image::Image(QImage image, qreal scale, RenderingMode mode)
    : image_(std::move(image)), scale_(scale > 0 ? scale : 1.0), mode_(mode) {
  image_.setDevicePixelRatio(scale_);
}

Image Image::named(const QString& name) {
  if (name.isEmpty()) return Image();
  QCache<QString, NamedImage>& cache = namedImages();
  const QString key = Bundle::resourcesPath() + QLatin1Char('\n') + name;
  if (const NamedImage* known = cache.object(key)) {
    const QFileInfo file(known->path);
    if (file.lastModified() == known->modified && file.size() == known->bytes) return known->image;
  }
  // The bundle keeps lookups inside the resources folder.
  const QString base = "images/" + name;
  std::optional<QString> path;
  if (!QFileInfo(name).suffix().isEmpty()) path = Bundle::pathForResource(base, QString());
  // The densest source there is: a 3x or 2x bitmap, a drawing, a plain bitmap.
  if (!path) path = Bundle::pathForResource(base + "@3x", "png");
  if (!path) path = Bundle::pathForResource(base + "@2x", "png");
  if (!path) path = Bundle::pathForResource(base, "svg");
  if (!path) path = Bundle::pathForResource(base, "png");
  // A name with no file is known until its folder changes (a file is added, or one goes).
  const QFileInfo file(path ? *path : QFileInfo(QDir(Bundle::resourcesPath()).filePath(base)).path());
  auto* entry =
      new NamedImage{file.filePath(), file.lastModified(), file.size(), path ? decodeNamed(*path) : Image()};
  const Image image = entry->image;
  const qsizetype bytes = image.deferred_ ? 4 * qsizetype(image.deferred_->raster.pixels.width()) *
                                                image.deferred_->raster.pixels.height()
                                          : pixelBytes(image.image_);
  cache.insert(key, entry, std::max<qsizetype>(1, bytes));
  return image;
}

Image Image::systemImage(const QString& name) {
  // Symbols are asked for on every cell configuration; render each once.
  static QHash<QString, Image> rendered;
  if (const auto it = rendered.constFind(name); it != rendered.constEnd()) return *it;
  const auto& names = themeNames();
  const auto it = names.find(name);
  if (it == names.end()) return Image();
  constexpr int kSide = 66;
  Image image;
  if (!it->isEmpty()) {
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName("Adwaita");
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
      QIcon::setFallbackThemeName("Adwaita");
    const QIcon icon = QIcon::fromTheme(*it);
    QImage pixels = icon.isNull() ? QImage() : icon.pixmap(QSize(kSide, kSide)).toImage();
    const qreal scale = pixels.width() / 22.0;
    if (!pixels.isNull()) image = Image(std::move(pixels), scale, RenderingMode::AlwaysTemplate);
  }
  if (image.isNull()) {
    QImage drawn = drawnSymbol(name);
    if (drawn.isNull()) return Image();
    image = Image(std::move(drawn), 3.0, RenderingMode::AlwaysTemplate);
  }
  rendered.insert(name, image);
  return image;
}

Image Image::fromData(const QByteArray& data) { return fromData(data, QSize()); }

Image Image::fromData(const QByteArray& data, const QSize& pixels) {
  if (data.isEmpty()) return Image();
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  // The reader names the format before it reads (afterwards it no longer does). SVG reads at its
  // default size; it is drawn denser, and kept for drawing anew, instead.
  if (reader.format() == "svg") return svgImage(data, pixels);
  // The size as stored; a quarter turn of the orientation tag swaps it.
  QSize natural = reader.size();
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) natural.transpose();
  qreal scale = 1.0;
  QSize scaled;
  // Qt's scaling loses the colours of a palette image; those are read whole (a byte a pixel or
  // less) and shrunk here instead.
  const QImage::Format stored = reader.imageFormat();
  const bool palette =
      stored == QImage::Format_Mono || stored == QImage::Format_MonoLSB || stored == QImage::Format_Indexed8;
  if (!pixels.isEmpty() && !natural.isEmpty()) {
    scale = std::min(1.0, coverScale(QSizeF(natural), pixels));
    if (scale < 1.0) {
      scaled = (QSizeF(natural) * scale).toSize().expandedTo(QSize(1, 1));
      if (reader.transformation() & QImageIOHandler::TransformationRotate90) scaled.transpose();
      if (!palette) reader.setScaledSize(scaled);
    }
  }
  QImage image = reader.read();
  if (image.isNull()) return svgImage(data, pixels);
  if (palette && scale < 1.0) image = shrunkPaletteImage(image, scaled);
  // The scale keeps the size in points the full image has.
  if (scale < 1.0) scale = qreal(image.width()) / natural.width();
  return Image(std::move(image), scale);
}

const QImage& Image::qimage() const {
  if (!deferred_) return image_;
  Deferred& deferred = *deferred_;
  std::call_once(deferred.drawn, [&deferred] {
    const std::lock_guard<std::mutex> lock(deferred.drawing);
    deferred.image = drawSvg(*deferred.document, deferred.raster);
  });
  return deferred.image;
}

qint64 Image::cacheKey() const { return deferred_ ? deferred_->key : image_.cacheKey(); }

QSizeF Image::size() const {
  if (isNull()) return QSizeF();
  const QSize pixels = deferred_ ? deferred_->raster.pixels : image_.size();
  return QSizeF(pixels.width() / scale_, pixels.height() / scale_);
}

Image Image::withRenderingMode(RenderingMode mode) const {
  Image copy = *this;
  copy.mode_ = mode;
  return copy;
}

void Image::setVectorSource(const QByteArray& svg) { svg_ = svg; }

QImage Image::rendered(const QSize& pixels) const {
  if (pixels.isEmpty() || isNull()) return QImage();
  if ((deferred_ ? deferred_->raster.pixels : image_.size()) == pixels) return qimage();
  const RenderedKey key{cacheKey(), pixels};
  QCache<RenderedKey, QImage>& cache = renderedImages();
  if (const QImage* known = cache.object(key)) return *known;
  QImage drawn;
  if (!svg_.isEmpty()) {
    std::optional<QSvgRenderer> read;
    std::unique_lock<std::mutex> lock;
    QSvgRenderer* renderer = nullptr;
    if (deferred_) {
      lock = std::unique_lock<std::mutex>(deferred_->drawing);
      renderer = deferred_->document.get();
    } else {
      renderer = &read.emplace(svg_);
    }
    drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    if (renderer->isValid() && !drawn.isNull()) {
      drawn.fill(Qt::transparent);
      QPainter painter(&drawn);
      renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    } else {
      drawn = QImage();
    }
  }
  if (drawn.isNull()) drawn = qimage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache.insert(key, new QImage(drawn), pixelBytes(drawn));
  return drawn;
}

namespace {

// An icon that draws an Image at whatever size it is asked for.
class ImageIconEngine : public QIconEngine {
 public:
  explicit ImageIconEngine(Image image) : image_(std::move(image)) {}

  QIconEngine* clone() const override { return new ImageIconEngine(image_); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const QSizeF natural = image_.size();
    if (natural.isEmpty()) return size;
    return natural.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
  }

  // `size` is in device pixels.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return QPixmap::fromImage(image_.rendered(actualSize(size, mode, state)));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture = pixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state);
    picture.setDevicePixelRatio(dpr);
    QRectF placed(QPointF(), picture.deviceIndependentSize());
    placed.moveCenter(QRectF(rect).center());
    painter->drawPixmap(placed.topLeft(), picture);
  }

 private:
  Image image_;
};

}  // namespace

QIcon Image::icon() const { return isNull() ? QIcon() : QIcon(new ImageIconEngine(*this)); }

QImage Image::tinted(const QColor& color) const { return tinted(qimage(), color); }

QImage Image::tinted(const QImage& image, const QColor& color) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(QRectF(QPointF(0, 0), out.deviceIndependentSize()), color);
  p.end();
  return out;
}

}  // namespace platform
