#include "platform/ui/ColorPicker.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/View.h"

namespace platform {

namespace {

// Dims the screen beneath the card.
class ColorPickerBackdrop : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 80)); }
};

}  // namespace

ColorPicker::ColorPicker(QObject* parent) : ViewController(parent) {
  setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  setModalTransitionStyle(ModalTransitionStyle::CoverVertical);
}

ColorPicker::~ColorPicker() { OnScreenList<ColorPicker>::remove(this); }

ColorPicker* ColorPicker::presentedPicker() { return OnScreenList<ColorPicker>::last(); }

QColorDialog* ColorPicker::colorDialog() const { return dialog_.data(); }

ColorPickerDelegate* ColorPicker::delegate() const { return delegate_.get(); }

void ColorPicker::setDelegate(ColorPickerDelegate* delegate) { delegate_.set(delegate); }

void ColorPicker::setSelectedColor(const QColor& color) {
  selectedColor_ = color;
  if (!dialog_) return;
  settingColor_ = true;
  dialog_->setCurrentColor(color);
  settingColor_ = false;
}

void ColorPicker::setSupportsAlpha(bool supports) {
  supportsAlpha_ = supports;
  if (dialog_) dialog_->setOption(QColorDialog::ShowAlphaChannel, supports);
}

void ColorPicker::loadView() {
  auto* root = new ColorPickerBackdrop;
  root->setObjectName("ColorPicker");
  auto* card = new View(root);
  card->setObjectName("ColorPickerCard");
  card->setBackgroundColor(QColor(248, 248, 248));
  card->layer().setCornerRadius(14);
  auto* title = new QLabel(tr("Colors"), card);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  title->setAlignment(Qt::AlignCenter);
  dialog_ = new QColorDialog(card);
  dialog_->setWindowFlags(Qt::Widget);  // lives in the card, not in a window of its own
  dialog_->setOption(QColorDialog::DontUseNativeDialog);
  dialog_->setOption(QColorDialog::ShowAlphaChannel, supportsAlpha_);
  settingColor_ = true;
  dialog_->setCurrentColor(selectedColor_);
  settingColor_ = false;
  connect(dialog_, &QColorDialog::currentColorChanged, this, &ColorPicker::colorChanged);
  connect(dialog_, &QColorDialog::colorSelected, this, &ColorPicker::colorPicked);
  connect(dialog_, &QDialog::rejected, this, &ColorPicker::finishByUser);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(12, 12, 12, 8);
  cardLayout->addWidget(title);
  cardLayout->addWidget(dialog_);
  auto* layout = new QVBoxLayout(root);
  layout->addStretch();
  layout->addWidget(card, 0, Qt::AlignHCenter);
  layout->addStretch();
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
  if (!dialog_) view();
  dialog_->setCurrentColor(color);
  dialog_->accept();
}

void ColorPicker::close() {
  if (!dialog_) view();
  dialog_->reject();
}

void ColorPicker::colorChanged(const QColor& color) {
  if (settingColor_ || finished_) return;
  selectedColor_ = color;
  if (ColorPickerDelegate* d = delegate()) d->colorPickerViewController(this, color, true);
}

void ColorPicker::colorPicked(const QColor& color) {
  if (finished_) return;
  selectedColor_ = color;
  QPointer<ColorPicker> self(this);
  if (ColorPickerDelegate* d = delegate()) {
    d->colorPickerViewController(this, color, false);
    if (self) d->colorPickerViewControllerDidSelectColor(this);
  }
  // The delegate usually dismisses the picker on a pick; if it has not, the pick closes it.
  if (self && isAppeared()) finishByUser();
}

void ColorPicker::finishByUser() {
  if (finished_) return;
  finished_ = true;
  QPointer<ColorPicker> self(this);
  dismiss(true);
  if (self)
    if (ColorPickerDelegate* d = delegate()) d->colorPickerViewControllerDidFinish(this);
}

}  // namespace platform
