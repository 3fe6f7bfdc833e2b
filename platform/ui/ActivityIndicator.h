/*
 * A View that spins while its timer runs. The style sets only the size hint, 20 or 37 pixels
 * square; color_ tints every spoke; and step_ selects the leading spoke that paintContent() draws.
 */
#pragma once

#include <QTimer>

#include "platform/ui/Palette.h"
#include "platform/ui/View.h"

namespace platform {

// A spinning activity indicator of twelve spokes, hidden while stopped.
class ActivityIndicator : public View {
  Q_OBJECT
 public:
  enum class Style { Medium, Large };

  explicit ActivityIndicator(Style style = Style::Medium, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_.isActive(); }

  QSize sizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;

 private:
  Style style_;
  QColor color_ = Palette::activityIndicator();
  QTimer timer_;
  int step_ = 0;
};

}  // namespace platform
