/*
 * Paints a twelve-spoke spinner that moves one spoke on each timer tick. Each spoke fades with the
 * number of steps since it led. Starting shows and raises the view and runs the timer; stopping
 * halts the timer and hides the view.
 */
#include "platform/ui/ActivityIndicator.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int kSpokes = 12;
}

ActivityIndicator::ActivityIndicator(Style style, QWidget* parent) : View(parent), style_(style) {
  // Clicks pass through to whatever lies beneath the spinner.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
  hide();
  // 1000 / 12 = 83 ms per step, so one turn takes about 996 ms.
  timer_.setInterval(1000 / kSpokes);
  connect(&timer_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % kSpokes;
    update();
  });
}

void ActivityIndicator::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ActivityIndicator::startAnimating() {
  show();
  raise();
  timer_.start();
}

void ActivityIndicator::stopAnimating() {
  timer_.stop();
  hide();
}

QSize ActivityIndicator::sizeHint() const { return style_ == Style::Large ? QSize(37, 37) : QSize(20, 20); }

void ActivityIndicator::paintContent(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  const double outer = side / 2;
  const double inner = outer * 0.45;
  const double thickness = std::max(2.0, side * 0.09);
  painter.translate(width() / 2.0, height() / 2.0);
  for (int i = 0; i < kSpokes; ++i) {
    // The newest spoke is darkest; the trail fades behind it.
    const int age = (step_ - i + kSpokes) % kSpokes;
    QColor c = color_;
    c.setAlphaF(c.alphaF() * (1.0 - 0.75 * age / (kSpokes - 1)));
    painter.save();
    painter.rotate(360.0 * i / kSpokes);
    painter.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + thickness / 2));
    painter.restore();
  }
}

}  // namespace platform
