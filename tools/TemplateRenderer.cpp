/*
 * Paints a parsed logo template document onto a square canvas. First it fills white, then the view
 * colour, then each image, then each label, so text always lies on top. Document coordinates are
 * in `designSize` units and are scaled by canvasPoints/designSize into canvas points. The
 * painter's transform then maps the canvas onto the target rectangle. number() turns the
 * document's text numbers into doubles for every rectangle and colour.
 */
#include "tools/TemplateRenderer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImageReader>
#include <cctype>
#include <clocale>
#include <cstdlib>

#include "models/LogoClass.h"
#include "platform/ui/FontRegistry.h"

namespace {

// The name is tried with .png and then .svg, and the first readable file wins. A missing or empty
// name, or no readable file, gives a null image.
QImage loadImage(const QString& imagesDir, const std::optional<std::string>& name) {
  if (!name || name->empty()) return {};
  const QString base = QDir(imagesDir).filePath(QString::fromStdString(*name));
  for (const char* ext : {".png", ".svg"}) {
    QImageReader reader(base + QLatin1String(ext));
    if (reader.canRead()) return reader.read();
  }
  return {};
}

QColor colorOf(const std::optional<templatedoc::Color>& color) {
  if (!color) return Qt::black;
  auto part = [](const std::optional<std::string>& v) {
    // A missing channel counts as 0, and values are clamped to [0, 1].
    return std::clamp(TemplateRenderer::number(v ? v : std::optional<std::string>("0.0")), 0.0, 1.0);
  };
  return QColor::fromRgbF(part(color->red), part(color->green), part(color->blue));
}

QRectF frameOf(const std::optional<templatedoc::Rect>& rect, double k) {
  if (!rect) return {};
  return QRectF(TemplateRenderer::number(rect->x) * k, TemplateRenderer::number(rect->y) * k,
                TemplateRenderer::number(rect->width) * k, TemplateRenderer::number(rect->height) * k)
      .normalized();
}

}  // namespace

double TemplateRenderer::number(const std::optional<std::string>& text) {
  if (!text || text->empty() || std::isspace(static_cast<unsigned char>(text->front()))) return 0;
  // strtod follows the C locale here: the process never switches LC_NUMERIC.
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  // Trailing characters, including trailing spaces, leave `end` short of the terminator, so "1.5x"
  // and "2 " both give 0.
  return (end && *end == '\0') ? value : 0;
}

int TemplateRenderer::fittingSize(const QString& text, QFont font, const QSizeF& box) {
  // Sizes are tried from the box's smaller side downward, and the first one that fits wins; a
  // 200x50 box starts at 50. Measuring against a very tall rectangle lets the wrapping follow the
  // box width while the height stays free. It returns 1 when nothing fits.
  for (int size = int(std::min(box.width(), box.height())); size > 0; --size) {
    font.setPixelSize(size);
    const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(0, 0, box.width(), 1e6),
                                                           Qt::AlignCenter | Qt::TextWordWrap, text);
    if (needed.width() <= box.width() && needed.height() <= box.height()) return size;
  }
  return 1;
}

void TemplateRenderer::render(const templatedoc::LogoClass& document, QPainter& p, const QRectF& target,
                              double designSize, const QString& imagesDir, double canvasPoints) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.translate(target.topLeft());
  // From here on, all drawing is in canvas points.
  p.scale(target.width() / canvasPoints, target.height() / canvasPoints);
  const QRectF canvas(0, 0, canvasPoints, canvasPoints);
  p.fillRect(canvas, Qt::white);
  const double k = canvasPoints / designSize;
  const auto& doc = document.document;
  if (doc && doc->objects && doc->objects->view) {
    const templatedoc::View& view = *doc->objects->view;
    if (view.color) p.fillRect(canvas, colorOf(view.color));
    if (view.subviews) {
      if (view.subviews->imageView) {
        for (const templatedoc::ImageView& entry : *view.subviews->imageView) {
          const QImage image = loadImage(imagesDir, entry.image);
          const double height = entry.rect ? std::abs(number(entry.rect->height)) : 0;
          // An image whose height equals the whole design is treated as the ground: it is
          // stretched over the full canvas whatever its x, y and width are.
          if (height == designSize) {
            if (!image.isNull()) p.drawImage(canvas, image);
            continue;
          }
          // The 10 point inset is applied after scaling. Frames of 20 points or less on a side
          // become invalid and are skipped.
          const QRectF content = frameOf(entry.rect, k).adjusted(10, 10, -10, -10);
          if (!image.isNull() && content.isValid()) p.drawImage(content, image);
        }
      }
      if (view.subviews->label) {
        for (const templatedoc::Label& entry : *view.subviews->label) {
          const QRectF frame = frameOf(entry.rect, k);
          if (!frame.isValid() || !entry.text) continue;
          const QString text = QString::fromStdString(*entry.text);
          QFont font;
          if (entry.fontDescription && entry.fontDescription->name)
            font = platform::FontRegistry::font(QString::fromStdString(*entry.fontDescription->name), 12)
                       .value_or(QFont());
          font.setPixelSize(fittingSize(text, font, frame.size()));
          p.setFont(font);
          p.setPen(colorOf(entry.color));
          p.drawText(frame, Qt::AlignCenter | Qt::TextWordWrap, text);
        }
      }
    }
  }
  p.restore();
}

QImage TemplateRenderer::render(const templatedoc::LogoClass& document, int pixels, double designSize,
                                const QString& imagesDir) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // The white fill matters only if the image is used before painting; render() fills white again.
  image.fill(Qt::white);
  QPainter p(&image);
  render(document, p, QRectF(0, 0, pixels, pixels), designSize, imagesDir);
  return image;
}
