/*
 * Turns a canvas view into export output, using the same platform render call for every format.
 * renderImage rasterises the view's bounds at a scale, encode turns a picture into PNG or JPEG
 * bytes in memory, and imageData chains the two. writePDF draws the same view onto a single vector
 * page. Raster targets come from makeRenderTarget, which on Linux may place large images in a
 * mapped block advised for huge pages; the QImage owns that block through a cleanup callback. The
 * PDF goes through a save file, so a failed write leaves any existing file at the path in place.
 */
#include "export/ExportRenderer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/canvas/Render.h"
#include "platform/canvas/View.h"

namespace {
const QString kDomain = QStringLiteral("Export");

#ifdef __linux__
struct MappedBlock {
  void* base;
  size_t length;
};

// QImage runs this when it releases the pixel data. It unmaps the whole original mapping, not just
// the aligned part, and frees the record.
void unmapBlock(void* info) {
  auto* block = static_cast<MappedBlock*>(info);
  munmap(block->base, block->length);
  delete block;
}
#endif

// A picture of `pixels` in `format`. A large export (3240 x 3240 pixels is 42 MB) otherwise spends
// most of its time in page faults on fresh memory, so on Linux its pixels lie in transparent huge
// pages; elsewhere, or when that fails, it is an ordinary image.
QImage makeRenderTarget(const QSize& pixels, QImage::Format format) {
#ifdef __linux__
  constexpr size_t kHugePage = size_t(2) << 20;
  // Four bytes per pixel suits both formats used here, RGB32 and premultiplied ARGB32.
  const size_t bytesPerLine = size_t(pixels.width()) * 4;
  const size_t bytes = bytesPerLine * size_t(pixels.height());
  // Only pictures of 8 MB or more take this path: 3240 × 3240 × 4 = 41,990,400 bytes does, while
  // 1000 × 1000 × 4 = 4,000,000 does not.
  if (bytes >= 4 * kHugePage) {
    // One huge page of slack lets the start be rounded up to a 2 MB boundary while all the bytes
    // still fit.
    const size_t length = bytes + kHugePage;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base != MAP_FAILED) {
      // Rounds the address up to the next multiple of 2 MB.
      const auto aligned = (reinterpret_cast<uintptr_t>(base) + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
      madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
      QImage image(reinterpret_cast<uchar*>(aligned), pixels.width(), pixels.height(),
                   qsizetype(bytesPerLine), format, unmapBlock, new MappedBlock{base, length});
      // Otherwise the code falls through to an ordinary allocation.
      if (!image.isNull()) return image;
    }
  }
#endif
  return QImage(pixels, format);
}
}  // namespace

QImage ExportRenderer::renderImage(const platform::canvas::View& view, qreal scale, bool opaque) {
  const QRectF b = view.bounds();
  // Partial pixels round up and each side is at least 1: a width of 100.2 points at scale 3 gives
  // 301 pixels.
  const QSize pixels(std::max(1, int(std::ceil(b.width() * scale))),
                     std::max(1, int(std::ceil(b.height() * scale))));
  QImage image =
      makeRenderTarget(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(opaque ? Qt::white : Qt::transparent);
  // With the ratio set to the scale, the painter works in points while the pixels stay dense.
  image.setDevicePixelRatio(scale);
  QPainter painter(&image);
  // Moves the bounds' top-left to the image's origin.
  painter.translate(-b.topLeft());
  platform::canvas::render(view, painter);
  painter.end();
  return image;
}

std::optional<QByteArray> ExportRenderer::encode(const QImage& image, FormatType format, bool highQuality) {
  // PDF has no raster encoding; writePDF handles it.
  if (format == FormatType::PDF || image.isNull()) return std::nullopt;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  const bool written = format == FormatType::PNG
                           ? image.save(&buffer, "PNG")
                           : image.save(&buffer, "JPEG", highQuality ? kHighJpegQuality : kLowJpegQuality);
  if (!written || data.isEmpty()) return std::nullopt;
  return data;
}

std::optional<QByteArray> ExportRenderer::imageData(const platform::canvas::View& view, FormatType format,
                                                    bool highQuality, qreal scale) {
  if (format == FormatType::PDF) return std::nullopt;
  // JPG is rendered opaque on white, and PNG keeps its transparency.
  return encode(renderImage(view, scale, format == FormatType::JPG), format, highQuality);
}

std::optional<platform::Error> ExportRenderer::writePDF(const platform::canvas::View& view,
                                                        const QString& path) {
  const QRectF b = view.bounds();
  if (b.isEmpty()) return platform::Error(kDomain, 1, QObject::tr("The canvas has no size."));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return platform::Error(kDomain, 2, QObject::tr("Cannot write %1: %2").arg(path, file.errorString()));
  {
    // The writer and painter live in their own block, so both are gone before commit decides
    // whether the file replaces the old one.
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Tavrin"));
    // One unit per point, so the canvas's geometry is the page's.
    writer.setResolution(72);
    // The page is exactly the bounds in points, with no margins. ExactMatch keeps Qt from snapping
    // the size to a standard paper size.
    writer.setPageLayout(QPageLayout(QPageSize(b.size(), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) {
      // Discards the partial output, so the file at the path is untouched.
      file.cancelWriting();
      return platform::Error(kDomain, 3, QObject::tr("Cannot start the PDF page."));
    }
    painter.translate(-b.topLeft());
    platform::canvas::render(view, painter);
    painter.end();
  }
  // Only now does the path take the new content.
  if (!file.commit())
    return platform::Error(kDomain, 4, QObject::tr("Cannot write %1: %2").arg(path, file.errorString()));
  return std::nullopt;
}
