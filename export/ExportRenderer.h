#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "export/FormatType.h"
#include "platform/core/Error.h"

namespace platform::canvas {
class View;
}

// Pictures of a canvas for export, all drawn by the canvas's one render routine: image data in
// PNG or JPEG at a given scale, and a one-page PDF whose page is the canvas in points.
class ExportRenderer {
 public:
  // JPEG quality on Qt's 0-100 scale: 60 for Low, 95 for Medium and High.
  static constexpr int kLowJpegQuality = 60;
  static constexpr int kHighJpegQuality = 95;

  // The view's bounds at `scale` pixels per point. JPEG has no transparency, so an opaque picture
  // lies on white; otherwise what the canvas leaves uncovered stays transparent.
  static QImage renderImage(const platform::canvas::View& view, qreal scale, bool opaque);

  // PNG or JPEG data of the view; none for PDF or when the encoder fails.
  static std::optional<QByteArray> imageData(const platform::canvas::View& view, FormatType format,
                                             bool highQuality, qreal scale);
  // Encodes an already rendered picture the same way.
  static std::optional<QByteArray> encode(const QImage& image, FormatType format, bool highQuality);

  // Writes a one-page PDF of the view to `path`; its page is the view's bounds in points and texts
  // stay text. The file is replaced only once the new one is complete.
  static std::optional<platform::Error> writePDF(const platform::canvas::View& view, const QString& path);
};
