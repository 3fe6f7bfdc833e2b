#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

#include "editor/QuorStickerViewDelegate.h"
#include "editor/panels/AddShapeDelegate.h"
#include "editor/panels/BackgroundVCPropertiesDelegate.h"
#include "editor/panels/EditTextDelegate.h"
#include "editor/panels/EditorOptionsDelegate.h"
#include "editor/panels/ShapePropertiesDelegate.h"
#include "editor/panels/TextPropertiesDelegate.h"
#include "models/TemplateType.h"
#include "platform/core/UndoManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/ViewController.h"

class QuorStickerView;
class TextOptionsVC;
class ShapeOptionsVC;

namespace platform {
class Button;
namespace canvas {
class CanvasHost;
class ImageView;
class View;
class TapGestureRecognizer;
}  // namespace canvas
}  // namespace platform

// The editor screen: a square canvas (`mainView`) holding the design's background image view and
// one sticker per element, the four tool panels below it, undo, reset, redo and export. The
// content is built once, on the first appearance after the view has its size, from a template
// document among the resources or from a downloaded design image. The editor owns the selection,
// performs every change the panels ask for and records the undoable ones on `undoManagerDH`.
class EditorVC : public platform::ViewController,
                 public QuorStickerViewDelegate,
                 public EditorOptionsDelegate,
                 public TextPropertiesDelegate,
                 public ShapePropertiesDelegate,
                 public AddShapeDelegate,
                 public BackgroundVCPropertiesDelegate,
                 public EditTextDelegate,
                 public platform::ImagePickerDelegate {
  Q_OBJECT

 public:
  // The canvas height, set equal to its width when content is built: the design side W. The
  // canvas keeps W in points from then on; a later window size only shows it larger or smaller.
  class HeightConstraint {
   public:
    qreal constant() const { return constant_; }
    void setConstant(qreal constant);

   private:
    friend class EditorVC;
    EditorVC* editor_ = nullptr;
    qreal constant_ = 0;
  };

  explicit EditorVC(QObject* parent = nullptr);
  ~EditorVC() override;

  // --- Outlets (filled when the view loads) ---
  HeightConstraint mainViewHeight;
  std::shared_ptr<platform::canvas::View> mainView;
  std::shared_ptr<platform::canvas::ImageView> backgroundImageView;
  QPointer<QWidget> backgroundOptionsContainer;
  QPointer<QWidget> shapesOptionsContainer;
  QPointer<QWidget> textOptionsContainer;
  QPointer<QWidget> editorOptionsContainer;
  QPointer<platform::Button> undoBtn;
  QPointer<platform::Button> resetBtn;
  QPointer<platform::Button> redoBtn;
  QPointer<platform::Button> exportbtn;
  // The widget that shows `mainView`.
  QPointer<platform::canvas::CanvasHost> canvasHost;

  platform::UndoManager undoManagerDH;
  QPointer<TextOptionsVC> textOptionsVC;
  QPointer<ShapeOptionsVC> shapeOptionsVC;

  bool isTemplateLoaded = false;

  // --- Inputs, set by the opener before the push ---
  bool isJsonTypeTemplate = true;
  TemplateType templateType = TemplateType::Logos;
  std::optional<QString> thumbnailUrl;
  QString parentCatName;
  QString catName;
  int templateNumb = 0;
  bool isFromBackgrounds = false;

  std::shared_ptr<QuorStickerView> selectedStickerView;

  // --- Overridable operations ---
  virtual void loadImageTemplate(const QString& urlString);
  virtual void addImageSticker(const platform::Image& image);
  virtual void openExport();
  virtual void resetCanvas();
  virtual void updateUndoRedoButtons();

  // --- Life cycle ---
  void loadView() override;
  // Places the canvas: the largest square between the top bar and the panels, centred across.
  void layoutCanvas();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void prepareForSegue(platform::ViewController* destination) override;

  // --- Content ---
  void loadTemplateIfNeeded();
  void loadJsonTemplate();

  // --- Selection ---
  void updateSelection();
  void deselectAll();
  void addTapRecognizers(const std::shared_ptr<QuorStickerView>& sticker);
  void handleMainViewTap(platform::canvas::TapGestureRecognizer* recognizer);
  void handleTap(platform::canvas::TapGestureRecognizer* recognizer);
  void handleDoubleTap(platform::canvas::TapGestureRecognizer* recognizer);

  // --- Buttons ---
  void backBtnPressed();
  void exportbtnPressed();
  void resetBtnPressed();
  void undoBtnPressed();
  void redoBtnPressed();
  // Ctrl+Z does what Undo does, Ctrl+Shift+Z and Ctrl+Y what Redo does, each only while its button
  // is enabled.
  QList<platform::KeyCommand> keyCommands() override;
  void leftBtnPressed();
  void exportBtnPressed();

  // --- Sticker reports ---
  void stickerViewDidBeginEditing(QuorStickerView* sticker) override;
  void stickerViewDidEndEditing(QuorStickerView* sticker) override;
  void stickerViewDidCustomButtonTap(QuorStickerView* sticker) override;
  void stickerViewDeleteButtonTap(QuorStickerView* sticker) override;

  // --- Text editing and deletion ---
  void openEditText();
  void updateText(const QString& text) override;
  void confirmDelete();

  // --- Option bar ---
  void addText() override;
  void showShapes() override;
  void showBackgroundOptions() override;
  void openGallery() override;

  // --- Photos and shapes ---
  void imagePickerController(platform::ImagePicker* picker,
                             const platform::ImagePickerMediaInfo& info) override;
  void handlePickedMedia(const platform::ImagePickerMediaInfo& info);
  void addShape(const QString& urlString) override;
  void insertImageSticker(const platform::Image& image);
  void showImageTooLargeAlert();

  // --- Undoable setters ---
  void setTransform(const QTransform& transform, const std::shared_ptr<QuorStickerView>& sticker);
  void setTextColor(const QColor& color) override;
  void setTextColor(const QColor& color, const std::shared_ptr<QuorStickerView>& sticker);
  void setFont(const QString& name) override;
  void setFont(const QString& name, const std::shared_ptr<QuorStickerView>& sticker);
  void restoreFont(const QFont& font, const std::shared_ptr<QuorStickerView>& sticker);
  void setTextOpacity(float opacity) override;
  void setTextOpacity(const std::shared_ptr<QuorStickerView>& sticker, float opacity);
  void setShapeColor(const QColor& color) override;
  void setShapeImage(const platform::Image& image, const std::shared_ptr<QuorStickerView>& sticker);
  void setShapeImageUndoable(const std::shared_ptr<QuorStickerView>& sticker, const platform::Image& image);
  void setShapeOpacity(float opacity) override;
  void setShapeOpacityUndoable(const std::shared_ptr<QuorStickerView>& sticker, float opacity);
  void setBackgroundColor(const QColor& color) override;
  void setBackgroundImage(const platform::Image& image) override;
  void didLoadBackgroundImage(const std::optional<platform::Image>& image,
                              const std::optional<platform::Error>& error) override;
  QSize canvasImagePixels() const override;
  void setBackgroundTextureImage(const platform::Image& image);

  // --- Panel operations on the selected sticker ---
  void rotateSticker(double degrees) override;
  void rotateShape(double degrees) override;
  void moveUp() override;
  void moveDown() override;
  void moveLeft() override;
  void moveRight() override;

  // The most elements of one kind a template document may place on the canvas.
  static constexpr int kMaxTemplateElements = 1000;
  // A photo is accepted when its JPEG encoding at full quality takes at most this many bytes.
  static constexpr qint64 kMaxPhotoJpegBytes = 7'000'000;
  // Downloaded images larger than this are refused before they are decoded.
  static constexpr int kMaxImageSide = 16384;
  static constexpr qint64 kMaxImagePixels = 40'000'000;

 private:
  enum class UndoRedo { Undo, Redo };
  void performUndoOrRedo(platform::Button* button, UndoRedo action);
  // Shows the progress overlay, downloads the image at `urlString` and, when it decodes, hands it
  // to `onImage` on the main queue while this editor still exists. Failures print their line.
  void downloadImage(const QString& urlString,
                     std::function<void(EditorVC&, const platform::Image&)> onImage);
  // A sticker at `frame` whose content is a CustomImageView showing `image`, handles hidden.
  std::shared_ptr<QuorStickerView> makeImageSticker(const QRectF& frame, const platform::Image& image);
  // An image sticker of `side` x `side` in the middle of the canvas, added on top and selected.
  std::shared_ptr<QuorStickerView> placeSelectedImageSticker(double side, const platform::Image& image);
  void nudgeSelectedSticker(qreal dx, qreal dy);
  void buildBarButtons();
  void embedPanel(const QString& identifier, QWidget* container);
  // Registers `handler` as an undo entry, then applies nothing: callers apply their value next.
  void registerUndo(std::function<void(EditorVC&)> handler);

  // Fixes the canvas as a square of its current width (the design side W) and returns W.
  double makeCanvasSquare();

  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<QWidget> canvasArea_;
  QPointer<QWidget> panelSlot_;
};
