#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "editor/panels/EditorOptions.h"
#include "editor/panels/ShapePropertiesDelegate.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

class QuorStickerView;
class NudgePadView;

// The panel shown while an image sticker (shape or photo) is selected: the nudge pad, the colour
// strip with the colour picker (tinting the image), and opacity and rotation sliders. Every change
// goes to the editor through ShapePropertiesDelegate; the editor sets the sliders on selection.
class ShapeOptionsVC : public platform::ViewController,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegate,
                       public platform::ColorPickerDelegate {
  Q_OBJECT
 public:
  explicit ShapeOptionsVC(QObject* parent = nullptr);

  QPointer<platform::CollectionView> optionsCV;
  QPointer<platform::CollectionView> textColorCV;
  QPointer<platform::Slider> opacitySlider;
  QPointer<platform::Slider> rotateSlider;
  QPointer<NudgePadView> controlsView;
  QPointer<platform::ImageView> colorPickerImage;
  std::vector<EditorOptions> optionsModel;
  platform::WeakRef<ShapePropertiesDelegate> delegate;
  std::shared_ptr<QuorStickerView> selectedStickerView;

  void loadView() override;
  void viewDidLoad() override;
  void setupOptions();

  void colorPickerBtnPressed();
  void presentColorPicker();
  void colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) override;

  void imageOpacity(float value);
  void rotationSlider(float value);
  void moveUpControllPressed();
  void moveDownControllPressed();
  void moveLeftControllPressed();
  void moveRightControllPressed();

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

 private:
  QList<QWidget*> controls() const;
  void showControls(const QList<QWidget*>& shown);

  QPointer<platform::ColorPicker> activePicker_;
};
