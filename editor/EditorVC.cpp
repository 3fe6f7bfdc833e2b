#include "editor/EditorVC.h"

#include <QHBoxLayout>
#include <cmath>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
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
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

using platform::canvas::TapGestureRecognizer;

namespace {

const QColor kAccent = QColor::fromRgbF(1 / 255.0f, 178 / 255.0f, 124 / 255.0f, 1);

platform::Button* makeToolButton(const QString& title, QWidget* parent) {
  auto* button = new platform::Button(platform::Button::ButtonType::Custom, parent);
  button->setTitle(title);
  button->setTitleColor(QColor(28, 28, 30));
  button->setTitleColor(QColor(174, 174, 178), platform::Button::State::Disabled);
  button->titleLabel()->setFont(platform::Font::systemFont(15));
  button->setMinimumSize(56, 32);
  return button;
}

// A custom-type bar button showing a system symbol in black, filling its fixed size.
platform::Button* makeBarSymbolButton(const QString& symbol, const QSize& size) {
  auto* button = new platform::Button(platform::Button::ButtonType::Custom);
  button->setTitleColor(Qt::black);
  button->setImage(platform::Image::systemImage(symbol));
  button->setFixedSize(size);
  button->setContentHorizontalAlignment(platform::Button::ContentAlignment::Fill);
  button->setContentVerticalAlignment(platform::Button::ContentAlignment::Fill);
  button->setTintColor(Qt::black);
  return button;
}

// A widget's height as a layout gives it: its size hint within its minimum and maximum.
int naturalHeight(const QWidget* widget) {
  return std::clamp(widget->sizeHint().height(), widget->minimumHeight(), widget->maximumHeight());
}

// The height of a layout item whether or not its widgets are shown: a widget's own, or for a row
// of widgets the tallest of them.
int itemHeight(QLayoutItem* item) {
  if (QWidget* widget = item->widget()) return naturalHeight(widget);
  int tallest = 0;
  if (QLayout* row = item->layout()) {
    const QMargins m = row->contentsMargins();
    for (int i = 0; i < row->count(); ++i) tallest = std::max(tallest, itemHeight(row->itemAt(i)));
    if (tallest > 0) tallest += m.top() + m.bottom();
  }
  return tallest;
}

// The height a tool panel needs with its tallest control shown: a panel is a column of its option
// strip and the controls of its options, of which it shows one at a time under the strip.
int tallestPanelHeight(QWidget* panel) {
  auto* column = panel ? qobject_cast<QBoxLayout*>(panel->layout()) : nullptr;
  if (!column) return panel ? naturalHeight(panel) : 0;
  int strip = 0;
  int tallest = 0;
  bool first = true;
  for (int i = 0; i < column->count(); ++i) {
    QLayoutItem* item = column->itemAt(i);
    if (item->spacerItem()) continue;
    const int height = itemHeight(item);
    if (first) {
      strip = height;
      first = false;
    } else {
      tallest = std::max(tallest, height);
    }
  }
  const QMargins m = column->contentsMargins();
  return m.top() + m.bottom() + strip + (tallest > 0 ? column->spacing() + tallest : 0);
}

}  // namespace

void EditorVC::HeightConstraint::setConstant(qreal constant) {
  constant_ = constant;
  if (!editor_ || !editor_->mainView) return;
  const QRectF frame = editor_->mainView->frame();
  editor_->mainView->setFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), constant)));
  editor_->layoutCanvas();
}

EditorVC::EditorVC(QObject* parent) : platform::ViewController(parent) {}

EditorVC::~EditorVC() {
  // The undo entries and the export screen may hold stickers; none may call back into a dead editor.
  undoManagerDH.removeAllActions();
  if (canvasHost) canvasHost->setRootView(nullptr);
}

// --- Life cycle ---

void EditorVC::loadView() {
  auto* root = new platform::View;
  root->setBackgroundColor(QColor(242, 242, 247));
  root->installEventFilter(this);
  setView(root);

  auto* topBar = new platform::View(root);
  topBar->setBackgroundColor(Qt::white);
  topBar_ = topBar;
  auto* bar = new QHBoxLayout(topBar);
  bar->setContentsMargins(12, 8, 12, 8);
  auto* back = makeBarSymbolButton("arrow.backward", QSize(28, 22));
  back->setParent(topBar);
  QObject::connect(back, &platform::Button::touchUpInside, this, [this] { backBtnPressed(); });
  bar->addWidget(back);
  bar->addStretch(1);
  undoBtn = makeToolButton(tr("Undo"), topBar);
  resetBtn = makeToolButton(tr("Reset"), topBar);
  redoBtn = makeToolButton(tr("Redo"), topBar);
  QObject::connect(undoBtn, &platform::Button::touchUpInside, this, [this] { undoBtnPressed(); });
  QObject::connect(resetBtn, &platform::Button::touchUpInside, this, [this] { resetBtnPressed(); });
  QObject::connect(redoBtn, &platform::Button::touchUpInside, this, [this] { redoBtnPressed(); });
  bar->addWidget(undoBtn);
  bar->addWidget(resetBtn);
  bar->addWidget(redoBtn);
  bar->addStretch(1);
  exportbtn = new platform::Button(platform::Button::ButtonType::Custom, topBar);
  exportbtn->setTitle(tr("Export"));
  exportbtn->setTitleColor(Qt::white);
  exportbtn->setBackgroundColor(kAccent);
  QFont exportFont = platform::Font::systemFont(15);
  exportFont.setBold(true);
  exportbtn->titleLabel()->setFont(exportFont);
  exportbtn->setMinimumSize(76, 32);
  QObject::connect(exportbtn, &platform::Button::touchUpInside, this, [this] { exportbtnPressed(); });
  bar->addWidget(exportbtn);

  // The design's side W is the idiom's, whatever the window: the host shows it scaled to the square
  // the window leaves for it.
  const double side = designCanvasSide();
  canvasHost = new platform::canvas::CanvasHost(root);
  mainView = std::make_shared<platform::canvas::View>(QRectF(0, 0, side, side));
  mainView->setBackgroundColor(Qt::white);
  mainView->setClipsToBounds(true);
  canvasHost->setRootFollowsSize(false);
  canvasHost->setRootView(mainView);
  backgroundImageView = std::make_shared<platform::canvas::ImageView>();
  backgroundImageView->setFrame(mainView->bounds());
  backgroundImageView->setAutoresizingMask(platform::canvas::FlexibleWidth |
                                           platform::canvas::FlexibleHeight);
  mainView->addSubview(backgroundImageView);
  mainViewHeight.editor_ = this;

  // The text, shape and background panels share one place, the background panel in front; the
  // canvas never lies under one of them.
  auto* panelSlot = new platform::View(root);
  panelSlot->setBackgroundColor(Qt::white);
  panelSlot_ = panelSlot;
  auto makeContainer = [this](QWidget* parent) {
    auto* container = new platform::View(parent);
    container->setBackgroundColor(Qt::white);
    container->installEventFilter(this);
    return container;
  };
  textOptionsContainer = makeContainer(panelSlot_);
  shapesOptionsContainer = makeContainer(panelSlot_);
  backgroundOptionsContainer = makeContainer(panelSlot_);
  editorOptionsContainer = makeContainer(root);

  // The embed segues of the four panels; a panel whose screen is not registered leaves its
  // container empty.
  embedPanel(QStringLiteral("TextOptionsVC"), textOptionsContainer);
  embedPanel(QStringLiteral("ShapeOptionsVC"), shapesOptionsContainer);
  embedPanel(QStringLiteral("BackgroundOptionsVC"), backgroundOptionsContainer);
  embedPanel(QStringLiteral("EditorOptionsVC"), editorOptionsContainer);

  // One height for every panel, the tallest with its tallest control shown, so that the canvas
  // does not change size as the selection moves from a text to a shape.
  panelHeight_ = 0;
  for (QWidget* container :
       {textOptionsContainer.data(), shapesOptionsContainer.data(), backgroundOptionsContainer.data()}) {
    QWidget* panel = container->layout() && container->layout()->count() > 0
                         ? container->layout()->itemAt(0)->widget()
                         : nullptr;
    panelHeight_ = std::max(panelHeight_, tallestPanelHeight(panel));
  }
}

double EditorVC::designCanvasSide() {
  return platform::DeviceIdiom::isPad() ? kPadCanvasSide : kPhoneCanvasSide;
}

bool EditorVC::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == viewIfLoaded() ? type == QEvent::Resize
                                : (type == QEvent::ShowToParent || type == QEvent::HideToParent) &&
                                      (watched == textOptionsContainer || watched == shapesOptionsContainer ||
                                       watched == backgroundOptionsContainer))
    layoutCanvas();
  return platform::ViewController::eventFilter(watched, event);
}

void EditorVC::layoutCanvas() {
  QWidget* root = viewIfLoaded();
  if (!root || !canvasHost || !topBar_ || !panelSlot_ || !editorOptionsContainer) return;
  const int width = root->width();
  const int height = root->height();
  const int top = naturalHeight(topBar_);
  const int bottom = std::min(naturalHeight(editorOptionsContainer), std::max(0, height - top));
  topBar_->setGeometry(0, 0, width, top);
  editorOptionsContainer->setGeometry(0, height - bottom, width, bottom);

  // Between the two bars: the canvas, as the largest square there, centred across; and whichever
  // panel is open. A panel opens beside the canvas where the window is wide enough to hold it
  // there, so the canvas keeps its size; otherwise below it, and the canvas gives way. What the
  // square leaves below it belongs to the panels' white place, so no empty band parts the canvas
  // from the tools.
  const int between = std::max(0, height - top - bottom);
  const int full = std::min(width, between);
  bool panelOpen = false;
  for (QWidget* container :
       {textOptionsContainer.data(), shapesOptionsContainer.data(), backgroundOptionsContainer.data()})
    panelOpen = panelOpen || (container && !container->isHidden());
  int side = full;
  QRect panels;
  if (panelOpen && (width - full) / 2 >= kSidePanelMinimumWidth) {
    const int right = (width - full) / 2 + full;
    panels = QRect(right, top, width - right, full);
  } else {
    if (panelOpen) side = std::max(0, std::min(width, between - panelHeight_));
    panels = QRect(0, top + side, width, between - side);
  }
  canvasHost->setGeometry((width - side) / 2, top, side, side);
  panelSlot_->setGeometry(panels);
  for (QWidget* container :
       {textOptionsContainer.data(), shapesOptionsContainer.data(), backgroundOptionsContainer.data()})
    if (container) container->setGeometry(0, 0, panels.width(), std::min(panels.height(), panelHeight_));
}

void EditorVC::embedPanel(const QString& identifier, QWidget* container) {
  if (!platform::Storyboard::main().contains(identifier)) return;
  embed(platform::Storyboard::main().instantiateViewController(identifier), container);
}

void EditorVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  exportbtn->layer().setCornerRadius(5);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  navigationItem()->setTitle(QStringLiteral("Editor"));
  const QPointer<EditorVC> weakSelf(this);
  mainView->addGestureRecognizer(
      std::make_shared<TapGestureRecognizer>([weakSelf](TapGestureRecognizer& tap) {
        if (weakSelf) weakSelf->handleMainViewTap(&tap);
      }));
  buildBarButtons();
  setUpKeyboard();
  shapesOptionsContainer->hide();
  textOptionsContainer->hide();
  backgroundOptionsContainer->hide();
  updateUndoRedoButtons();
}

void EditorVC::buildBarButtons() {
  platform::Button* left = makeBarSymbolButton("arrow.backward", QSize(28, 22));
  QObject::connect(left, &platform::Button::touchUpInside, this, [this] { leftBtnPressed(); });
  navigationItem()->setLeftBarButtonItems({new platform::BarButtonItem(left)});
  platform::Button* right = makeBarSymbolButton("arrow.up.forward.square.fill", QSize(35, 30));
  QObject::connect(right, &platform::Button::touchUpInside, this, [this] { exportBtnPressed(); });
  navigationItem()->setRightBarButtonItems({new platform::BarButtonItem(right)});
}

void EditorVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void EditorVC::viewDidAppear(bool animated) {
  platform::ViewController::viewDidAppear(animated);
  loadTemplateIfNeeded();
}

void EditorVC::loadTemplateIfNeeded() {
  if (isTemplateLoaded) return;
  if (isJsonTypeTemplate) {
    loadJsonTemplate();
  } else if (thumbnailUrl) {
    loadImageTemplate(*thumbnailUrl);
  }
}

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
    if (std::dynamic_pointer_cast<CustomImageView>(content)) {
      shapesOptionsContainer->show();
      textOptionsContainer->hide();
      backgroundOptionsContainer->hide();
      if (shapeOptionsVC) {
        shapeOptionsVC->selectedStickerView = sticker;
        if (shapeOptionsVC->opacitySlider)
          shapeOptionsVC->opacitySlider->setValue(content->layer().opacity());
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
  selectedStickerView.reset();
  updateSelection();
}

void EditorVC::addTapRecognizers(const std::shared_ptr<QuorStickerView>& sticker) {
  const QPointer<EditorVC> weakSelf(this);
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
  auto sticker = std::dynamic_pointer_cast<QuorStickerView>(recognizer->view()->shared_from_this());
  if (!sticker) return;
  selectedStickerView = sticker;
  updateSelection();
}

void EditorVC::handleDoubleTap(TapGestureRecognizer* recognizer) {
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
  deselectAll();
  auto* navigation = navigationController();
  if (!navigation) return;
  auto* exportVC = platform::Storyboard::main().instantiate<ExportVC>(QStringLiteral("ExportVC"));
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
  editText->textForEdit = label->text();
  editText->delegate = this;
  present(editText, true);
}

void EditorVC::updateText(const QString& text) {
  if (!selectedStickerView) return;
  auto label = std::dynamic_pointer_cast<CustomLabel>(selectedStickerView->contentView());
  if (!label) return;
  label->setText(text);
  label->fitFontToFrame();
}

void EditorVC::confirmDelete() {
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
  auto sticker = QuorStickerView::create(QRectF(c.x() - 105, c.y() - 27.5, 210, 55));
  sticker->stickerViewDelegate = this;

  auto label = std::make_shared<CustomLabel>();
  label->setFrame(sticker->bounds());
  label->setText(QStringLiteral("Double Tap To Edit"));
  label->setNumberOfLines(0);
  // Where Helvetica is not installed, its metric twin Liberation Sans stands in.
  auto helvetica = platform::FontRegistry::named(QStringLiteral("Helvetica"), 20);
  if (!helvetica) helvetica = platform::FontRegistry::named(QStringLiteral("Liberation Sans"), 20);
  label->setFont(helvetica.value_or(platform::Font::systemFont(20)));
  label->setTextAlignment(platform::canvas::TextAlignment::Center);
  label->setTextColor(Qt::black);
  label->sizeToFit();

  sticker->setContentView(label);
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

void EditorVC::showBackgroundOptions() { backgroundOptionsContainer->show(); }
