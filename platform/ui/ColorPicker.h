#pragma once

#include <QColor>
#include <QPointer>

#include "platform/ui/PresentedComponent.h"
#include "platform/ui/ViewController.h"

class QColorDialog;

namespace platform {

class ColorPicker;

class ColorPickerDelegate {
 public:
  virtual ~ColorPickerDelegate() = default;
  // The user picked a colour (Done); read it from the picker's selectedColor().
  virtual void colorPickerViewControllerDidSelectColor(ColorPicker* picker) { Q_UNUSED(picker); }
  // Every change of the colour: continuously while the user is still choosing, and once more, not
  // continuously, when the colour is picked.
  virtual void colorPickerViewController(ColorPicker* picker, const QColor& color, bool continuously) {
    Q_UNUSED(picker);
    Q_UNUSED(color);
    Q_UNUSED(continuously);
  }
  // The user closed the picker (after a pick that left it open, or by cancelling).
  virtual void colorPickerViewControllerDidFinish(ColorPicker* picker) { Q_UNUSED(picker); }
};

// The colour picker: a non-modal colour dialog in a card over the current screen, with Cancel and
// Done above it. It reports to
// its delegate and closes itself after a pick unless the delegate has already dismissed it.
class ColorPicker : public ViewController {
  Q_OBJECT

 public:
  explicit ColorPicker(QObject* parent = nullptr);
  ~ColorPicker() override;

  QColor selectedColor() const { return selectedColor_; }
  // Sets the colour the dialog shows; the delegate hears nothing of it.
  void setSelectedColor(const QColor& color);
  // Held weakly when the delegate is a QObject.
  ColorPickerDelegate* delegate() const;
  void setDelegate(ColorPickerDelegate* delegate);

  // For tests and tools: the picker on screen and its dialog.
  static ColorPicker* presentedPicker();
  QColorDialog* colorDialog() const;
  // Picks `color` as choosing it and pressing Done would.
  void pick(const QColor& color);
  // Closes the picker as its Cancel button would.
  void close();
  // Escape: as the Cancel button.
  bool cancelOnEscape() override {
    close();
    return true;
  }

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void colorChanged(const QColor& color);
  void colorPicked(const QColor& color);
  void finishByUser();

  QColor selectedColor_ = Qt::white;
  bool settingColor_ = false;
  bool finished_ = false;
  WeakInterface<ColorPickerDelegate> delegate_;
  QPointer<QColorDialog> dialog_;
};

}  // namespace platform
