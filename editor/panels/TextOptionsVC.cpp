#include "editor/panels/TextOptionsVC.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditorOptionsCVCell.h"
#include "editor/panels/FontsCollectionViewCell.h"
#include "editor/panels/NudgePadView.h"
#include "editor/panels/PanelSupport.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/FontRegistry.h"

TextOptionsVC::TextOptionsVC(QObject* parent)
    : platform::ViewController(parent), arrayOfFonts(platform::FontRegistry::families()) {}

TextOptionsVC::~TextOptionsVC() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void TextOptionsVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  optionsCV = PanelSupport::makeOptionStrip(root);

  auto* fonts = new platform::CollectionView(root);
  fonts->setBackgroundColor(Qt::white);
  fonts->setFixedHeight(60);
  fonts->collectionViewLayout().setScrollDirection(platform::FlowLayout::ScrollDirection::Horizontal);
  fonts->collectionViewLayout().setMinimumLineSpacing(8);
  fonts->collectionViewLayout().setSectionInset(QMarginsF(8, 0, 8, 0));
  fonts->setShowsScrollIndicators(false);
  fonts->registerCell<FontsCollectionViewCell>(FontsCollectionViewCell::reuseIdentifier);
  textFontCV = fonts;

  textColorCV = PanelSupport::makeColorStrip(root);
  colorPickerImage = PanelSupport::makeColorPickerImage(root);
  opacitySlider = PanelSupport::makeSlider(root, 0, 1);
  rotateSlider = PanelSupport::makeSlider(root, -180, 180);
  controlsView = new NudgePadView(root);

  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 4);
  column->setSpacing(6);
  column->addWidget(optionsCV);
  column->addStretch(1);
  column->addWidget(textFontCV);
  column->addLayout(PanelSupport::makeColorRow(colorPickerImage, textColorCV));
  PanelSupport::addInsetRow(column, opacitySlider);
  PanelSupport::addInsetRow(column, rotateSlider);
  column->addWidget(controlsView);
  column->addStretch(1);

  connect(opacitySlider, &platform::Slider::valueChanged, this, &TextOptionsVC::textOpacitySlideSetting);
  connect(rotateSlider, &platform::Slider::valueChanged, this, &TextOptionsVC::textRotationSlider);
  controlsView->connectTo(this);
}

void TextOptionsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  for (platform::CollectionView* list : {optionsCV.data(), textColorCV.data(), textFontCV.data()}) {
    list->setDelegate(this);
    list->setDataSource(this);
  }
  colorPickerImage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  const QPointer<TextOptionsVC> weakSelf(this);
  addTapAction(colorPickerImage, [weakSelf] {
    if (weakSelf) weakSelf->colorPickerBtnPressed();
  });
  hideAllPanels();
  setupOptions();
  platform::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("updateValues"), [weakSelf] {
    if (weakSelf) weakSelf->updateValues();
  });
}

QList<QWidget*> TextOptionsVC::controls() const {
  return {textFontCV, textColorCV, colorPickerImage, opacitySlider, rotateSlider, controlsView};
}

void TextOptionsVC::showControls(const QList<QWidget*>& shown) { PanelSupport::showOnly(controls(), shown); }

void TextOptionsVC::setupOptions() {
  const QPointer<TextOptionsVC> weakSelf(this);
  auto showing = [weakSelf](std::function<void(TextOptionsVC&)> pick) -> std::function<void()> {
    return [weakSelf, pick] {
      if (weakSelf) pick(*weakSelf);
    };
  };
  optionsModel.push_back({"Font", "Font", showing([](TextOptionsVC& self) {
                            self.showControls({self.textFontCV});
                            self.scrollToCurrentFont();
                          })});
  optionsModel.push_back({"Color", "Color", showing([](TextOptionsVC& self) {
                            self.showControls({self.textColorCV, self.colorPickerImage});
                          })});
  optionsModel.push_back(
      {"Opacity", "Opacity", showing([](TextOptionsVC& self) { self.showControls({self.opacitySlider}); })});
  optionsModel.push_back(
      {"Rotate", "Rotate", showing([](TextOptionsVC& self) { self.showControls({self.rotateSlider}); })});
  if (optionsCV) optionsCV->reloadData();
}

void TextOptionsVC::hideAllPanels() {
  for (QWidget* control : {static_cast<QWidget*>(colorPickerImage), static_cast<QWidget*>(textFontCV),
                           static_cast<QWidget*>(opacitySlider), static_cast<QWidget*>(textColorCV),
                           static_cast<QWidget*>(rotateSlider)}) {
    if (control) control->hide();
  }
}

void TextOptionsVC::syncOpacitySlider() {
  if (!selectedStickerView || !opacitySlider) return;
  if (auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView()))
    opacitySlider->setValue(label->layer().opacity());
}

void TextOptionsVC::syncRotationSlider() {
  if (selectedStickerView && rotateSlider)
    rotateSlider->setValue(PanelSupport::rotationDegrees(selectedStickerView->transform()));
}

void TextOptionsVC::reloadForSelectedSticker() {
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
  if (textFontCV) textFontCV->reloadData();
  scrollToCurrentFont();
}

void TextOptionsVC::scrollToCurrentFont() {
  if (!selectedStickerView) return;
  auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView());
  if (!label) return;
  const int index = arrayOfFonts.indexOf(label->font().family());
  if (index < 0) return;
  selectedFontIndex = index;
  if (textFontCV)
    textFontCV->scrollToItem(platform::IndexPath::forItem(index),
                             platform::CollectionView::ScrollPosition::CenteredHorizontally, true);
}

void TextOptionsVC::colorPickerBtnPressed() { presentColorPicker(); }

void TextOptionsVC::presentColorPicker() { activePicker_ = ::presentColorPicker(this, this); }

void TextOptionsVC::colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) {
  if (!PanelSupport::takeFirstPick(activePicker_, picker)) return;
  if (delegate) delegate->setTextColor(picker->selectedColor());
  dismiss(true);
}

void TextOptionsVC::textOpacitySlideSetting(float value) {
  if (delegate) delegate->setTextOpacity(value);
}

void TextOptionsVC::textRotationSlider(float value) {
  if (delegate) delegate->rotateSticker(value);
}

void TextOptionsVC::moveUpControllPressed() {
  if (delegate) delegate->moveUp();
}

void TextOptionsVC::moveDownControllPressed() {
  if (delegate) delegate->moveDown();
}

void TextOptionsVC::moveLeftControllPressed() {
  if (delegate) delegate->moveLeft();
}

void TextOptionsVC::moveRightControllPressed() {
  if (delegate) delegate->moveRight();
}

int TextOptionsVC::numberOfItems(platform::CollectionView* collectionView, int) {
  if (collectionView == optionsCV) return static_cast<int>(optionsModel.size());
  if (collectionView == textColorCV) return static_cast<int>(colorPalette().size());
  if (collectionView == textFontCV) return static_cast<int>(arrayOfFonts.size());
  return 0;
}

platform::CollectionViewCell* TextOptionsVC::cellForItem(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV)
    return EditorOptionsCVCell::dequeue(collectionView, row, optionsModel.at(row));
  if (collectionView == textColorCV) return ColorCVCell::dequeue(collectionView, row);
  auto* cell = static_cast<FontsCollectionViewCell*>(
      collectionView->dequeueReusableCell(FontsCollectionViewCell::reuseIdentifier, indexPath));
  if (cell->fontLbl) cell->fontLbl->setText(arrayOfFonts.at(row));
  cell->setBackgroundColor(std::nullopt);
  cell->layer().setBorderWidth(1.5);
  cell->layer().setCornerRadius(5);
  cell->layer().setBorderColor(row == selectedFontIndex ? FontsCollectionViewCell::markedBorderColor()
                                                        : FontsCollectionViewCell::plainBorderColor());
  return cell;
}

std::optional<QSizeF> TextOptionsVC::sizeForItem(platform::CollectionView* collectionView,
                                                 const platform::IndexPath&) {
  if (collectionView == optionsCV) return EditorOptionsCVCell::itemSize(collectionView);
  if (collectionView == textColorCV) return ColorCVCell::itemSize(collectionView);
  if (collectionView == textFontCV) return QSizeF(120, 50);
  return QSizeF(0, 0);
}

void TextOptionsVC::didSelectItem(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV) {
    if (row < static_cast<int>(optionsModel.size()) && optionsModel[row].selection)
      optionsModel[row].selection();
  } else if (collectionView == textColorCV) {
    if (delegate) delegate->setTextColor(colorPalette().at(row));
  } else if (collectionView == textFontCV) {
    selectedFontIndex = row;
    textFontCV->reloadData();
    if (delegate) delegate->setFont(arrayOfFonts.at(row));
  }
}
