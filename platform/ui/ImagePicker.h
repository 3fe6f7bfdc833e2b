#pragma once

#include <QImage>
#include <QMap>
#include <QPointer>
#include <QVariant>

#include "platform/ui/PresentedComponent.h"
#include "platform/ui/ViewController.h"

class QFileDialog;
class QLabel;
class QStackedLayout;

namespace platform {

class ImagePicker;
class ImagePickerCropView;

// The keys of what a pick returns: the photo as read, the square cut of it when editing is
// allowed, the file it came from (QUrl) and the cut in image pixels (QRect).
enum class ImagePickerInfoKey { originalImage, editedImage, imageURL, cropRect };
using ImagePickerMediaInfo = QMap<ImagePickerInfoKey, QVariant>;

class ImagePickerDelegate {
 public:
  virtual ~ImagePickerDelegate() = default;
  // A photo was chosen; the delegate dismisses the picker.
  virtual void imagePickerController(ImagePicker* picker, const ImagePickerMediaInfo& info) = 0;
  // The user cancelled; by default the picker is dismissed.
  virtual void imagePickerControllerDidCancel(ImagePicker* picker);
};

// The photo picker: a file dialog on the user's pictures folder, followed, when editing is
// allowed, by a square crop step. It is presented full screen and reports to its delegate.
// A file that is not an image, or too large to decode, leaves the picker open with a message.
class ImagePicker : public ViewController {
  Q_OBJECT

 public:
  enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

  explicit ImagePicker(QObject* parent = nullptr);
  ~ImagePicker() override;

  // The photo library and the saved photos album are the pictures folder (created when missing);
  // there is no camera.
  static bool isSourceTypeAvailable(SourceType type);
  static QString picturesFolder();

  void setSourceType(SourceType type) { sourceType_ = type; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  // Held weakly when the delegate is a QObject.
  ImagePickerDelegate* delegate() const;
  void setDelegate(ImagePickerDelegate* delegate);

  // For tests and tools: the picker on screen, its file dialog and its crop step.
  static ImagePicker* presentedPicker();
  QFileDialog* fileDialog() const;
  ImagePickerCropView* cropView() const { return cropView_; }
  bool isCropping() const;
  QString errorMessage() const;
  // Chooses `path` in the file dialog as a double click would.
  void pickFile(const QString& path);
  // Ends the crop step with the current square.
  void choose();
  // Leaves the crop step for the file dialog again.
  void back();
  void cancel();
  // Escape: as the Cancel button.
  bool cancelOnEscape() override {
    cancel();
    return true;
  }

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fileChosen(const QString& path);
  void showError(const QString& message);
  void report(const ImagePickerMediaInfo& info);

  SourceType sourceType_ = SourceType::PhotoLibrary;
  bool allowsEditing_ = false;
  WeakInterface<ImagePickerDelegate> delegate_;

  QStackedLayout* pages_ = nullptr;
  QPointer<QFileDialog> dialog_;
  ImagePickerCropView* cropView_ = nullptr;
  QLabel* error_ = nullptr;
  QImage original_;
  QString path_;
  bool done_ = false;
};

}  // namespace platform
