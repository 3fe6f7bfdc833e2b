#include "platform/ui/View.h"

#include <QApplication>
#include <QChildEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <cmath>

#include "platform/ui/Palette.h"

namespace platform {

namespace {
bool offscreenClipping = false;
}  // namespace

// Paints what a plain paint event cannot: the shadow outside the bounds, the opacity of the view
// with its subviews, and the rounded clipping of subviews that do not clip themselves. Installed
// only while one is needed, because it renders the view offscreen on every repaint.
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

bool View::clipsRounded() const {
  return (layer_.masksToBounds() && layer_.cornerRadius() > 0) || layer_.mask();
}

bool View::holdsOtherWidgets() const {
  for (const QWidget* widget : findChildren<QWidget*>())
    if (!widget->isWindow() && !qobject_cast<const View*>(widget)) return true;
  return false;
}

void View::setOffscreenClippingForced(bool forced) {
  if (offscreenClipping == forced) return;
  offscreenClipping = forced;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* view = qobject_cast<View*>(widget)) {
      view->updateEffect();
      view->update();
    }
}

bool View::offscreenClippingForced() { return offscreenClipping; }

void View::updateEffect() {
  bool clipsOffscreen = false;
  if (offscreenClipping) {
    bool roundedChildren = false;
    if (layer_.masksToBounds() && layer_.cornerRadius() > 0) {
      for (QObject* child : children())
        if (child->isWidgetType()) {
          roundedChildren = true;
          break;
        }
    }
    clipsOffscreen = roundedChildren || layer_.mask();
  } else {
    clipsOffscreen = clipsRounded() && holdsOtherWidgets();
  }
  const bool needed = layer_.showsShadow() || layer_.opacity() < 1 || clipsOffscreen;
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
  // Whether a clipping view around holds widgets other than Views changes with its subviews. A
  // widget is known for what it is once polished (when it is first shown), not while it is still
  // being constructed, when it is announced as added; one that goes away is gone only after its
  // destruction has run, so that is looked at on the next turn.
  const bool removed = event->removed();
  const bool settled =
      removed ||
      (event->child()->isWidgetType() &&
       (event->polished() ||
        (event->added() && static_cast<QWidget*>(event->child())->testAttribute(Qt::WA_WState_Polished))));
  if (!settled) return;
  for (QWidget* widget = this; widget; widget = widget->parentWidget()) {
    if (auto* view = qobject_cast<View*>(widget); view && view->clipsRounded()) {
      if (removed)
        QMetaObject::invokeMethod(
            view, [view] { view->updateEffect(); }, Qt::QueuedConnection);
      else
        view->updateEffect();
    }
    if (widget->isWindow()) break;
  }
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

std::optional<QPainterPath> View::directClip() const {
  if (offscreenClipping) return std::nullopt;
  const QRectF bounds = rect();
  std::optional<QPainterPath> clip;
  auto cutBy = [&](const QPainterPath& region) {
    if (region.contains(bounds)) return;
    clip = clip ? clip->intersected(region) : region;
  };
  if (layer_.mask()) cutBy(layer_.visibleRegion(bounds));
  // Each clipping view around this one, where an offscreen effect does not already clip it all.
  QPoint offset(0, 0);
  for (const QWidget* widget = this; !widget->isWindow() && widget->parentWidget();) {
    offset += widget->pos();
    widget = widget->parentWidget();
    const auto* view = qobject_cast<const View*>(widget);
    if (view && view->clipsRounded() && !view->effect_)
      cutBy(view->layer_.visibleRegion(view->rect()).translated(-offset));
  }
  return clip;
}

void View::paintEvent(QPaintEvent*) {
  const QRectF bounds = rect();
  const bool background = layer_.backgroundColor() && layer_.backgroundColor()->alpha() > 0;
  const bool border = layer_.borderWidth() > 0 && layer_.borderColor().alpha() > 0;
  // A container that draws nothing of its own (most cells and content views) needs no painter.
  if (!background && !border && !drawsContent_) return;
  QPainter painter(this);
  if (const std::optional<QPainterPath> clip = directClip()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(*clip);
  }
  layer_.paintBackground(painter, bounds);
  if (drawsContent_) {
    painter.save();
    if (layer_.masksToBounds()) {
      painter.setRenderHint(QPainter::Antialiasing);
      if (layer_.cornerRadius() > 0)
        painter.setClipPath(layer_.outline(bounds), Qt::IntersectClip);
      else
        painter.setClipRect(bounds, Qt::IntersectClip);
    }
    paintContent(painter);
    painter.restore();
  }
  layer_.paintBorder(painter, bounds);
}

void View::paintContent(QPainter&) { drawsContent_ = false; }

}  // namespace platform
