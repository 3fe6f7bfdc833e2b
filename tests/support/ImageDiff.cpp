/*
 * Compares two images pixel by pixel after converting both to 32-bit ARGB, so each pixel is read
 * as one QRgb. differingPixels gives the bounding box of changed pixels; pixelsApart counts pixels
 * whose channels differ beyond a tolerance. Both treat a size mismatch as a difference everywhere.
 */
#include "tests/support/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace testenv {

QRect differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QRect(QPoint(), a.size().expandedTo(b.size()));
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  // Starts inverted so the first differing pixel sets all four bounds; right still at -1
  // afterwards means no pixel differed.
  int left = x.width(), top = x.height(), right = -1, bottom = -1;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      if (p[col] == q[col]) continue;
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return {};
  // Built from two corners, so the right and bottom pixels are inside: a single differing pixel at
  // (3,5) gives a 1×1 rectangle.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

qint64 pixelsApart(const QImage& a, const QImage& b, int tolerance) {
  if (a.size() != b.size()) {
    const QSize larger = a.size().expandedTo(b.size());
    return qint64(larger.width()) * larger.height();
  }
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  qint64 apart = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      const QRgb u = p[col], v = q[col];
      // A difference equal to the tolerance still counts as alike; with tolerance 0, any change in
      // any channel counts.
      if (std::abs(qRed(u) - qRed(v)) > tolerance || std::abs(qGreen(u) - qGreen(v)) > tolerance ||
          std::abs(qBlue(u) - qBlue(v)) > tolerance || std::abs(qAlpha(u) - qAlpha(v)) > tolerance)
        ++apart;
    }
  }
  return apart;
}

}  // namespace testenv
