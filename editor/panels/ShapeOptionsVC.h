#pragma once

#include <QPointer>
#include <memory>

#include "editor/panels/ShapePropertiesDelegate.h"
#include "editor/panels/ToolPanel.h"
#include "editor/panels/WeakDelegate.h"
#include "platform/ui/Slider.h"

class QuorStickerView;
class NudgePadView;

// The panel shown while an image sticker (shape or photo) is selected: the nudge pad, the colour
// strip with the colour picker (tinting the image), and opacity and rotation sliders. Every change
// goes to the editor through ShapePropertiesDelegate; the editor sets the sliders on selection.
class ShapeOptionsVC : public ToolPanel {
  Q_OBJECT
 public:
  explicit ShapeOptionsVC(QObject* parent = nullptr);

  QPointer<platform::CollectionView> textColorCV;
  QPointer<platform::Slider> opacitySlider;
  QPointer<platform::Slider> rotateSlider;
  QPointer<NudgePadView> controlsView;
  WeakDelegate<ShapePropertiesDelegate> delegate;
  std::shared_ptr<QuorStickerView> selectedStickerView;

  void loadView() override;
  void viewDidLoad() override;
  void setupOptions();

  void imageOpacity(float value);
  void rotationSlider(float value);

 protected:
  platform::CollectionView* colorStrip() const override { return textColorCV; }
  void chooseColor(const QColor& color) override;
  QList<QWidget*> controls() const override;
};
