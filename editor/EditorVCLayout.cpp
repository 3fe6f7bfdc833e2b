// The editor's regions, built once when the view loads, and their layout in any window size.
#include <QHBoxLayout>

#include "editor/EditorVC.h"
#include "editor/panels/BackgroundOptionsVC.h"
#include "editor/panels/EditorOptionsVC.h"
#include "editor/panels/ShapeOptionsVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/canvas/ImageView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/View.h"

namespace {

const QColor kAccent = platform::Palette::accent();

platform::Button* makeToolButton(const QString& title, QWidget* parent) {
  auto* button = new platform::Button(platform::Button::ButtonType::Custom, parent);
  button->setTitle(title);
  button->setTitleColor(platform::Palette::strongText());
  button->setTitleColor(platform::Palette::disabledText(), platform::Button::State::Disabled);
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

void EditorVC::loadView() {
  auto* root = new platform::View;
  root->setBackgroundColor(platform::Palette::groupedBackground());
  root->installEventFilter(this);
  setView(root);
  buildTopBar(root);
  buildCanvas(root);
  buildPanels(root);
}

void EditorVC::buildTopBar(QWidget* root) {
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
}

void EditorVC::buildCanvas(QWidget* root) {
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
  edits.background = backgroundImageView;
  mainViewHeight.editor_ = this;
}

void EditorVC::buildPanels(QWidget* root) {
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

  // The embed segues of the four panels: prepareForSegue makes the editor their delegate.
  embed(new TextOptionsVC, textOptionsContainer);
  embed(new ShapeOptionsVC, shapesOptionsContainer);
  embed(new BackgroundOptionsVC, backgroundOptionsContainer);
  embed(new EditorOptionsVC, editorOptionsContainer);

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

void EditorVC::buildBarButtons() {
  platform::Button* left = makeBarSymbolButton("arrow.backward", QSize(28, 22));
  QObject::connect(left, &platform::Button::touchUpInside, this, [this] { leftBtnPressed(); });
  navigationItem()->setLeftBarButtonItems({new platform::BarButtonItem(left)});
  platform::Button* right = makeBarSymbolButton("arrow.up.forward.square.fill", QSize(35, 30));
  QObject::connect(right, &platform::Button::touchUpInside, this, [this] { exportBtnPressed(); });
  navigationItem()->setRightBarButtonItems({new platform::BarButtonItem(right)});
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
double EditorVC::makeCanvasSquare() {
  const double s = templateType.designSize();
  const double w = mainView->bounds().width();
  mainViewHeight.setConstant(s / s * w);
  return w;
}
