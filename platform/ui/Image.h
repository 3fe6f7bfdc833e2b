#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <memory>

namespace platform {

// An image with a scale (device pixels per point) and a rendering mode. Template images are drawn
// as a silhouette in the tint colour of the view that shows them. Copies share the pixels.
class Image {
 public:
  enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

  Image() = default;
  // Taken by value: an image handed over whole takes its scale without copying its pixels.
  explicit Image(QImage image, qreal scale = 1.0, RenderingMode mode = RenderingMode::Automatic);

  // An image of the bundle's resources folder, from its densest source: images/<name>@3x.png,
  // <name>@2x.png, <name>.svg, then <name>.png (a name with an extension is looked up as given).
  // A null image when none exists. Looked up and decoded once, and shared while the file it was
  // read from stays as it was. A drawing is read at once but rasterised (at 3 pixels per point)
  // only when its bitmap is first asked for: views draw it anew at the size they show.
  // Main thread only.
  static Image named(const QString& name);
  // A system symbol by the name the designs use ("arrow.backward", "circle", ...; the table in
  // Image.cpp), from the freedesktop icon theme, else drawn; always a template image. Null for an
  // unknown name.
  // Main thread only.
  static Image systemImage(const QString& name);
  // Decodes PNG, JPEG, SVG or any format Qt reads; a null image when the data is not an image.
  static Image fromData(const QByteArray& data);
  // The same, with no more pixels than it takes to cover `pixels` (keeping the aspect ratio): a
  // larger bitmap is decoded scaled down, a drawing is drawn at that size. The size in points stays
  // the image's own, so it lays out as the full image would; a bitmap decoded smaller has a scale
  // below 1 (isReduced()). An empty `pixels` decodes as fromData(data) does.
  static Image fromData(const QByteArray& data, const QSize& pixels);
  // A bitmap decoded with fewer pixels than it has (a drawing never is: it redraws at any size).
  bool isReduced() const { return svg_.isEmpty() && scale_ < 1.0; }

  bool isNull() const { return image_.isNull() && !deferred_; }
  // Size in points.
  QSizeF size() const;
  qreal scale() const { return scale_; }
  // The bitmap; a drawing deferred until now is rasterised here, once for all its copies.
  const QImage& qimage() const;

  bool isTemplate() const { return mode_ == RenderingMode::AlwaysTemplate; }
  Image withRenderingMode(RenderingMode mode) const;
  // The image filled with `color` wherever it is opaque (what a template image shows).
  QImage tinted(const QColor& color) const;
  static QImage tinted(const QImage& image, const QColor& color);

  // An image drawn from a vector source (SVG) keeps it, so it can be drawn anew at any size.
  bool isVector() const { return !svg_.isEmpty(); }
  void setVectorSource(const QByteArray& svg);
  // The image at `pixels` device pixels: drawn anew from its vector source when it has one,
  // else its bitmap, smoothly scaled when the size differs. Recent results are shared between
  // callers asking for the same image at the same size. Main thread only.
  QImage rendered(const QSize& pixels) const;

  // The image as an icon: drawn at each size and pixel ratio it is asked for (anew from its vector
  // source when it has one), keeping its aspect ratio. A null icon for a null image.
  // Main thread only.
  QIcon icon() const;

  // Identity of the pixels, for caches.
  qint64 cacheKey() const;
  bool operator==(const Image& other) const { return cacheKey() == other.cacheKey() && mode_ == other.mode_; }

 private:
  QImage image_;
  qreal scale_ = 1.0;
  RenderingMode mode_ = RenderingMode::Automatic;
  QByteArray svg_;
  // The image in the file at `path`; a drawing deferred.
  static Image decodeNamed(const QString& path);
  // A drawing whose bitmap is not drawn yet, shared by the copies.
  struct Deferred;
  std::shared_ptr<Deferred> deferred_;
};

}  // namespace platform
