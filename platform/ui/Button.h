#pragma once

#include <QMap>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

// A push button with per-state titles, attributed titles, title colours and images. A custom
// button shows exactly what it is given; a system button draws its title and template images in
// its tint colour and dims while pressed. Activation emits touchUpInside(): a click, or Return or
// Space while it has the keyboard focus (the Tab key stops on it). While enabled it shows the
// pointing hand and, under the pointer, the hover look.
class Button : public View {
  Q_OBJECT
 public:
  enum class ButtonType { Custom, System };
  enum class State { Normal, Highlighted, Disabled, Selected };
  enum class ContentAlignment { Center, Leading, Trailing, Fill };

  explicit Button(ButtonType type = ButtonType::Custom, QWidget* parent = nullptr);
  explicit Button(QWidget* parent) : Button(ButtonType::Custom, parent) {}

  ButtonType buttonType() const { return type_; }
  Label* titleLabel() const { return titleLabel_; }
  ImageView* imageView() const { return imageView_; }

  // Per-state values; a state without its own value shows the normal state's.
  std::optional<QString> title(State state) const;
  void setTitle(std::optional<QString> title, State state = State::Normal);
  std::optional<AttributedString> attributedTitle(State state) const;
  void setAttributedTitle(std::optional<AttributedString> title, State state = State::Normal);
  QColor titleColor(State state) const;
  void setTitleColor(std::optional<QColor> color, State state = State::Normal);
  Image image(State state) const;
  void setImage(const Image& image, State state = State::Normal);
  std::optional<QString> currentTitle() const { return title(currentState()); }

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  State currentState() const;

  ContentAlignment contentHorizontalAlignment() const { return horizontal_; }
  void setContentHorizontalAlignment(ContentAlignment alignment);
  ContentAlignment contentVerticalAlignment() const { return vertical_; }
  void setContentVerticalAlignment(ContentAlignment alignment);
  // Space between the content and the edges.

  // Emits touchUpInside() as a release inside the button would.
  void sendTouchUpInside();

  QSize sizeHint() const override;

 signals:
  void touchUpInside();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void tintColorDidChange() override;

 private:
  template <typename T>
  static std::optional<T> lookUp(const QMap<State, T>& values, State state);
  void refresh();
  void layOutContent();
  void setHighlighted(bool highlighted);

  ButtonType type_;
  Label* titleLabel_;
  ImageView* imageView_;
  QMap<State, QString> titles_;
  QMap<State, AttributedString> attributedTitles_;
  QMap<State, QColor> titleColors_;
  QMap<State, Image> images_;
  bool selected_ = false;
  bool highlighted_ = false;
  bool contentStale_ = false;
  ContentAlignment horizontal_ = ContentAlignment::Center;
  ContentAlignment vertical_ = ContentAlignment::Center;
};

}  // namespace platform
