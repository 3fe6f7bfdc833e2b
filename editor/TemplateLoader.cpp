#include "editor/TemplateLoader.h"

#include <locale.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "models/LogoClass.h"
#include "platform/canvas/ImageView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"

namespace {

// A document's number: the whole text converted by strtod in the C locale, with no leading white
// space; anything else is 0.
double templateNumber(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  switch ((*text)[0]) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
      return 0;
    default:
      break;
  }
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  const char* begin = text->c_str();
  char* end = nullptr;
  const double value = strtod_l(begin, &end, cLocale);
  // An embedded NUL also stops the conversion short of the end.
  if (end != begin + text->size()) return 0;
  return value;
}

// A colour component by the number rule, kept within 0 ... 1 so that no document yields an
// invalid colour.
float colorComponent(const std::optional<std::string>& text) {
  const double value = templateNumber(text);
  if (!(value > 0)) return 0;
  return static_cast<float>(std::min(value, 1.0));
}

QColor documentColor(const templatedoc::Color& color) {
  return QColor::fromRgbF(colorComponent(color.red), colorComponent(color.green), colorComponent(color.blue),
                          1);
}

// The frame of an element in design units, normalised to a non-negative size. Absent numbers are 0.
QRectF designFrame(const std::optional<templatedoc::Rect>& rect) {
  if (!rect) return QRectF();
  return QRectF(templateNumber(rect->x), templateNumber(rect->y), templateNumber(rect->width),
                templateNumber(rect->height))
      .normalized();
}

// Keeps a frame within sane reach of a design of side `s`: a value that is not finite becomes 0,
// the origin stays within -s ... 2s and the size within 0 ... 2s. A larger element could not be
// seen or handled anyway, and an unbounded one would make its text refit endless.
QRectF clampedDesignFrame(const QRectF& frame, double s) {
  auto clamp = [](double value, double low, double high) {
    if (!std::isfinite(value)) return value > 0 ? high : value < 0 ? low : 0.0;
    return std::clamp(value, low, high);
  };
  return QRectF(clamp(frame.x(), -s, 2 * s), clamp(frame.y(), -s, 2 * s), clamp(frame.width(), 0, 2 * s),
                clamp(frame.height(), 0, 2 * s));
}

QRectF scaled(const QRectF& frame, double k) {
  return QRectF(frame.x() * k, frame.y() * k, frame.width() * k, frame.height() * k);
}

// The images and fonts of one document, each looked up once however often the document names it.
class TemplateResources {
 public:
  platform::Image image(const std::optional<std::string>& name) {
    const QString key = name ? QString::fromStdString(*name) : QString();
    auto it = images_.find(key);
    if (it == images_.end()) it = images_.insert(key, lookUpImage(key));
    return *it;
  }

  QFont font(const std::optional<std::string>& name, double pointSize) {
    // A size the number rule cannot give sensibly falls back to the label default; the label
    // refits its size to its frame right after.
    if (!std::isfinite(pointSize) || pointSize <= 0) pointSize = 17;
    pointSize = std::min(pointSize, 1000.0);
    const QString family = name ? QString::fromStdString(*name) : QString();
    auto it = fonts_.find(family);
    if (it == fonts_.end()) it = fonts_.insert(family, lookUpFont(family));
    return platform::Font::withSize(*it, pointSize);
  }

 private:
  static platform::Image lookUpImage(const QString& name) {
    // Names come from the document: one that leaves the images folder names no image.
    if (name.isEmpty() || QDir::isAbsolutePath(name) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
      return platform::Image();
    return platform::Image::named(name);
  }

  static QFont lookUpFont(const QString& name) {
    return platform::FontRegistry::named(name, 17).value_or(platform::Font::systemFont(17));
  }

  QHash<QString, platform::Image> images_;
  QHash<QString, QFont> fonts_;
};

}  // namespace

bool TemplateLoader::load(const QString& resourceName, platform::canvas::View& canvas,
                          platform::canvas::ImageView& background) {
  const double s = designSize_;
  const double k = canvasSide_ / s;
  const std::optional<QString> path = platform::Bundle::pathForResource(resourceName, QStringLiteral("json"));
  if (!path) return false;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    platform::Console::print(file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    platform::Console::print(file.errorString());
    return false;
  }
  const Decoded<templatedoc::LogoClass> decoded =
      templatedoc::LogoClass::decode(std::string_view(bytes.constData(), bytes.size()));
  if (!decoded || !decoded->document) return false;
  const templatedoc::Document& document = *decoded->document;

  const templatedoc::View* rootView =
      document.objects && document.objects->view ? &*document.objects->view : nullptr;
  if (rootView && rootView->color) background.layer().setBackgroundColor(documentColor(*rootView->color));
  if (!rootView || !rootView->subviews) return false;
  const templatedoc::Subviews& subviews = *rootView->subviews;
  TemplateResources resources;
  auto place = [this, &canvas](const std::shared_ptr<QuorStickerView>& sticker) {
    sticker->preventsPositionOutsideSuperview = false;
    canvas.addSubview(sticker);
    if (adopt) adopt(sticker);
  };

  if (subviews.imageView) {
    const auto& entries = *subviews.imageView;
    const std::size_t count = std::min<std::size_t>(entries.size(), kMaxElements);
    for (std::size_t i = 0; i < count; ++i) {
      const templatedoc::ImageView& entry = entries[i];
      const QRectF frame = designFrame(entry.rect);
      if (frame.height() == s) {
        background.setImage(resources.image(entry.image));
        continue;
      }
      place(makeImageSticker(scaled(clampedDesignFrame(frame, s), k), resources.image(entry.image)));
    }
  }

  if (subviews.label) {
    const auto& entries = *subviews.label;
    const std::size_t count = std::min<std::size_t>(entries.size(), kMaxElements);
    for (std::size_t i = 0; i < count; ++i) {
      const templatedoc::Label& entry = entries[i];
      const QRectF frame = scaled(clampedDesignFrame(designFrame(entry.rect), s), k);
      auto sticker = QuorStickerView::create(frame);
      // A text without colour, or a component without value, takes "0.0": black.
      const QColor textColor = entry.color ? documentColor(*entry.color) : QColor::fromRgbF(0, 0, 0, 1);

      auto label = std::make_shared<CustomLabel>();
      label->setFrame(frame);
      const auto& font = entry.fontDescription;
      label->setFont(resources.font(font ? font->name : std::nullopt,
                                    templateNumber(font ? font->pointSize : std::nullopt)));
      label->setTextColor(textColor);
      label->setTextAlignment(platform::canvas::TextAlignment::Center);
      label->setNumberOfLines(0);

      sticker->setContentView(label);
      label->setAdjustsFontSizeToFitWidth(true);
      // The text arrives only now: the font is fitted once, to the whole bounds, which is where the
      // fit to the inset rectangle would have been replaced anyway.
      if (entry.text) label->setText(QString::fromStdString(*entry.text));
      label->setFrame(sticker->bounds());

      place(sticker);
      sticker->hideEditingHandles();
    }
  }
  return true;
}

std::shared_ptr<QuorStickerView> TemplateLoader::makeImageSticker(const QRectF& frame,
                                                                  const platform::Image& image) {
  auto sticker = QuorStickerView::create(frame);
  auto imageView = std::make_shared<CustomImageView>(frame);
  imageView->setImage(image);
  imageView->setBackgroundColor(Qt::transparent);
  sticker->hideEditingHandles();
  sticker->setContentView(imageView);
  return sticker;
}
