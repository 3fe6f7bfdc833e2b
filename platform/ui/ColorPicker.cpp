/*
 * Shows a QColorDialog, stripped of its own buttons and window, inside a rounded card on a dimmed
 * backdrop, with Cancel and Done in a header above it. The dialog is built only in loadView(), so
 * pick() and close() ask for the view first and work before the picker is shown. The dialog's
 * signals drive three paths: a live change goes to colorChanged(), Done's accept to colorPicked(),
 * and Cancel's reject to finishByUser(). settingColor_ silences changes made in code, and
 * finished_ lets the finish happen only once, so later dialog signals are ignored.
 */
#include "platform/ui/ColorPicker.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/Palette.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// Dims the screen beneath the card and keeps the card inside the window: centred at the
// dialog's natural size, or filling the window less a margin when the window is smaller (the
// dialog then scrolls beneath the always visible Cancel and Done).
class ColorPickerBackdrop : public QWidget {
 public:
  QWidget* card = nullptr;
  QSize natural;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::pickerDim()); }
  // Example: a 400 by 300 window and a natural size of 500 by 400 give a card of 384 by 284 at (8,
  // 8); a larger window keeps the natural size and centres it.
  void resizeEvent(QResizeEvent*) override {
    if (!card) return;
    const int margin = 8;
    const QSize size = natural.boundedTo(this->size() - QSize(2 * margin, 2 * margin));
    card->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
  }
};

}  // namespace

ColorPicker::ColorPicker(QObject* parent) : ViewController(parent) {
  setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  setModalTransitionStyle(ModalTransitionStyle::CoverVertical);
}

// Removed here as well as in viewDidDisappear(), for a picker destroyed without disappearing
// first.
ColorPicker::~ColorPicker() { OnScreenList<ColorPicker>::remove(this); }

ColorPicker* ColorPicker::presentedPicker() { return OnScreenList<ColorPicker>::last(); }

QColorDialog* ColorPicker::colorDialog() const { return dialog_.data(); }

ColorPickerDelegate* ColorPicker::delegate() const { return delegate_.get(); }

void ColorPicker::setDelegate(ColorPickerDelegate* delegate) { delegate_.set(delegate); }

void ColorPicker::setSelectedColor(const QColor& color) {
  selectedColor_ = color;
  if (!dialog_) return;
  // Raised around the call so colorChanged() ignores the change it causes and the delegate hears
  // nothing of it.
  settingColor_ = true;
  dialog_->setCurrentColor(color);
  settingColor_ = false;
}

void ColorPicker::loadView() {
  auto* root = new ColorPickerBackdrop;
  root->setObjectName("ColorPicker");
  auto* card = new View(root);
  card->setObjectName("ColorPickerCard");
  card->setBackgroundColor(Palette::cardBackground());
  card->layer().setCornerRadius(14);
  card->layer().setMasksToBounds(true);

  auto* cancelButton = new QPushButton(tr("Cancel"), card);
  cancelButton->setObjectName("ColorPickerCancel");
  auto* doneButton = new QPushButton(tr("Done"), card);
  doneButton->setObjectName("ColorPickerDone");
  for (QPushButton* button : {cancelButton, doneButton}) {
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 4px 8px; color: %1; }")
                              .arg(Palette::dialogButtonText().name()));
  }
  auto* title = new QLabel(tr("Colors"), card);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  doneButton->setFont(font);
  title->setAlignment(Qt::AlignCenter);
  auto* header = new QHBoxLayout;
  header->addWidget(cancelButton);
  header->addWidget(title, 1);
  header->addWidget(doneButton);

  dialog_ = new QColorDialog;
  dialog_->setWindowFlags(Qt::Widget);  // lives in the card, not in a window of its own
  // NoButtons leaves Cancel and Done to the header; only the non-native dialog can sit inside a
  // widget.
  dialog_->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
  dialog_->setOption(QColorDialog::ShowAlphaChannel, true);
  settingColor_ = true;
  dialog_->setCurrentColor(selectedColor_);
  settingColor_ = false;
  connect(dialog_, &QColorDialog::currentColorChanged, this, &ColorPicker::colorChanged);
  connect(dialog_, &QColorDialog::colorSelected, this, &ColorPicker::colorPicked);
  connect(dialog_, &QDialog::rejected, this, &ColorPicker::finishByUser);
  // accept() makes the dialog emit colorSelected, which reaches colorPicked(); reject() emits
  // rejected, which reaches finishByUser().
  connect(doneButton, &QPushButton::clicked, dialog_, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, dialog_, &QDialog::reject);
  auto* scroll = new QScrollArea(card);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(dialog_);
  scroll->setAlignment(Qt::AlignHCenter);
  scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");

  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(10, 8, 10, 10);
  cardLayout->addLayout(header);
  cardLayout->addWidget(scroll, 1);
  root->card = card;
  // The card's natural size: the dialog's size hint plus the card layout's margins (10 and 10
  // across, 8 and 10 down), the header's height, and 4 more each way.
  root->natural = dialog_->sizeHint() + QSize(20 + 4, 18 + header->sizeHint().height() + 4);
  setView(root);
}

void ColorPicker::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  OnScreenList<ColorPicker>::add(this);
}

void ColorPicker::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  OnScreenList<ColorPicker>::remove(this);
}

void ColorPicker::pick(const QColor& color) {
  // dialog_ exists only after loadView(), so the view is asked for first. Setting the colour
  // reports a live change to the delegate, then accept() picks it.
  if (!dialog_) view();
  dialog_->setCurrentColor(color);
  dialog_->accept();
}

void ColorPicker::close() {
  if (!dialog_) view();
  dialog_->reject();
}

void ColorPicker::colorChanged(const QColor& color) {
  // Changes made in code, and any that come after the picker has finished, are not reported.
  if (settingColor_ || finished_) return;
  selectedColor_ = color;
  if (ColorPickerDelegate* d = delegate()) d->colorPickerViewController(this, color, true);
}

void ColorPicker::colorPicked(const QColor& color) {
  if (finished_) return;
  selectedColor_ = color;
  // The delegate may destroy the picker from its callbacks, so each later step checks self first.
  QPointer<ColorPicker> self(this);
  if (ColorPickerDelegate* d = delegate()) {
    d->colorPickerViewController(this, color, false);
    if (self) d->colorPickerViewControllerDidSelectColor(this);
  }
  // The delegate usually dismisses the picker on a pick; if it has not, the pick closes it.
  if (self && isAppeared()) finishByUser();
}

void ColorPicker::finishByUser() {
  // Set before dismissing, so a second way in (a reject after a pick, or dialog signals during
  // dismissal) does nothing. The delegate hears of the finish once, after the dismissal, and only
  // if the picker still exists.
  if (finished_) return;
  finished_ = true;
  QPointer<ColorPicker> self(this);
  dismiss(true);
  if (self)
    if (ColorPickerDelegate* d = delegate()) d->colorPickerViewControllerDidFinish(this);
}

}  // namespace platform
