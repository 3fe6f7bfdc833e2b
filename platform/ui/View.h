#pragma once

#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>

#include "platform/ui/LayerStyle.h"

namespace platform {

// The base of every platform widget: a QWidget with a layer style painted for real (background,
// rounded corners, border, clipping to bounds, shadow and opacity). Subclasses paint their own
// content in paintContent(), between the background and the border.
class View : public QWidget {
  Q_OBJECT
 public:
  explicit View(QWidget* parent = nullptr);
  ~View() override;

  LayerStyle& layer() { return layer_; }
  const LayerStyle& layer() const { return layer_; }

  // Shorthands for the layer's background colour and opacity (the view's alpha).
  std::optional<QColor> backgroundColor() const { return layer_.backgroundColor(); }
  void setBackgroundColor(std::optional<QColor> color) { layer_.setBackgroundColor(color); }
  float alpha() const { return layer_.opacity(); }
  void setAlpha(float alpha) { layer_.setOpacity(alpha); }

  // The tint colour used by template images and system buttons; inherited from the nearest View
  // ancestor that has one set, else Palette::tint().
  QColor tintColor() const;
  void setTintColor(std::optional<QColor> color);

  QSize sizeHint() const override;

  // Rounded and masked views clip what they hold by having every View inside clip its own painting
  // to them. Subtrees that hold other widgets, which would not clip themselves, are rendered
  // offscreen and clipped as a whole instead. Forcing that offscreen path for every clipping view
  // lets the two be compared.
  static void setOffscreenClippingForced(bool forced);
  static bool offscreenClippingForced();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Paints the view's own content; the painter is clipped to the rounded bounds when the layer
  // masks to bounds. This base draws nothing, and a view that does not override it is not asked
  // again; an override does not call it.
  virtual void paintContent(QPainter& painter);
  // Called when the tint colour of this view or of an ancestor changes.
  virtual void tintColorDidChange() {}

 private:
  void layerChanged();
  void updateEffect();
  void propagateTintChange();
  // True when the layer cuts off part of what the view holds: rounded clipping to the bounds, or a
  // mask.
  bool clipsRounded() const;
  // True when a widget that is not a View lies inside this view.
  bool holdsOtherWidgets() const;
  // The outline that clipping views around this one (and its own mask) leave showing of it, in
  // its coordinates; none when they cut nothing off.
  std::optional<QPainterPath> directClip() const;

  LayerStyle layer_;
  std::optional<QColor> tintColor_;
  // False once the base paintContent(), which draws nothing, has run.
  bool drawsContent_ = true;
  // Weak: setting another graphics effect on the view deletes this one.
  QPointer<QGraphicsEffect> effect_;
};

}  // namespace platform
