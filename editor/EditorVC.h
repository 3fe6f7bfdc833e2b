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
#include "editor/StickerEdits.h"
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
// document among the resources or from a downloaded design image. The editor owns the selection and
// hands every change the panels ask for to `edits`, which records the undoable ones on
// `undoManagerDH`.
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
  // The canvas height, set equal to its width W when content is built. W is fixed for the run
  // (designCanvasSide()); a window size only shows the canvas larger or smaller.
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
  // The undoable changes of stickers and of the background, recorded on undoManagerDH.
  StickerEdits edits{undoManagerDH, [this] { updateUndoRedoButtons(); }};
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
  // Lays the screen out: the top bar, the canvas as the largest square between the bars, the open
  // panel beside or below it, and the option bar at the bottom.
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
  // is enabled. With a sticker selected: Delete and Backspace do what its delete handle does (unless
  // a text field has the keyboard), Escape deselects it, and the arrow keys move it as the nudge
  // pad does, by one point, or by kLargeNudge points with Shift.
  QList<platform::KeyCommand> keyCommands() override;
  static constexpr qreal kLargeNudge = 10;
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

  // --- Changes of the selected sticker and the background, through `edits` ---
  void setTextColor(const QColor& color) override;
  void setFont(const QString& name) override;
  void setTextOpacity(float opacity) override;
  void setShapeColor(const QColor& color) override;
  void setShapeOpacity(float opacity) override;
  void setBackgroundColor(const QColor& color) override;
  void setBackgroundImage(const platform::Image& image) override;
  void didLoadBackgroundImage(const std::optional<platform::Image>& image,
                              const std::optional<platform::Error>& error) override;
  QSize canvasImagePixels() const override;

  // --- Panel operations on the selected sticker ---
  void rotateSticker(double degrees) override;
  void rotateShape(double degrees) override;
  void moveUp() override;
  void moveDown() override;
  void moveLeft() override;
  void moveRight() override;

  // The design's canvas side W in points, fixed for the run by the idiom: the width of the screen
  // the designs are laid out on. The window only shows the canvas larger or smaller.
  static constexpr double kPhoneCanvasSide = 390;
  static constexpr double kPadCanvasSide = 820;
  static double designCanvasSide();
  // A panel opens beside the canvas when the space beside it is at least this wide.
  static constexpr int kSidePanelMinimumWidth = 320;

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
  // An image sticker of `side` x `side` in the middle of the canvas, added on top and selected.
  std::shared_ptr<QuorStickerView> placeSelectedImageSticker(double side, const platform::Image& image);
  void buildBarButtons();
  // The builders of loadView, one a region: the top bar with back, undo, reset, redo and export;
  // the canvas and its host; the panels' containers with their panels.
  void buildTopBar(QWidget* root);
  void buildCanvas(QWidget* root);
  void buildPanels(QWidget* root);
  // A click on the canvas takes the keyboard, so the editor's keys act on the selection.
  void setUpKeyboard();

  // Makes the canvas square at its side W and returns W.
  double makeCanvasSquare();

  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<QWidget> topBar_;
  QPointer<QWidget> panelSlot_;
  int panelHeight_ = 0;
};
