#include "editor/panels/ShapeOptionsVC.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditorOptionsCVCell.h"
#include "editor/panels/NudgePadView.h"
#include "editor/panels/PanelSupport.h"

ShapeOptionsVC::ShapeOptionsVC(QObject* parent) : platform::ViewController(parent) {}

void ShapeOptionsVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  optionsCV = PanelSupport::makeOptionStrip(root);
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
  column->addWidget(controlsView);
  column->addLayout(PanelSupport::makeColorRow(colorPickerImage, textColorCV));
  PanelSupport::addInsetRow(column, opacitySlider);
  PanelSupport::addInsetRow(column, rotateSlider);
  column->addStretch(1);

  connect(opacitySlider, &platform::Slider::valueChanged, this, &ShapeOptionsVC::imageOpacity);
  connect(rotateSlider, &platform::Slider::valueChanged, this, &ShapeOptionsVC::rotationSlider);
  controlsView->connectTo(this);
}

void ShapeOptionsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  for (platform::CollectionView* list : {optionsCV.data(), textColorCV.data()}) {
    list->setDelegate(this);
    list->setDataSource(this);
  }
  const QPointer<ShapeOptionsVC> weakSelf(this);
  addTapAction(colorPickerImage, [weakSelf] {
    if (weakSelf) weakSelf->colorPickerBtnPressed();
  });
  setupOptions();
  // The panel opens on the nudge pad.
  showControls({controlsView});
}

QList<QWidget*> ShapeOptionsVC::controls() const {
  return {controlsView, textColorCV, colorPickerImage, opacitySlider, rotateSlider};
}

void ShapeOptionsVC::showControls(const QList<QWidget*>& shown) { PanelSupport::showOnly(controls(), shown); }

void ShapeOptionsVC::setupOptions() {
  const QPointer<ShapeOptionsVC> weakSelf(this);
  auto showing = [weakSelf](std::function<QList<QWidget*>(ShapeOptionsVC&)> shown) -> std::function<void()> {
    return [weakSelf, shown] {
      if (weakSelf) weakSelf->showControls(shown(*weakSelf));
    };
  };
  optionsModel.push_back({"Controlls", "Controls", showing([](ShapeOptionsVC& self) -> QList<QWidget*> {
                            return {self.controlsView};
                          })});
  optionsModel.push_back({"Color", "Color", showing([](ShapeOptionsVC& self) -> QList<QWidget*> {
                            return {self.textColorCV, self.colorPickerImage};
                          })});
  optionsModel.push_back({"Opacity", "Opacity", showing([](ShapeOptionsVC& self) -> QList<QWidget*> {
                            return {self.opacitySlider};
                          })});
  optionsModel.push_back({"Rotate", "Rotate", showing([](ShapeOptionsVC& self) -> QList<QWidget*> {
                            return {self.rotateSlider};
                          })});
  if (optionsCV) optionsCV->reloadData();
}

void ShapeOptionsVC::colorPickerBtnPressed() { presentColorPicker(); }

void ShapeOptionsVC::presentColorPicker() { activePicker_ = ::presentColorPicker(this, this); }

void ShapeOptionsVC::colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) {
  if (!PanelSupport::takeFirstPick(activePicker_, picker)) return;
  if (delegate) delegate->setShapeColor(picker->selectedColor());
  dismiss(true);
}

void ShapeOptionsVC::imageOpacity(float value) {
  if (delegate) delegate->setShapeOpacity(value);
}

void ShapeOptionsVC::rotationSlider(float value) {
  if (delegate) delegate->rotateShape(value);
}

void ShapeOptionsVC::moveUpControllPressed() {
  if (delegate) delegate->moveUp();
}

void ShapeOptionsVC::moveDownControllPressed() {
  if (delegate) delegate->moveDown();
}

void ShapeOptionsVC::moveLeftControllPressed() {
  if (delegate) delegate->moveLeft();
}

void ShapeOptionsVC::moveRightControllPressed() {
  if (delegate) delegate->moveRight();
}

int ShapeOptionsVC::numberOfItems(platform::CollectionView* collectionView, int) {
  if (collectionView == optionsCV) return static_cast<int>(optionsModel.size());
  if (collectionView == textColorCV) return static_cast<int>(colorPalette().size());
  return 0;
}

platform::CollectionViewCell* ShapeOptionsVC::cellForItem(platform::CollectionView* collectionView,
                                                          const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV)
    return EditorOptionsCVCell::dequeue(collectionView, row, optionsModel.at(row));
  return ColorCVCell::dequeue(collectionView, row);
}

std::optional<QSizeF> ShapeOptionsVC::sizeForItem(platform::CollectionView* collectionView,
                                                  const platform::IndexPath&) {
  if (collectionView == optionsCV) return EditorOptionsCVCell::itemSize(collectionView);
  if (collectionView == textColorCV) return ColorCVCell::itemSize(collectionView);
  return QSizeF(0, 0);
}

void ShapeOptionsVC::didSelectItem(platform::CollectionView* collectionView,
                                   const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV) {
    if (row < static_cast<int>(optionsModel.size()) && optionsModel[row].selection)
      optionsModel[row].selection();
  } else if (collectionView == textColorCV) {
    if (delegate) delegate->setShapeColor(colorPalette().at(row));
  }
}
