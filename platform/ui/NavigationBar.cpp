#include "platform/ui/NavigationBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <functional>
#include <optional>

#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceFont.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

namespace {
const QColor kBarColor(249, 249, 249);
const QColor kHairlineColor(0, 0, 0, 77);

// The title font the app set, and how to make it until it is made.
struct TitleFont {
  std::function<QFont()> make;
  std::optional<QFont> made;
};
TitleFont& appearanceTitleFont() {
  static TitleFont font;
  return font;
}
}  // namespace

QFont NavigationBar::titleFont() {
  TitleFont& title = appearanceTitleFont();
  if (!title.made) {
    if (title.make) {
      title.made = title.make();
    } else {
      QFont font = Font::systemFont(17);
      font.setWeight(QFont::DemiBold);
      title.made = font;
    }
  }
  return *title.made;
}

void NavigationBar::setTitleFont(std::function<QFont()> font) {
  appearanceTitleFont() = {std::move(font), {}};
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
  setObjectName("NavigationBar");
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(0);
  left_ = new QHBoxLayout;
  left_->setSpacing(8);
  right_ = new QHBoxLayout;
  right_->setSpacing(8);
  row->addLayout(left_);
  row->addStretch(1);
  row->addLayout(right_);

  back_ = new QToolButton(this);
  back_->setObjectName("backButton");
  back_->setAutoRaise(true);
  back_->setCursor(Qt::PointingHandCursor);
  back_->setStyleSheet(QString("QToolButton { color: %1; border: none; font-size: 16px; }")
                           .arg(Appearance::tintColor().name()));
  back_->hide();
  connect(back_, &QToolButton::clicked, this, &NavigationBar::backRequested);

  title_ = new QLabel(this);
  title_->setObjectName("titleLabel");
  title_->setAlignment(Qt::AlignCenter);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  title_->setPalette(palette);

  // The hairline is a one-point high image view so that screens can find and hide it.
  QImage line(1, 1, QImage::Format_ARGB32_Premultiplied);
  line.fill(kHairlineColor);
  hairline_ = new ImageView(Image(line), this);
  hairline_->setObjectName("hairline");
  hairline_->setContentMode(ImageView::ContentMode::ScaleToFill);
  hairline_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // One point high from the start, so a screen looking for it before the first layout finds it.
  hairline_->setGeometry(0, kHeight - 1, width(), 1);
}

QSize NavigationBar::sizeHint() const { return QSize(320, kHeight); }

void NavigationBar::setItem(NavigationItem* item, const QString& backTitle) {
  if (item_) disconnect(item_, &NavigationItem::changed, this, nullptr);
  item_ = item;
  backTitle_ = backTitle;
  if (item_) connect(item_, &NavigationItem::changed, this, [this] { rebuild(); });
  rebuild();
}

void NavigationBar::rebuild() {
  for (const auto& widget : shown_) {
    if (!widget) continue;
    left_->removeWidget(widget);
    right_->removeWidget(widget);
    if (widget != back_) widget->hide();
  }
  shown_.clear();
  left_->removeWidget(back_);
  back_->hide();

  const QList<BarButtonItem*> leftItems = item_ ? item_->leftBarButtonItems() : QList<BarButtonItem*>{};
  const QList<BarButtonItem*> rightItems = item_ ? item_->rightBarButtonItems() : QList<BarButtonItem*>{};
  if (leftItems.isEmpty() && !backTitle_.isEmpty()) {
    back_->setText(QString::fromUtf8("\u2039 ") + backTitle_);
    left_->addWidget(back_);
    back_->show();
  }
  for (BarButtonItem* barItem : leftItems) {
    QWidget* widget = barItem->widget();
    left_->addWidget(widget);
    widget->show();
    shown_.append(widget);
  }
  // Right items are laid out from the edge inwards: the first item is the rightmost.
  for (auto it = rightItems.rbegin(); it != rightItems.rend(); ++it) {
    QWidget* widget = (*it)->widget();
    right_->addWidget(widget);
    widget->show();
    shown_.append(widget);
  }
  title_->setText(item_ ? item_->title() : QString());
  // A bar off screen is laid out when it is shown.
  if (!isVisible()) return;
  layoutTitle();
}

void NavigationBar::layoutTitle() {
  // The items first: the title fits between them.
  layout()->activate();
  if (!titleFontSet_) {
    title_->setFont(InterfaceFont::shown(titleFont()));
    titleFontSet_ = true;
  }
  // The title is centred on the bar, narrowed only as far as the items on either side need.
  int leftEdge = 8, rightEdge = width() - 8;
  for (int i = 0; i < left_->count(); ++i)
    if (QWidget* w = left_->itemAt(i)->widget()) leftEdge = std::max(leftEdge, w->geometry().right() + 8);
  for (int i = 0; i < right_->count(); ++i)
    if (QWidget* w = right_->itemAt(i)->widget()) rightEdge = std::min(rightEdge, w->geometry().left() - 8);
  const int half = std::max(0, std::min(width() / 2 - leftEdge, rightEdge - width() / 2));
  const QString text = item_ ? item_->title() : QString();
  title_->setText(title_->fontMetrics().elidedText(text, Qt::ElideRight, 2 * half));
  title_->setGeometry(width() / 2 - half, 0, 2 * half, height());
  hairline_->setGeometry(0, height() - 1, width(), 1);
  hairline_->raise();
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTitle();
}

void NavigationBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutTitle();
}

void NavigationBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBarColor);
}

}  // namespace platform
