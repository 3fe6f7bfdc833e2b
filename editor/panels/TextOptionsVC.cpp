/*
 * Builds the text panel (font family list, colour row, opacity and rotation sliders, nudge pad)
 * and keeps it in step with the selected text sticker. Changes made in the panel go to the
 * delegate. Values flowing back come from selectedStickerView, read when reloadForSelectedSticker
 * runs or an "updateValues" notification arrives. selectedFontIndex marks the family in use:
 * scrollToCurrentFont sets it from the sticker's label, selectFont sets it from a tap, and
 * fontCell gives that row the accent border.
 */
#include "editor/panels/TextOptionsVC.h"

#include <QVBoxLayout>

#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "editor/panels/FontsCollectionViewCell.h"
#include "editor/panels/NudgePadView.h"
#include "editor/panels/PanelSupport.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/FontRegistry.h"

// The family list is read once, here; the font list's row numbers index into it.
TextOptionsVC::TextOptionsVC(QObject* parent)
    : ToolPanel(parent), arrayOfFonts(platform::FontRegistry::families()) {}

// Removes the "updateValues" observer registered in viewDidLoad, so the notification center no
// longer holds its closure.
TextOptionsVC::~TextOptionsVC() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void TextOptionsVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  textColorCV = makeStrips();

  auto* fonts = new platform::CollectionView(root);
  fonts->setBackgroundColor(Qt::white);
  fonts->setFixedHeight(60);
  PanelSupport::prepareSidewaysList(fonts, 8, QMarginsF(8, 0, 8, 0));
  fonts->registerCell<FontsCollectionViewCell>(FontsCollectionViewCell::reuseIdentifier);
  textFontCV = fonts;
  // Passes the font list's count, cell maker, 120 by 50 item size and tap handler; 50-point items
  // fit inside the 60-point list height.
  addOtherList(fonts, {[this] { return static_cast<int>(arrayOfFonts.size()); },
                       [this](platform::CollectionView*, const platform::IndexPath& indexPath) {
                         return fontCell(indexPath);
                       },
                       QSizeF(120, 50), [this](int row) { selectFont(row); }});

  opacitySlider = PanelSupport::makeSlider(root, 0, 1);
  rotateSlider = PanelSupport::makeSlider(root, -180, 180);
  controlsView = new NudgePadView(root);

  QVBoxLayout* column = makeColumn();
  column->addWidget(textFontCV);
  addColorRow(column);
  PanelSupport::addInsetRow(column, opacitySlider);
  PanelSupport::addInsetRow(column, rotateSlider);
  column->addWidget(controlsView);
  column->addStretch(1);

  connect(opacitySlider, &platform::Slider::valueChanged, this, &TextOptionsVC::textOpacitySlideSetting);
  connect(rotateSlider, &platform::Slider::valueChanged, this, &TextOptionsVC::textRotationSlider);
  const QPointer<TextOptionsVC> weakSelf(this);
  controlsView->setDelegate(
      [weakSelf]() -> NudgeDelegate* { return weakSelf ? weakSelf->delegate.get() : nullptr; });
}

void TextOptionsVC::viewDidLoad() {
  ToolPanel::viewDidLoad();
  // Starts with every option control hidden until an option is tapped; the nudge pad is not in
  // that list and stays shown.
  hideAllPanels();
  setupOptions();
  const QPointer<TextOptionsVC> weakSelf(this);
  platform::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("updateValues"), [weakSelf] {
    if (weakSelf) weakSelf->updateValues();
  });
}

QList<QWidget*> TextOptionsVC::controls() const {
  return {textFontCV, textColorCV, colorPickerImage, opacitySlider, rotateSlider, controlsView};
}

void TextOptionsVC::setupOptions() {
  addOption<TextOptionsVC>("Font", "Font", [](TextOptionsVC& self) {
    self.showControls({self.textFontCV});
    self.scrollToCurrentFont();
  });
  addOption<TextOptionsVC>("Color", "Color", [](TextOptionsVC& self) {
    self.showControls({self.textColorCV, self.colorPickerImage});
  });
  addOption<TextOptionsVC>("Opacity", "Opacity",
                           [](TextOptionsVC& self) { self.showControls({self.opacitySlider}); });
  addOption<TextOptionsVC>("Rotate", "Rotate",
                           [](TextOptionsVC& self) { self.showControls({self.rotateSlider}); });
  if (optionsCV) optionsCV->reloadData();
}

void TextOptionsVC::hideAllPanels() {
  // The casts give the brace list a single element type, QWidget*.
  for (QWidget* control : {static_cast<QWidget*>(colorPickerImage), static_cast<QWidget*>(textFontCV),
                           static_cast<QWidget*>(opacitySlider), static_cast<QWidget*>(textColorCV),
                           static_cast<QWidget*>(rotateSlider)}) {
    if (control) control->hide();
  }
}

void TextOptionsVC::syncOpacitySlider() {
  if (!selectedStickerView || !opacitySlider) return;
  // Only a text sticker's label supplies an opacity; other content leaves the slider as it was.
  if (auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView()))
    opacitySlider->setValue(label->layer().opacity());
}

void TextOptionsVC::syncRotationSlider() {
  if (selectedStickerView && rotateSlider)
    rotateSlider->setValue(PanelSupport::rotationDegrees(selectedStickerView->transform()));
}

void TextOptionsVC::reloadForSelectedSticker() {
  // The sliders follow only a text sticker. The font scroll does its own check, and the option
  // controls are hidden again afterwards.
  if (selectedStickerView && std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView())) {
    syncOpacitySlider();
    syncRotationSlider();
  }
  scrollToCurrentFont();
  hideAllPanels();
}

void TextOptionsVC::updateValues() { refreshValues(); }

void TextOptionsVC::refreshValues() {
  if (!selectedStickerView) return;
  syncOpacitySlider();
  syncRotationSlider();
  // The reload redraws the font borders from selectedFontIndex.
  if (textFontCV) textFontCV->reloadData();
  scrollToCurrentFont();
}

void TextOptionsVC::scrollToCurrentFont() {
  if (!selectedStickerView) return;
  auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView());
  if (!label) return;
  const int index = arrayOfFonts.indexOf(label->font().family());
  // A family missing from the list (indexOf gives -1) leaves selectedFontIndex and the scroll
  // untouched. A match at index 3 marks row 3 and centres it with animation.
  if (index < 0) return;
  selectedFontIndex = index;
  if (textFontCV)
    textFontCV->scrollToItem(platform::IndexPath::forItem(index),
                             platform::CollectionView::ScrollPosition::CenteredHorizontally, true);
}

void TextOptionsVC::chooseColor(const QColor& color) {
  if (delegate) delegate->setTextColor(color);
}

void TextOptionsVC::textOpacitySlideSetting(float value) {
  if (delegate) delegate->setTextOpacity(value);
}

void TextOptionsVC::textRotationSlider(float value) {
  if (delegate) delegate->rotateSticker(value);
}

platform::CollectionViewCell* TextOptionsVC::fontCell(const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  auto* cell = static_cast<FontsCollectionViewCell*>(
      textFontCV->dequeueReusableCell(FontsCollectionViewCell::reuseIdentifier, indexPath));
  // Background, border and colour are all set anew because a dequeued cell may have shown another
  // row.
  if (cell->fontLbl) cell->fontLbl->setText(arrayOfFonts.at(row));
  cell->setBackgroundColor(std::nullopt);
  cell->layer().setBorderWidth(1.5);
  cell->layer().setCornerRadius(5);
  cell->layer().setBorderColor(row == selectedFontIndex ? FontsCollectionViewCell::markedBorderColor()
                                                        : FontsCollectionViewCell::plainBorderColor());
  return cell;
}

void TextOptionsVC::selectFont(int row) {
  selectedFontIndex = row;
  // The reload moves the accent border to the tapped row before the delegate changes the sticker's
  // font by family name.
  textFontCV->reloadData();
  if (delegate) delegate->setFont(arrayOfFonts.at(row));
}
