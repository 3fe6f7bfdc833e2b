#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

#include "editor/panels/EditorOptions.h"
#include "editor/panels/TextPropertiesDelegate.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

class QuorStickerView;
class NudgePadView;

// The panel shown while a text sticker is selected: font family list, colour strip with the colour
// picker, opacity and rotation sliders, and the one-point nudge pad. Every change goes to the
// editor through TextPropertiesDelegate.
class TextOptionsVC : public platform::ViewController,
                      public platform::CollectionViewDataSource,
                      public platform::CollectionViewDelegate,
                      public platform::ColorPickerDelegate {
  Q_OBJECT
 public:
  explicit TextOptionsVC(QObject* parent = nullptr);
  ~TextOptionsVC() override;

  QPointer<platform::CollectionView> optionsCV;
  QPointer<platform::CollectionView> textColorCV;
  QPointer<platform::CollectionView> textFontCV;
  QPointer<platform::Slider> opacitySlider;
  QPointer<platform::Slider> rotateSlider;
  QPointer<NudgePadView> controlsView;
  QPointer<platform::ImageView> colorPickerImage;
  std::vector<EditorOptions> optionsModel;
  // The font family names when the panel was created; families registered later are not listed.
  QStringList arrayOfFonts;
  platform::WeakRef<TextPropertiesDelegate> delegate;
  std::shared_ptr<QuorStickerView> selectedStickerView;
  int selectedFontIndex = 0;

  void loadView() override;
  void viewDidLoad() override;
  void setupOptions();
  void hideAllPanels();

  // Called by the editor after it selects a text sticker: sliders from the sticker, list scrolled.
  void reloadForSelectedSticker();
  // Observer of "updateValues": sliders and font list follow the selected sticker again.
  void updateValues();
  void refreshValues();
  void scrollToCurrentFont();

  void colorPickerBtnPressed();
  void presentColorPicker();
  void colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) override;

  void textOpacitySlideSetting(float value);
  void textRotationSlider(float value);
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
  // The controls an option row shows or hides, the nudge pad included.
  QList<QWidget*> controls() const;
  void showControls(const QList<QWidget*>& shown);
  void syncOpacitySlider();
  void syncRotationSlider();

  QPointer<platform::ColorPicker> activePicker_;
};
