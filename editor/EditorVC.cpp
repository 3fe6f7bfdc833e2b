/*
 * Drives the editor screen. Loading the view wires the canvas tap, bar buttons and keyboard; the
 * first appearance fills the canvas once from a JSON template or a downloaded image. Taps on
 * stickers set selectedStickerView, and updateSelection shows handles on that sticker alone and
 * opens the shape panel for image content or the text panel for label content. Gesture and alert
 * closures capture a QPointer to the editor, so a late callback does nothing once the editor is
 * gone.
 */
#include "editor/EditorVC.h"

#include <cmath>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "editor/TemplateLoader.h"
#include "editor/panels/BackgroundOptionsVC.h"
#include "editor/panels/EditTextVC.h"
#include "editor/panels/EditorOptionsVC.h"
#include "editor/panels/ShapeOptionsVC.h"
#include "editor/panels/ShapesVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "export/ExportVC.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/canvas/ImageView.h"
#include "platform/canvas/Render.h"
#include "platform/canvas/TapGestureRecognizer.h"
#include "platform/core/Console.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"

using platform::canvas::TapGestureRecognizer;

EditorVC::EditorVC(QObject* parent) : platform::ViewController(parent) {}

EditorVC::~EditorVC() {
  // The undo entries and the export screen may hold stickers; none may call back into a dead editor.
  undoManagerDH.removeAllActions();
  if (canvasHost) canvasHost->setRootView(nullptr);
}

// --- Life cycle ---

void EditorVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  exportbtn->layer().setCornerRadius(5);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  navigationItem()->setTitle(QStringLiteral("Editor"));
  // The canvas keeps the recognizer, so the closure holds a QPointer rather than this; a tap after
  // the editor is destroyed is ignored.
  const QPointer<EditorVC> weakSelf(this);
  mainView->addGestureRecognizer(
      std::make_shared<TapGestureRecognizer>([weakSelf](TapGestureRecognizer& tap) {
        if (weakSelf) weakSelf->handleMainViewTap(&tap);
      }));
  buildBarButtons();
  setUpKeyboard();
  // All three panels start hidden; updateSelection and showBackgroundOptions reveal them.
  shapesOptionsContainer->hide();
  textOptionsContainer->hide();
  backgroundOptionsContainer->hide();
  updateUndoRedoButtons();
}

void EditorVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  // Repeated on each appearance so the bar stays hidden when the user comes back from a pushed
  // screen such as export.
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void EditorVC::viewDidAppear(bool animated) {
  platform::ViewController::viewDidAppear(animated);
  // isTemplateLoaded turns later appearances into no-ops once a load has succeeded.
  loadTemplateIfNeeded();
}

void EditorVC::loadTemplateIfNeeded() {
  if (isTemplateLoaded) return;
  // A JSON template wins over thumbnailUrl. With neither, or after a failed load, isTemplateLoaded
  // stays false and the next appearance tries again.
  if (isJsonTypeTemplate) {
    loadJsonTemplate();
  } else if (thumbnailUrl) {
    loadImageTemplate(*thumbnailUrl);
  }
}

void EditorVC::loadJsonTemplate() {
  TemplateLoader loader(templateType.designSize(), makeCanvasSquare());
  // Called for each sticker the loader makes, so template stickers report to this editor and take
  // taps like stickers added by hand.
  loader.adopt = [this](const std::shared_ptr<QuorStickerView>& sticker) {
    sticker->stickerViewDelegate = this;
    addTapRecognizers(sticker);
  };
  // The resource name is catName + "Json" + the number; for example, catName "Logos" with
  // templateNumb 3 gives "LogosJson3".
  if (loader.load(catName + QStringLiteral("Json") + QString::number(templateNumb), *mainView,
                  *backgroundImageView))
    isTemplateLoaded = true;
}

void EditorVC::loadImageTemplate(const QString& urlString) {
  makeCanvasSquare();
  // The callback gets the editor as an argument instead of capturing this, since downloadImage
  // calls it only while the editor exists.
  downloadImage(urlString, [](EditorVC& editor, const platform::Image& image) {
    // A background image completes the load here; otherwise addImageSticker sets isTemplateLoaded
    // itself.
    if (editor.isFromBackgrounds) {
      editor.backgroundImageView->setImage(image);
      editor.isTemplateLoaded = true;
    } else {
      editor.addImageSticker(image);
    }
  });
}
// Gives each embedded panel its delegate as it is created. The text and shape panels are also kept
// so updateSelection can hand them the selected sticker.
void EditorVC::prepareForSegue(platform::ViewController* destination) {
  if (auto* options = dynamic_cast<EditorOptionsVC*>(destination)) {
    options->delegate = this;
  } else if (auto* text = dynamic_cast<TextOptionsVC*>(destination)) {
    text->delegate = this;
    textOptionsVC = text;
  } else if (auto* shape = dynamic_cast<ShapeOptionsVC*>(destination)) {
    shape->delegate = this;
    shapeOptionsVC = shape;
  } else if (auto* background = dynamic_cast<BackgroundOptionsVC*>(destination)) {
    background->delegate = this;
  }
}

// --- Selection ---

void EditorVC::updateSelection() {
  // With no selection nothing is touched here; deselectAll therefore hides the panels and handles
  // itself first.
  if (!selectedStickerView) return;
  for (const auto& subview : mainView->subviews()) {
    auto sticker = std::dynamic_pointer_cast<QuorStickerView>(subview);
    if (!sticker) continue;
    if (sticker != selectedStickerView) {
      sticker->hideEditingHandles();
      continue;
    }
    sticker->showEditingHandles();
    const auto content = sticker->contentView();
    // Image content opens the shape panel and label content the text panel; any other content only
    // gets handles.
    if (std::dynamic_pointer_cast<CustomImageView>(content)) {
      shapesOptionsContainer->show();
      textOptionsContainer->hide();
      backgroundOptionsContainer->hide();
      if (shapeOptionsVC) {
        shapeOptionsVC->selectedStickerView = sticker;
        if (shapeOptionsVC->opacitySlider)
          shapeOptionsVC->opacitySlider->setValue(content->layer().opacity());
        // The angle comes from the transform's first column: a 90 degree rotation has m11 0 and
        // m12 1, so atan2 gives 90 for the slider.
        const QTransform t = sticker->transform();
        if (shapeOptionsVC->rotateSlider)
          shapeOptionsVC->rotateSlider->setValue(
              static_cast<float>(std::atan2(t.m12(), t.m11()) * 180 / M_PI));
      }
    } else if (std::dynamic_pointer_cast<CustomLabel>(content)) {
      textOptionsContainer->show();
      shapesOptionsContainer->hide();
      backgroundOptionsContainer->hide();
      if (textOptionsVC) {
        textOptionsVC->selectedStickerView = sticker;
        textOptionsVC->reloadForSelectedSticker();
      }
    }
  }
}

void EditorVC::deselectAll() {
  shapesOptionsContainer->hide();
  textOptionsContainer->hide();
  backgroundOptionsContainer->hide();
  if (selectedStickerView) selectedStickerView->hideEditingHandles();
  // Clearing after hiding the handles means the updateSelection that follows returns at once.
  selectedStickerView.reset();
  updateSelection();
}

void EditorVC::addTapRecognizers(const std::shared_ptr<QuorStickerView>& sticker) {
  const QPointer<EditorVC> weakSelf(this);
  // The last argument is the tap count: one tap selects, two also open the text editor.
  sticker->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
      [weakSelf](TapGestureRecognizer& tap) {
        if (weakSelf) weakSelf->handleTap(&tap);
      },
      1));
  sticker->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
      [weakSelf](TapGestureRecognizer& tap) {
        if (weakSelf) weakSelf->handleDoubleTap(&tap);
      },
      2));
}

void EditorVC::handleMainViewTap(TapGestureRecognizer*) { deselectAll(); }

void EditorVC::handleTap(TapGestureRecognizer* recognizer) {
  if (!recognizer || !recognizer->view()) return;
  // The view is turned back into a shared pointer so it can be stored as the selection; taps on
  // other kinds of view are ignored.
  auto sticker = std::dynamic_pointer_cast<QuorStickerView>(recognizer->view()->shared_from_this());
  if (!sticker) return;
  selectedStickerView = sticker;
  updateSelection();
}

void EditorVC::handleDoubleTap(TapGestureRecognizer* recognizer) {
  // Selecting first lets openEditText find the tapped sticker; for non-text content it returns and
  // only the selection changes.
  handleTap(recognizer);
  openEditText();
}

// --- Buttons ---

void EditorVC::backBtnPressed() {
  if (auto* navigation = navigationController()) navigation->popViewController(true);
}

void EditorVC::leftBtnPressed() { backBtnPressed(); }

void EditorVC::exportbtnPressed() { openExport(); }

void EditorVC::exportBtnPressed() { openExport(); }

void EditorVC::openExport() {
  // Deselecting first keeps the editing handles out of the snapshot.
  deselectAll();
  auto* navigation = navigationController();
  if (!navigation) return;
  auto* exportVC = platform::Storyboard::main().instantiate<ExportVC>(QStringLiteral("ExportVC"));
  // Without a host the scale is 1.0; on a 2.0 display a 390-point canvas is snapshotted at 780
  // pixels.
  const qreal scale = canvasHost ? canvasHost->devicePixelRatioF() : 1.0;
  exportVC->exportImage = platform::Image(platform::canvas::snapshot(*mainView, scale), scale);
  exportVC->exportView = mainView;
  navigation->pushViewController(exportVC, true);
}

// --- Sticker reports ---

void EditorVC::stickerViewDidBeginEditing(QuorStickerView*) {}

void EditorVC::stickerViewDidEndEditing(QuorStickerView*) {}

void EditorVC::stickerViewDidCustomButtonTap(QuorStickerView*) {}

void EditorVC::stickerViewDeleteButtonTap(QuorStickerView*) {
  // The alert acts on the selected sticker, the one showing the delete handle.
  confirmDelete();
}

// --- Text editing and deletion ---

void EditorVC::openEditText() {
  if (!selectedStickerView) return;
  auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView());
  if (!label) return;
  auto* editText = platform::Storyboard::main().instantiate<EditTextVC>(QStringLiteral("EditTextVC"));
  // The text screen starts from the current text and reports the result back through updateText.
  editText->textForEdit = label->text();
  editText->delegate = this;
  present(editText, true);
}

void EditorVC::updateText(const QString& text) {
  if (!selectedStickerView) return;
  auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView());
  if (!label) return;
  label->setText(text);
  // Refits the new text to the label's unchanged frame.
  label->fitFontToFrame();
}

void EditorVC::confirmDelete() {
  // "Yes" removes whichever sticker is selected when it is pressed; with no selection it only
  // deselects.
  auto* alert = new platform::AlertController(QStringLiteral("Delete"),
                                              QStringLiteral("Are you sure you want to delete?"),
                                              platform::AlertController::Style::Alert);
  const QPointer<EditorVC> weakSelf(this);
  alert->addAction(platform::AlertAction(QStringLiteral("Yes"), platform::AlertAction::Style::Default,
                                         [weakSelf](const platform::AlertAction&) {
                                           if (!weakSelf) return;
                                           if (weakSelf->selectedStickerView)
                                             weakSelf->selectedStickerView->removeFromSuperview();
                                           weakSelf->deselectAll();
                                         }));
  alert->addAction(platform::AlertAction(
      QStringLiteral("No"), platform::AlertAction::Style::Cancel, [](const platform::AlertAction&) {
        platform::Console::print(QStringLiteral("Handle Cancel Logic here"));
      }));
  present(alert, true);
}

// --- Option bar ---

void EditorVC::addText() {
  const QPointF c = mainView->bounds().center();
  // A 210×55 box centred on the canvas: on a 390-point canvas its origin is (90, 167.5).
  auto sticker = QuorStickerView::create(QRectF(c.x() - 105, c.y() - 27.5, 210, 55));
  sticker->stickerViewDelegate = this;

  auto label = std::make_shared<CustomLabel>();
  // The label has no text yet, so the refit inside setFrame does nothing; the font is set
  // explicitly below.
  label->setFrame(sticker->bounds());
  label->setText(QStringLiteral("Double Tap To Edit"));
  label->setNumberOfLines(0);
  // Where Helvetica is not installed, its metric twin Liberation Sans stands in.
  auto helvetica = platform::FontRegistry::named(QStringLiteral("Helvetica"), 20);
  if (!helvetica) helvetica = platform::FontRegistry::named(QStringLiteral("Liberation Sans"), 20);
  // With neither font installed, the 20-point system font is used.
  label->setFont(helvetica.value_or(platform::Font::systemFont(20)));
  label->setTextAlignment(platform::canvas::TextAlignment::Center);
  label->setTextColor(Qt::black);
  label->sizeToFit();

  sticker->setContentView(label);
  // Handles start hidden; the updateSelection below shows them, because the new sticker becomes
  // the selection.
  sticker->hideEditingHandles();
  addTapRecognizers(sticker);
  mainView->addSubview(sticker);

  selectedStickerView = sticker;
  updateSelection();
}

void EditorVC::showShapes() {
  auto* shapes = platform::Storyboard::main().instantiate<ShapesVC>(QStringLiteral("ShapesVC"));
  shapes->delegate = this;
  present(shapes, true);
}

// Only shows this panel; the shape and text panels keep their state until updateSelection or
// deselectAll changes them.
void EditorVC::showBackgroundOptions() { backgroundOptionsContainer->show(); }
