/*
 * Builds and lays out the card shared by the design popups. loadView creates the dimming backdrop
 * as the root view, with the card, its title and its thumbnail box inside it. Subclasses create
 * their buttons with makeButton and place them with addButtonRow, after which viewDidLoad rounds
 * the corners, starts the thumbnail load and lays the card out. The backdrop lays the card out
 * again whenever it is resized. Each action goes through finishAction or cancelBtnPressed, which
 * share the acted_ flag, so only the first action taken has any effect.
 */
#include "catalogue/TemplateActionPopup.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <algorithm>

#include "catalogue/TemplateOpening.h"
#include "common/AppFonts.h"
#include "common/AssetBaseURL.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Palette.h"
#include "platform/ui/View.h"

namespace {

const QColor kAccent = platform::Palette::catalogueAccent();
const QColor kTitleColor(28, 28, 30);
const QColor kThumbnailBackground(245, 246, 248);
const QColor kCancelBackground(238, 239, 242);

constexpr int kPadding = 20;
constexpr int kSpacing = 16;
constexpr int kButtonSpacing = 10;
constexpr int kMinimumThumbnailHeight = 48;

// The same value sets each button's height in layoutCard and each row's height, so a button row is
// as tall as the button.
int buttonHeight() { return platform::DeviceIdiom::isPad() ? 50 : 46; }

// Dims the screen beneath and takes every click, so only the card can be used; it keeps the card
// laid out as the window changes size.
class PopupBackdrop : public QWidget {
 public:
  explicit PopupBackdrop(TemplateActionPopup* popup) : popup_(popup) {
    setFocusPolicy(Qt::StrongFocus);
    // Mouse events that reach the backdrop are not passed on to the presenting screen beneath it.
    setAttribute(Qt::WA_NoMousePropagation);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), platform::Palette::popupDim()); }
  void resizeEvent(QResizeEvent*) override {
    // The popup is held through a QPointer, so a resize that comes after the popup is destroyed
    // does nothing.
    if (popup_) popup_->layoutCard();
  }
  // Accepting the press means a click on the dim area neither dismisses the popup nor reaches
  // anything below it.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  QPointer<TemplateActionPopup> popup_;
};

}  // namespace

TemplateActionPopup::TemplateActionPopup(const QString& title, double thumbnailAspect, QObject* parent)
    : platform::ViewController(parent), titleText_(title), thumbnailAspect_(thumbnailAspect) {}

void TemplateActionPopup::loadView() {
  auto* backdrop = new PopupBackdrop(this);
  setView(backdrop);

  mainView = new platform::View(backdrop);
  mainView->setObjectName(QStringLiteral("mainView"));
  mainView->setBackgroundColor(Qt::white);

  titleLbl = new platform::Label(titleText_, mainView);
  titleLbl->setObjectName(QStringLiteral("titleLbl"));
  titleLbl->setFont(screenTitleFont(platform::DeviceIdiom::isPad() ? 21 : 19));
  titleLbl->setTextColor(kTitleColor);
  titleLbl->setTextAlignment(Qt::AlignCenter);
  titleLbl->setNumberOfLines(0);

  // The thumbnail sits in a tinted, rounded box, and layoutCard insets the image 8 px inside that
  // box, so the tint shows as a frame around images of any shape.
  thumbnailBox_ = new platform::View(mainView);
  thumbnailBox_->setBackgroundColor(kThumbnailBackground);
  thumbnailBox_->layer().setCornerRadius(8);
  thumbnailImage = new platform::ImageView(thumbnailBox_);
  thumbnailImage->setObjectName(QStringLiteral("thumbnailImage"));
  thumbnailImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
}

void TemplateActionPopup::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  // Null entries from roundedButtons are skipped, so a subclass may list buttons it did not
  // create.
  for (platform::Button* button : roundedButtons())
    if (button) button->layer().setCornerRadius(5);
  mainView->layer().setCornerRadius(5);
  // The thumbnail is loaded only here, so the presenter must set imageUrl before the view loads; a
  // later change to it is not shown.
  loadThumbnail();
  layoutCard();
}

void TemplateActionPopup::loadThumbnail() {
  const std::optional<QUrl> url = assetURL(imageUrl);
  platform::ImageLoader& loader = platform::ImageLoader::shared();
  if (!url) {
    // With no usable URL, any load still pending for this image view is cancelled, so it cannot
    // fill the image in later, and the image is cleared.
    loader.cancel(thumbnailImage);
    thumbnailImage->setImage(platform::Image());
    return;
  }
  // The callback may run after the popup is gone; the QPointer turns it into a no-op then. A
  // failed load leaves an empty image instead of a stale one.
  const QPointer<platform::ImageView> imageView = thumbnailImage;
  loader.setImage(
      thumbnailImage, *url, true,
      [imageView](const platform::Image& image, const std::optional<platform::Error>& error, const QUrl&) {
        if (imageView) imageView->setImage(error ? platform::Image() : image);
      });
}

platform::Button* TemplateActionPopup::makeButton(const QString& title, ButtonStyle style) {
  // Forces the view to load so that mainView exists to parent the button.
  view();
  auto* button = new platform::Button(platform::Button::ButtonType::Custom, mainView);
  button->setTitle(title);
  QFont font = button->titleLabel()->font();
  font.setPixelSize(platform::DeviceIdiom::isPad() ? 17 : 16);
  font.setWeight(QFont::DemiBold);
  button->titleLabel()->setFont(font);
  button->setCursor(Qt::PointingHandCursor);
  switch (style) {
    case ButtonStyle::Filled:
      button->setBackgroundColor(kAccent);
      button->setTitleColor(Qt::white);
      break;
    case ButtonStyle::Outlined:
      button->setBackgroundColor(Qt::white);
      button->setTitleColor(kAccent);
      button->layer().setBorderWidth(1.5);
      button->layer().setBorderColor(kAccent);
      break;
    case ButtonStyle::Plain:
      button->setBackgroundColor(kCancelBackground);
      button->setTitleColor(kTitleColor);
      button->layer().setCornerRadius(5);
      break;
  }
  return button;
}

void TemplateActionPopup::addButtonRow(const QList<platform::Button*>& buttons) {
  QList<QPointer<platform::Button>> row;
  // Buttons are kept as QPointers, so layoutCard skips any button that has since been deleted.
  for (platform::Button* button : buttons) row.append(button);
  buttonRows_.append(row);
}

void TemplateActionPopup::addCancelRow() {
  cancelbtn = makeButton(tr("Cancel"), ButtonStyle::Plain, &TemplateActionPopup::cancelBtnPressed);
  addButtonRow({cancelbtn});
}

void TemplateActionPopup::layoutCard() {
  QWidget* root = viewIfLoaded();
  if (!root || !mainView) return;
  const bool pad = platform::DeviceIdiom::isPad();
  const int margin = pad ? 32 : 16;
  // The card width is clamped to at most 350 (460 on a tablet) and at least 200. On a phone window
  // 390 wide: min(350, 390 − 32) = 350, leaving an inner width of 310.
  const int cardWidth = std::max(200, std::min(pad ? 460 : 350, root->width() - 2 * margin));
  const int inner = cardWidth - 2 * kPadding;

  const int titleHeight = int(std::ceil(titleLbl->sizeThatFits(inner).height()));
  const int rows = int(buttonRows_.size());
  // For example, 2 rows give 2·46 + 1·10 = 102.
  const int buttonsHeight = rows * buttonHeight() + std::max(0, rows - 1) * kButtonSpacing;
  const int fixedHeight = kPadding + titleHeight + kSpacing + kSpacing + buttonsHeight + kPadding;
  // The thumbnail gives way first when the window is short.
  const int idealThumbnail = int(inner / thumbnailAspect_);
  const int roomForThumbnail = root->height() - 2 * margin - fixedHeight;
  // Phone, inner 310, aspect 1, title 24, 2 rows: fixedHeight = 20+24+16+16+102+20 = 198. In a
  // 700-high window, room = 700−32−198 = 470, so the thumbnail is 310 high. At 400 high it shrinks
  // to 170. At 250 high the room is 20, which is raised to 48, and the card (246) then overflows
  // the margins.
  const int thumbnailHeight = std::min(idealThumbnail, std::max(kMinimumThumbnailHeight, roomForThumbnail));
  const int cardHeight = fixedHeight + thumbnailHeight;

  // The card is centred, but its top never goes above the margin, so in a short window it runs
  // past the bottom instead.
  mainView->setGeometry((root->width() - cardWidth) / 2, std::max(margin, (root->height() - cardHeight) / 2),
                        cardWidth, cardHeight);
  int y = kPadding;
  titleLbl->setGeometry(kPadding, y, inner, titleHeight);
  y += titleHeight + kSpacing;
  thumbnailBox_->setGeometry(kPadding, y, inner, thumbnailHeight);
  thumbnailImage->setGeometry(QRect(QPoint(0, 0), thumbnailBox_->size()).adjusted(8, 8, -8, -8));
  y += thumbnailHeight + kSpacing;
  for (const auto& row : buttonRows_) {
    const int count = int(row.size());
    // The row's buttons share the inner width equally. For 2 buttons in 310: (310 − 10) / 2 = 150
    // each, at x = 20 and x = 180.
    const int width = (inner - (count - 1) * kButtonSpacing) / std::max(1, count);
    for (int i = 0; i < count; ++i)
      if (row[i]) row[i]->setGeometry(kPadding + i * (width + kButtonSpacing), y, width, buttonHeight());
    y += buttonHeight() + kButtonSpacing;
  }
}

void TemplateActionPopup::finishAction(const QString& eventSuffix,
                                       const std::function<void()>& callDelegate) {
  // The buttons stay under the pointer while the card fades out; a second click does nothing.
  if (acted_) return;
  acted_ = true;
  dismiss(true);
  // The event is logged before the delegate runs, so it is recorded even if the delegate presents
  // something else or tears this popup down.
  platform::Analytics::logEvent(TemplateOpening::eventName(parentCatName, catName, eventSuffix));
  callDelegate();
}

void TemplateActionPopup::cancelBtnPressed() {
  if (acted_) return;
  acted_ = true;
  dismiss(true);
}
