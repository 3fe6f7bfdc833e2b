/*
 * Builds the shape panel's column of nudge pad, colour row and two sliders, and routes each
 * control to ShapePropertiesDelegate. The slider value signals and the colour choice call the
 * delegate only while it is set. The nudge pad gets a provider that reads the delegate at press
 * time.
 */
#include "editor/panels/ShapeOptionsVC.h"

#include <QVBoxLayout>

#include "editor/panels/NudgePadView.h"
#include "editor/panels/PanelSupport.h"

ShapeOptionsVC::ShapeOptionsVC(QObject* parent) : ToolPanel(parent) {}

void ShapeOptionsVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  textColorCV = makeStrips();
  opacitySlider = PanelSupport::makeSlider(root, 0, 1);
  // The range matches rotationDegrees, so a slider set from a sticker's transform covers every
  // angle it can report.
  rotateSlider = PanelSupport::makeSlider(root, -180, 180);
  controlsView = new NudgePadView(root);

  QVBoxLayout* column = makeColumn();
  column->addWidget(controlsView);
  addColorRow(column);
  PanelSupport::addInsetRow(column, opacitySlider);
  PanelSupport::addInsetRow(column, rotateSlider);
  column->addStretch(1);

  connect(opacitySlider, &platform::Slider::valueChanged, this, &ShapeOptionsVC::imageOpacity);
  connect(rotateSlider, &platform::Slider::valueChanged, this, &ShapeOptionsVC::rotationSlider);
  const QPointer<ShapeOptionsVC> weakSelf(this);
  // Goes through a QPointer, so a press after the panel is destroyed gets no delegate.
  controlsView->setDelegate(
      [weakSelf]() -> NudgeDelegate* { return weakSelf ? weakSelf->delegate.get() : nullptr; });
}

void ShapeOptionsVC::viewDidLoad() {
  ToolPanel::viewDidLoad();
  // setupOptions follows the base viewDidLoad, and its reload is skipped while optionsCV is unset.
  setupOptions();
  // The panel opens on the nudge pad.
  showControls({controlsView});
}

QList<QWidget*> ShapeOptionsVC::controls() const {
  // Every widget that one of the options below can show.
  return {controlsView, textColorCV, colorPickerImage, opacitySlider, rotateSlider};
}

void ShapeOptionsVC::setupOptions() {
  addOption<ShapeOptionsVC>("Controlls", "Controls",
                            [](ShapeOptionsVC& self) { self.showControls({self.controlsView}); });
  addOption<ShapeOptionsVC>("Color", "Color", [](ShapeOptionsVC& self) {
    self.showControls({self.textColorCV, self.colorPickerImage});
  });
  addOption<ShapeOptionsVC>("Opacity", "Opacity",
                            [](ShapeOptionsVC& self) { self.showControls({self.opacitySlider}); });
  addOption<ShapeOptionsVC>("Rotate", "Rotate",
                            [](ShapeOptionsVC& self) { self.showControls({self.rotateSlider}); });
  if (optionsCV) optionsCV->reloadData();
}

void ShapeOptionsVC::chooseColor(const QColor& color) {
  if (delegate) delegate->setShapeColor(color);
}

void ShapeOptionsVC::imageOpacity(float value) {
  if (delegate) delegate->setShapeOpacity(value);
}

void ShapeOptionsVC::rotationSlider(float value) {
  // The float slider value widens to the delegate's double degrees.
  if (delegate) delegate->rotateShape(value);
}
