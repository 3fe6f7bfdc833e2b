#include "platform/ui/View.h"

#include <QChildEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <cmath>

#include "platform/ui/Palette.h"

namespace platform {

// Paints what a plain paint event cannot: the shadow outside the bounds, the opacity of the view
// with its subviews, and the rounded clipping of subviews. Installed only while one is needed,
// because it renders the view offscreen on every repaint.
class LayerEffect : public QGraphicsEffect {
 public:
  explicit LayerEffect(View* view) : QGraphicsEffect(view), view_(view) {}

  QRectF boundingRectFor(const QRectF& rect) const override {
    const LayerStyle& layer = view_->layer();
    if (!layer.showsShadow()) return rect;
    const double spread = std::ceil(layer.shadowRadius() * 1.5) + 1;
    const QSizeF o = layer.shadowOffset();
    return rect.united(rect.translated(o.width(), o.height()).adjusted(-spread, -spread, spread, spread));
  }

 protected:
  void draw(QPainter* painter) override {
    const LayerStyle& layer = view_->layer();
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    QImage content = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRectF bounds = view_->rect();
    if (layer.clipsContent()) {
      QPainter clip(&content);
      clip.setRenderHint(QPainter::Antialiasing);
      clip.translate(-offset);
      QPainterPath outside;
      outside.addRect(QRectF(offset, content.deviceIndependentSize()));
      clip.setCompositionMode(QPainter::CompositionMode_Clear);
      clip.fillPath(outside.subtracted(layer.visibleRegion(bounds)), Qt::transparent);
    }
    painter->save();
    painter->setOpacity(painter->opacity() * layer.opacity());
    if (layer.showsShadow()) {
      const double spread = std::ceil(layer.shadowRadius() * 1.5) + 1;
      const qreal dpr = content.devicePixelRatio();
      const int pad = int(std::ceil(spread * dpr));
      QImage shadow(content.width() + 2 * pad, content.height() + 2 * pad,
                    QImage::Format_ARGB32_Premultiplied);
      shadow.setDevicePixelRatio(dpr);
      shadow.fill(Qt::transparent);
      {
        QPainter sp(&shadow);
        sp.drawImage(QPointF(pad / dpr, pad / dpr), content);
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(QRectF(QPointF(0, 0), shadow.deviceIndependentSize()), *layer.shadowColor());
      }
      blurImage(shadow, layer.shadowRadius());
      const QSizeF o = layer.shadowOffset();
      painter->save();
      painter->setOpacity(painter->opacity() * layer.shadowOpacity());
      painter->drawImage(QPointF(offset) + QPointF(o.width() - pad / dpr, o.height() - pad / dpr), shadow);
      painter->restore();
    }
    painter->drawImage(offset, content);
    painter->restore();
  }

 private:
  View* view_;
};

View::View(QWidget* parent) : QWidget(parent), layer_([this] { layerChanged(); }) {}

View::~View() {
  // The effect reads this view's layer whenever the widget repaints or changes geometry, and
  // QWidget's own destructor does both after the layer is gone: the effect goes first.
  if (effect_ && graphicsEffect() == effect_) setGraphicsEffect(nullptr);
  delete effect_;
}

void View::layerChanged() {
  updateEffect();
  update();
}

void View::updateEffect() {
  bool roundedChildren = false;
  if (layer_.masksToBounds() && layer_.cornerRadius() > 0) {
    for (QObject* child : children())
      if (child->isWidgetType()) {
        roundedChildren = true;
        break;
      }
  }
  const bool needed = layer_.showsShadow() || layer_.opacity() < 1 || roundedChildren || layer_.mask();
  // Another effect (a cross-dissolve of a presentation) takes precedence while it is set.
  if (graphicsEffect() && graphicsEffect() != effect_) return;
  if (needed && !effect_) {
    effect_ = new LayerEffect(this);
    setGraphicsEffect(effect_);
  } else if (!needed && effect_) {
    setGraphicsEffect(nullptr);  // deletes the effect
  } else if (effect_) {
    effect_->update();
  }
}

void View::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // Only subviews matter; the layer effect itself is a child object and must not trigger a new one.
  if ((event->added() || event->removed()) && event->child()->isWidgetType() && layer_.masksToBounds() &&
      layer_.cornerRadius() > 0)
    updateEffect();
}

void View::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (effect_) effect_->update();
}

QColor View::tintColor() const {
  for (const QWidget* w = this; w; w = w->parentWidget()) {
    if (auto* v = qobject_cast<const View*>(w); v && v->tintColor_) return *v->tintColor_;
  }
  return Palette::tint();
}

void View::setTintColor(std::optional<QColor> color) {
  tintColor_ = color;
  propagateTintChange();
}

void View::propagateTintChange() {
  tintColorDidChange();
  update();
  for (View* child : findChildren<View*>()) {
    child->tintColorDidChange();
    child->update();
  }
}

QSize View::sizeHint() const { return QWidget::sizeHint(); }

void View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF bounds = rect();
  layer_.paintBackground(painter, bounds);
  painter.save();
  if (layer_.masksToBounds()) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (layer_.cornerRadius() > 0)
      painter.setClipPath(layer_.outline(bounds));
    else
      painter.setClipRect(bounds);
  }
  paintContent(painter);
  painter.restore();
  layer_.paintBorder(painter, bounds);
}

void View::paintContent(QPainter&) {}

}  // namespace platform
