/*
 * Provides the shared colour list, the way every panel presents the colour picker, a painted
 * colour wheel and a click helper. The palette is a constant vector built on first call. The wheel
 * is painted at a device pixel ratio, so callers work in points. addTapAction gives each widget
 * its own event filter, parented to that widget so it is deleted with it.
 */
#include "editor/panels/ColorPalette.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWidget>

#include "platform/ui/ColorPicker.h"

namespace {

// Turns 0–255 channels into an opaque colour, so (255, 0, 0) becomes red at full strength.
QColor bytes(int red, int green, int blue) {
  return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
}

// Turns a press and release inside a widget into one call, as a tap recogniser would.
class TapFilter : public QObject {
 public:
  TapFilter(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
      // Only a left press arms the tap, and returning true keeps that press from the widget. Other
      // presses pass through.
      pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      return pressed_;
    }
    // A release counts only after an armed press. A release outside the widget disarms without
    // running the action, but it is still consumed.
    if (event->type() == QEvent::MouseButtonRelease && pressed_) {
      pressed_ = false;
      if (widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) && action_)
        action_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> action_;
  bool pressed_ = false;
};

}  // namespace

const std::vector<QColor>& colorPalette() {
  // A function-local static: initialised once, and safely when first reached from any thread.
  static const std::vector<QColor> palette = {
      bytes(66, 193, 247),
      bytes(93, 17, 247),
      bytes(218, 64, 122),
      QColor::fromRgbF(0.96800035f, 0.61113554f, 0.0f, 1.0f),
      QColor::fromRgbF(0.0f, 0.2783139f, 0.97620136f, 1.0f),
      QColor::fromRgbF(0.42436153f, 0.8264481f, 0.23175594f, 1.0f),
      QColor::fromRgbF(0.28851998f, 0.8487677f, 0.9768949f, 1.0f),
      QColor::fromRgbF(0.47101456f, 0.15455091f, 0.9722993f, 1.0f),
      bytes(232, 122, 164),
      bytes(244, 168, 139),
      bytes(249, 217, 140),
      bytes(184, 226, 151),
      bytes(26, 71, 102),
      bytes(16, 0, 49),
      bytes(49, 2, 23),
      bytes(81, 19, 7),
      bytes(79, 52, 10),
      bytes(33, 55, 17),
      bytes(36, 101, 144),
      bytes(31, 3, 108),
      bytes(112, 3, 49),
      bytes(190, 40, 19),
      bytes(185, 122, 25),
      bytes(70, 124, 36),
  };
  return palette;
}

platform::ColorPicker* presentColorPicker(platform::ViewController* panel,
                                          platform::ColorPickerDelegate* delegate) {
  auto* picker = new platform::ColorPicker;
  // The picker always opens on black.
  picker->setSelectedColor(Qt::black);
  picker->setDelegate(delegate);
  panel->present(picker, true);
  return picker;
}

QImage colorWheelImage(int side, qreal scale) {
  // A side of 40 at scale 2 gives an 80×80 image; the device pixel ratio lets the painter draw in
  // 40-point coordinates.
  const int pixels = qRound(side * scale);
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(scale);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 1-point inset keeps the antialiased rim inside the image: side 40 gives a 38-wide circle
  // at (1, 1).
  const QRectF circle(1, 1, side - 2, side - 2);
  QConicalGradient hues(circle.center(), 90);
  // Seven stops start at 90 degrees. Because of step % 6, stop 1.0 repeats hue 0, which closes the
  // ring without a seam.
  for (int step = 0; step <= 6; ++step) hues.setColorAt(step / 6.0, QColor::fromHsvF(step % 6 / 6.0, 1, 1));
  painter.setPen(Qt::NoPen);
  painter.setBrush(hues);
  painter.drawEllipse(circle);
  // White fades from alpha 230 at the centre to clear at the rim, so colours pale towards the
  // middle of the wheel.
  QRadialGradient white(circle.center(), circle.width() / 2);
  white.setColorAt(0, QColor(255, 255, 255, 230));
  white.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setBrush(white);
  painter.drawEllipse(circle);
  return image;
}

void addTapAction(QWidget* widget, std::function<void()> action) {
  // The filter's parent is the widget, which owns it.
  widget->installEventFilter(new TapFilter(widget, std::move(action)));
}
