/*
 * Keeps per-state titles, attributed titles, title colours and images in maps and shows them
 * through a child label and a child image view. Every setter and every state change goes through
 * refresh(). It picks the current state's values, falling back to Normal, applies the pressed
 * dimming and calls layOutContent(), which places the image and then the title inside the bounds
 * by the two alignments. Layout waits while the button is hidden and runs on show. Mouse, key and
 * enter/leave events drive the highlighted state, touchUpInside() and the hover look.
 */
#include "platform/ui/Button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/HoverHighlight.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {
// Pixels between the image and the title, used only when both are shown.
constexpr int kImageTitleGap = 4;
}

Button::Button(ButtonType type, QWidget* parent)
    : View(parent), type_(type), titleLabel_(new Label(this)), imageView_(new ImageView(this)) {
  // System buttons use a 15-point font and custom ones a 17-point font.
  titleLabel_->useSystemFont(type == ButtonType::System ? 15 : 17);
  titleLabel_->setTextAlignment(Qt::AlignCenter);
  titleLabel_->hide();
  // The button places its title and image itself (layOutContent), so showing them must not size
  // them to their contents first, which would measure a title in whatever font it has by then.
  titleLabel_->setAttribute(Qt::WA_Resized);
  imageView_->setAttribute(Qt::WA_Resized);
  // A click on the image reaches the button itself.
  imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
  imageView_->hide();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // A change of the title label's font from outside moves the content too.
  connect(titleLabel_, &Label::textChanged, this, [this] { layOutContent(); });
  // Nothing is set yet, so this hides both the label and the image view.
  refresh();
}

// The state's own value, else the Normal value, else nothing. For example, with only a Normal
// title "OK", title(Disabled) also returns "OK".
template <typename T>
std::optional<T> Button::lookUp(const QMap<State, T>& values, State state) {
  auto it = values.find(state);
  if (it != values.end()) return *it;
  it = values.find(State::Normal);
  if (it != values.end()) return *it;
  return std::nullopt;
}

std::optional<QString> Button::title(State state) const { return lookUp(titles_, state); }

void Button::setTitle(std::optional<QString> title, State state) {
  // Passing nullopt removes the state's entry, so the state falls back to the Normal value again.
  if (title)
    titles_[state] = *title;
  else
    titles_.remove(state);
  refresh();
}

std::optional<AttributedString> Button::attributedTitle(State state) const {
  return lookUp(attributedTitles_, state);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, State state) {
  if (title)
    attributedTitles_[state] = *title;
  else
    attributedTitles_.remove(state);
  refresh();
}

QColor Button::titleColor(State state) const {
  if (auto color = lookUp(titleColors_, state)) return *color;
  // A colour set for the state or for Normal wins over these defaults, so a system button given a
  // Normal colour keeps it when disabled.
  if (type_ == ButtonType::System) {
    QColor tint = tintColor();
    if (state == State::Disabled) tint = Palette::inactive();
    return tint;
  }
  return Qt::white;
}

void Button::setTitleColor(std::optional<QColor> color, State state) {
  if (color)
    titleColors_[state] = *color;
  else
    titleColors_.remove(state);
  refresh();
}

Image Button::image(State state) const { return lookUp(images_, state).value_or(Image()); }

void Button::setImage(const Image& image, State state) {
  // A null image removes the entry instead of storing it, so the state falls back to the Normal
  // image.
  if (image.isNull())
    images_.remove(state);
  else
    images_[state] = image;
  refresh();
}

void Button::setSelected(bool selected) {
  // An unchanged value skips the refresh and relayout.
  if (selected_ == selected) return;
  selected_ = selected;
  refresh();
}

// Disabled outranks Highlighted, which outranks Selected, so pressing a selected button shows its
// Highlighted values, or else its Normal ones.
Button::State Button::currentState() const {
  if (!isEnabled()) return State::Disabled;
  if (highlighted_) return State::Highlighted;
  if (selected_) return State::Selected;
  return State::Normal;
}

void Button::setContentHorizontalAlignment(ContentAlignment alignment) {
  horizontal_ = alignment;
  layOutContent();
}

void Button::setContentVerticalAlignment(ContentAlignment alignment) {
  vertical_ = alignment;
  layOutContent();
}

void Button::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  refresh();
}

void Button::refresh() {
  const State state = currentState();
  // setText would emit textChanged and run the connected layOutContent() partway through; blocking
  // it leaves a single layout at the end.
  const QSignalBlocker block(titleLabel_);
  // An attributed title found by fallback beats a plain one. With an attributed Normal title and a
  // plain Highlighted title, the pressed button still shows the attributed one.
  if (auto attributed = attributedTitle(state))
    titleLabel_->setAttributedText(attributed);
  else
    titleLabel_->setText(title(state));
  QColor color = titleColor(state);
  // A system button pressed at full opacity draws its title at alpha 0.3.
  if (type_ == ButtonType::System && highlighted_) color.setAlphaF(color.alphaF() * 0.3f);
  titleLabel_->setTextColor(color);
  titleLabel_->setVisible(!titleLabel_->text().value_or(QString()).isEmpty());
  imageView_->setImage(image(state));
  imageView_->setVisible(!imageView_->image().isNull());
  imageView_->setAlpha(type_ == ButtonType::System && highlighted_ ? 0.3f : 1.0f);
  // A pressed custom button dims only its image, to 0.7, and only when it has one.
  if (type_ == ButtonType::Custom && highlighted_ && !imageView_->image().isNull())
    imageView_->setAlpha(0.7f);
  layOutContent();
  // sizeHint() depends on the title and image just set.
  updateGeometry();
}

void Button::layOutContent() {
  // A hidden button places its content when it is shown: until then its size and its title's font
  // may still change, and measuring a title in a font not used yet loads that font.
  if (!isVisible()) {
    contentStale_ = true;
    return;
  }
  contentStale_ = false;
  const QRect box = rect();
  const bool hasImage = !imageView_->image().isNull();
  const bool hasTitle = titleLabel_->isVisibleTo(this);
  // Start from natural sizes; a missing part counts as zero size and adds no gap.
  QSizeF imageSize = hasImage ? imageView_->image().size() : QSizeF();
  QSizeF titleSize = hasTitle ? titleLabel_->sizeThatFits(0) : QSizeF();
  const bool fillH = horizontal_ == ContentAlignment::Fill;
  const bool fillV = vertical_ == ContentAlignment::Fill;
  const double gap = hasImage && hasTitle ? kImageTitleGap : 0;
  // Filling hands the image all the room the title leaves; the title keeps its natural size.
  if (hasImage && fillH) imageSize.setWidth(std::max(0.0, box.width() - titleSize.width() - gap));
  if (hasImage && fillV) imageSize.setHeight(box.height());
  // The title is cut to the room left beside the image. For a box 60 wide with an image 20 wide,
  // the title gets at most 36.
  titleSize.setWidth(std::min(titleSize.width(), std::max(0.0, box.width() - imageSize.width() - gap)));
  const double total = imageSize.width() + gap + titleSize.width();
  double x = box.left();
  // Centred example: box 100 wide, image 20, gap 4, title 50 gives a total of 74, so x = 13. The
  // image sits at 13 and the title at 37.
  if (horizontal_ == ContentAlignment::Center) x += (box.width() - total) / 2;
  if (horizontal_ == ContentAlignment::Trailing) x += box.width() - total;
  auto yFor = [&](double h) {
    if (vertical_ == ContentAlignment::Leading || fillV) return double(box.top());
    // QRect::bottom() is top + height - 1, hence the +1 to reach the box's lower edge.
    if (vertical_ == ContentAlignment::Trailing) return box.bottom() + 1 - h;
    return box.top() + (box.height() - h) / 2;
  };
  if (hasImage)
    imageView_->setGeometry(QRectF(QPointF(x, yFor(imageSize.height())), imageSize).toAlignedRect());
  x += imageSize.width() + gap;
  if (hasTitle) {
    // A vertical fill stretches the title label to the full box height.
    const double h = fillV ? box.height() : titleSize.height();
    titleLabel_->setGeometry(QRectF(QPointF(x, yFor(h)), QSizeF(titleSize.width(), h)).toRect());
  }
}

// Measures from the label's text, not its visibility, so it is right even before refresh has shown
// the label. For example, an image of 20×20 and a title of 50×18 give 74×20, which grows to the
// 30×30 minimum as 74×30.
QSize Button::sizeHint() const {
  const QSizeF imageSize = imageView_->image().isNull() ? QSizeF() : imageView_->image().size();
  const QSizeF titleSize =
      titleLabel_->text().value_or(QString()).isEmpty() ? QSizeF() : titleLabel_->sizeThatFits(0);
  const double gap = !imageSize.isEmpty() && !titleSize.isEmpty() ? kImageTitleGap : 0;
  const QSizeF content(imageSize.width() + gap + titleSize.width(),
                       std::max(imageSize.height(), titleSize.height()));
  return content.toSize().expandedTo(QSize(30, 30));
}

void Button::sendTouchUpInside() { emit touchUpInside(); }

void Button::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return View::mousePressEvent(event);
  setHighlighted(true);
}

void Button::mouseMoveEvent(QMouseEvent* event) {
  // While the left button is held, the pressed look follows the pointer: it clears when dragged
  // outside and returns when moved back in.
  if (event->buttons() & Qt::LeftButton) setHighlighted(rect().contains(event->position().toPoint()));
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return View::mouseReleaseEvent(event);
  const bool inside = rect().contains(event->position().toPoint());
  setHighlighted(false);
  // A release outside the bounds only clears the pressed look.
  if (inside && isEnabled()) emit touchUpInside();
}

void Button::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Any modifier other than the keypad flag lets the base class take the key; keypad Enter
      // carries that flag and still activates the button.
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      event->accept();
      // The key is accepted even when disabled or auto-repeating, so it does not travel further,
      // but it activates the button at most once per press.
      if (isEnabled() && !event->isAutoRepeat()) emit touchUpInside();
      return;
    default:
      break;
  }
  View::keyPressEvent(event);
}

bool Button::event(QEvent* event) {
  // Entering a disabled button shows no hover look.
  if (event->type() == QEvent::Enter) HoverHighlight::setHovered(this, isEnabled());
  if (event->type() == QEvent::Leave) HoverHighlight::setHovered(this, false);
  return View::event(event);
}

void Button::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  layOutContent();
}

void Button::showEvent(QShowEvent* event) {
  View::showEvent(event);
  // Catches up on a layout skipped while the button was hidden.
  if (contentStale_) layOutContent();
}

void Button::changeEvent(QEvent* event) {
  View::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    refresh();
    // A disabled button is not clickable and does not look it.
    if (isEnabled()) {
      setCursor(Qt::PointingHandCursor);
    } else {
      unsetCursor();
      HoverHighlight::setHovered(this, false);
    }
  }
}

void Button::tintColorDidChange() {
  // Only system buttons take their default colour from the tint.
  if (type_ == ButtonType::System) refresh();
}

}  // namespace platform
