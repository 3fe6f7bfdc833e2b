#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "editor/panels/TextPropertiesDelegate.h"
#include "editor/panels/ToolPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WeakRef.h"

class QuorStickerView;
class NudgePadView;

// The panel shown while a text sticker is selected: font family list, colour strip with the colour
// picker, opacity and rotation sliders, and the one-point nudge pad. Every change goes to the
// editor through TextPropertiesDelegate.
class TextOptionsVC : public ToolPanel {
  Q_OBJECT
 public:
  explicit TextOptionsVC(QObject* parent = nullptr);
  ~TextOptionsVC() override;

  QPointer<platform::CollectionView> textColorCV;
  QPointer<platform::CollectionView> textFontCV;
  QPointer<platform::Slider> opacitySlider;
  QPointer<platform::Slider> rotateSlider;
  QPointer<NudgePadView> controlsView;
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

  void textOpacitySlideSetting(float value);
  void textRotationSlider(float value);

 protected:
  platform::CollectionView* colorStrip() const override { return textColorCV; }
  void chooseColor(const QColor& color) override;
  // The controls an option row shows or hides, the nudge pad included.
  QList<QWidget*> controls() const override;

 private:
  platform::CollectionViewCell* fontCell(const platform::IndexPath& indexPath);
  void selectFont(int row);
  void syncOpacitySlider();
  void syncRotationSlider();
};
