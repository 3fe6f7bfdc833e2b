/*
 * Builds and runs the export screen: a preview of the snapshot, choice fields for file type and
 * quality, Save and Share buttons, and a bottom sheet that lists the options of whichever field
 * was tapped. loadView builds the whole widget tree; viewDidLoad adds the navigation items, the
 * option models and the list wiring. One collection view serves both sheets and is switched by
 * isFormatSelected, so showSheet sets that flag before it lays out and reloads, and every data
 * source method reads it. Clicks, hovers, keys and resizes all arrive through eventFilter, and
 * tap() sends the four tappable views to their handlers.
 */
#include "export/ExportVC.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "common/AppFonts.h"
#include "common/BackButton.h"
#include "export/ExportCollectionViewCell.h"
#include "platform/canvas/Render.h"
#include "platform/canvas/View.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/HoverHighlight.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ReviewPrompt.h"

namespace {

// Format rows are taller than quality rows because they carry a description under the name.
constexpr double kFormatRowHeight = 75;
constexpr double kQualityRowHeight = 60;
// The header and bottom padding both count in the sheet height computed in layoutBottomSheet.
constexpr int kSheetHeaderHeight = 52;
constexpr int kSheetBottomPadding = 24;
// On a wide window the sheet keeps a readable width, centred, instead of rows across the screen.
constexpr int kSheetMaxWidth = 600;
const QColor kAccent = platform::Palette::accent();
// The background of the two choice fields.
const QColor kFieldColor(244, 245, 247);

QFont screenFont(double size) { return poppinsRegular(size); }

// The parent owns the returned label.
platform::Label* makeLabel(const QString& text, double size, const QColor& color, QWidget* parent) {
  auto* label = new platform::Label(text, parent);
  label->setFont(screenFont(size));
  label->setTextColor(color);
  return label;
}

// A tappable field of the settings stack: a caption on the left, the current choice and a
// disclosure mark on the right.
void fillChoiceField(platform::View* field, const QString& caption, platform::Label* value) {
  field->setBackgroundColor(kFieldColor);
  field->setMinimumHeight(52);
  field->setCursor(Qt::PointingHandCursor);
  // The value label comes from the caller, so the screen keeps a pointer and can rewrite it after
  // a choice; the caption is not kept.
  auto* row = new QHBoxLayout(field);
  row->setContentsMargins(16, 0, 16, 0);
  row->addWidget(makeLabel(caption, 15, platform::Palette::captionText(), field));
  row->addStretch(1);
  row->addWidget(value);
  row->addSpacing(8);
  row->addWidget(makeLabel(QStringLiteral("\u25BE"), 15, Qt::black, field));
}

// A destination button of the bottom row.
void fillActionView(platform::View* view, const QString& title, const QColor& fill, const QColor& ink) {
  // Used for Save on the accent fill and for Share on black, both with white text.
  view->setBackgroundColor(fill);
  view->setMinimumHeight(50);
  view->setCursor(Qt::PointingHandCursor);
  auto* layout = new QHBoxLayout(view);
  layout->setContentsMargins(12, 0, 12, 0);
  auto* label = makeLabel(title, 16, ink, view);
  label->setTextAlignment(Qt::AlignCenter);
  layout->addWidget(label);
}

}  // namespace

ExportVC::ExportVC(QObject* parent) : platform::ViewController(parent) {}

ExportVC::~ExportVC() {
  // The list outlives nothing here, but it must not call back while the screen is being torn down.
  if (collectionViewExportSetting) {
    collectionViewExportSetting->setDataSource(nullptr);
    collectionViewExportSetting->setDelegate(nullptr);
  }
}

// Builds the widgets only. The option models, the list's delegate and the preview image come in
// viewDidLoad.
void ExportVC::loadView() {
  auto* root = new platform::View;
  root->setObjectName("ExportVC");
  root->setBackgroundColor(QColor(Qt::white));
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(16);

  exportImageView = new platform::ImageView(root);
  exportImageView->setObjectName("exportImageView");
  exportImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  exportImageView->setMinimumSize(120, 120);
  exportImageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Stretch factor 1 gives the preview all the height that the fields and buttons leave.
  column->addWidget(exportImageView, 1);

  exportStackView = new platform::View(root);
  exportStackView->setObjectName("exportStackView");
  auto* stack = new QVBoxLayout(exportStackView);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(12);
  chooseFormatView = new CornerView(exportStackView);
  chooseFormatView->setObjectName("chooseFormatView");
  // Rounded without clipping: the field's texts stay inside anyway, and a clipping view repaints
  // through an offscreen effect.
  chooseFormatView->layer().setCornerRadius(10);
  // "JPG" and "Low" match the rows the models below mark first.
  formatLbl = makeLabel(QStringLiteral("JPG"), 15, Qt::black, chooseFormatView);
  fillChoiceField(chooseFormatView, tr("File Type"), formatLbl);
  stack->addWidget(chooseFormatView);
  chooseImageQualityView = new platform::View(exportStackView);
  chooseImageQualityView->setObjectName("chooseImageQualityView");
  chooseImageQualityView->layer().setCornerRadius(10);
  qualityLbl = makeLabel(QStringLiteral("Low"), 15, Qt::black, chooseImageQualityView);
  fillChoiceField(chooseImageQualityView, tr("Quality"), qualityLbl);
  stack->addWidget(chooseImageQualityView);
  column->addWidget(exportStackView);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(12);
  saveView = new platform::View(root);
  saveView->setObjectName("saveView");
  fillActionView(saveView, tr("Save"), kAccent, Qt::white);
  shareView = new platform::View(root);
  shareView->setObjectName("shareView");
  fillActionView(shareView, tr("Share"), Qt::black, Qt::white);
  actions->addWidget(saveView, 1);
  actions->addWidget(shareView, 1);
  column->addLayout(actions);

  // The sheet lies over the whole screen: a dimmed backdrop that closes it, and the card with the
  // list at the bottom edge.
  bottomView = new platform::View(root);
  bottomView->setObjectName("bottomView");
  // The dimmed backdrop covers the screen behind the card.
  bottomView->setBackgroundColor(platform::Palette::sheetDim());
  sheetCard_ = new platform::View(bottomView);
  sheetCard_->setObjectName("exportSheetCard");
  sheetCard_->setBackgroundColor(QColor(Qt::white));
  sheetCard_->layer().setCornerRadius(16);
  auto* card = new QVBoxLayout(sheetCard_);
  // The bottom margin includes the 16 points the card reaches below the screen edge, so the list
  // ends above the visible edge.
  card->setContentsMargins(16, 0, 16, kSheetBottomPadding + 16);
  card->setSpacing(0);
  auto* header = new QHBoxLayout;
  sheetTitle_ = makeLabel(QString(), 17, Qt::black, sheetCard_);
  sheetTitle_->setFont(screenTitleFont(17));
  header->addWidget(sheetTitle_, 1);
  auto* close = new platform::Button(platform::Button::ButtonType::System, sheetCard_);
  close->setObjectName("closeBottomSheet");
  close->setTitle(tr("Done"));
  // Done only hides the sheet; the current choice stays.
  connect(close, &platform::Button::touchUpInside, this, [this] { closeBottomSheet(); });
  header->addWidget(close);
  auto* headerBox = new QWidget(sheetCard_);
  headerBox->setFixedHeight(kSheetHeaderHeight);
  headerBox->setLayout(header);
  header->setContentsMargins(4, 0, 0, 0);
  card->addWidget(headerBox);
  collectionViewExportSetting = new platform::CollectionView(sheetCard_);
  collectionViewExportSetting->setObjectName("collectionViewExportSetting");
  // With no spacing, rows of sizeForItem's height stack exactly, matching the row sum in
  // layoutBottomSheet.
  collectionViewExportSetting->collectionViewLayout().setMinimumLineSpacing(0);
  collectionViewExportSetting->collectionViewLayout().setMinimumInteritemSpacing(0);
  collectionViewExportSetting->setShowsScrollIndicators(false);
  // Registered under the id that cellForItem dequeues and casts to this type.
  collectionViewExportSetting->registerCell<ExportCollectionViewCell>(
      ExportCollectionViewCell::reuseIdentifier);
  card->addWidget(collectionViewExportSetting, 1);

  // The root is watched for resizes that move the sheet, the backdrop for clicks that close it,
  // and the preview for resizes that may sharpen it.
  root->installEventFilter(this);
  bottomView->installEventFilter(this);
  exportImageView->installEventFilter(this);
  setView(root);
}

void ExportVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  // Shows the navigation bar, so the title, the print button and the back button are visible.
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  navigationItem()->setTitle(QStringLiteral("Export"));

  // The platform decides whether a prompt is shown; the screen asks on every load.
  platform::ReviewPrompt::requestReview();

  auto* print = new platform::Button(platform::Button::ButtonType::Custom);
  print->setObjectName("printButton");
  print->setImage(platform::Image::named("printing"), platform::Button::State::Normal);
  // The print button goes to rightBtnPressed.
  connect(print, &platform::Button::touchUpInside, this, [this] { rightBtnPressed(); });
  print->setFixedSize(35, 35);
  print->setContentHorizontalAlignment(platform::Button::ContentAlignment::Fill);
  print->setContentVerticalAlignment(platform::Button::ContentAlignment::Fill);
  print->setTintColor(QColor(Qt::black));
  navigationItem()->setRightBarButtonItems({new platform::BarButtonItem(print)});

  setUpBackButton(this);

  exportStackView->layer().setCornerRadius(5);
  saveView->layer().setCornerRadius(5);
  shareView->layer().setCornerRadius(5);

  // These four views act as buttons; their clicks, hovers and keys reach eventFilter.
  for (QWidget* tappable :
       {static_cast<QWidget*>(chooseFormatView), static_cast<QWidget*>(chooseImageQualityView),
        static_cast<QWidget*>(saveView), static_cast<QWidget*>(shareView)}) {
    // Set explicitly so the views receive the clicks the filter watches.
    tappable->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    tappable->installEventFilter(this);
    // As buttons: the Tab key stops on them, Return and Space tap them, the pointer shows it can.
    tappable->setFocusPolicy(Qt::TabFocus);
    tappable->setCursor(Qt::PointingHandCursor);
  }

  // The closures stored in the models hold a guarded pointer, so running one after the screen is
  // gone does nothing.
  const QPointer<ExportVC> weak(this);
  // Each closure stores only the choice. The field's label is updated by didSelectOption.
  auto chooseFormat = [weak](FormatType format) {
    return [weak, format] {
      if (weak) weak->formatType = format;
    };
  };
  auto chooseQuality = [weak](QualityType quality) {
    return [weak, quality] {
      if (weak) weak->qualityType = quality;
    };
  };
  // These initial isSelected flags are overwritten in cellForItem, which compares each name with
  // the current choice.
  formatModal = {
      {QStringLiteral("JPG"), QStringLiteral("Best For Sharing with no transparency."), true,
       chooseFormat(FormatType::JPG)},
      {QStringLiteral("PNG"), QStringLiteral("Best Image with transparency."), false,
       chooseFormat(FormatType::PNG)},
      {QStringLiteral("PDF"), QStringLiteral("Best for printing."), false, chooseFormat(FormatType::PDF)},
  };
  collectionViewExportSetting->reloadData();
  qualityModal = {
      {QStringLiteral("Low"), QString(), true, chooseQuality(QualityType::Low)},
      {QStringLiteral("Medium"), QString(), false, chooseQuality(QualityType::Medium)},
      {QStringLiteral("High"), QString(), false, chooseQuality(QualityType::High)},
  };
  collectionViewExportSetting->reloadData();

  // From here on, the list asks this screen for its rows and reports taps to it.
  collectionViewExportSetting->setDelegate(this);
  collectionViewExportSetting->setDataSource(this);
  // The sheet starts hidden and opens only from a choice field.
  bottomView->hide();
  // Without a snapshot, the preview shows an empty image.
  exportImageView->setImage(exportImage.value_or(platform::Image()));
}

void ExportVC::leftBtnPressed() {
  // Back pops this screen off the navigation stack.
  if (auto* navigation = navigationController()) navigation->popViewController(true);
}

void ExportVC::handleChooseFormatViewTap() { showFormatSheet(); }

void ExportVC::handleChooseImageQualityViewTap() { showQualitySheet(); }

void ExportVC::closeBottomSheet() {
  // Only hides the sheet; nothing chosen is undone.
  if (bottomView) bottomView->hide();
}

// Returns true, after closing the sheet, only when a sheet is open; otherwise it leaves the key
// alone.
bool ExportVC::cancelOnEscape() {
  if (!bottomView || bottomView->isHidden()) return false;
  closeBottomSheet();
  return true;
}

void ExportVC::showFormatSheet() { showSheet(true); }

void ExportVC::showQualitySheet() { showSheet(false); }

void ExportVC::showSheet(bool formats) {
  // Forces the view to load, so the sheet's widgets exist even when this runs before the screen is
  // shown.
  view();
  // The flag comes first, because the title, the layout and the reload all read it.
  isFormatSelected = formats;
  sheetTitle_->setText(formats ? tr("Choose File Type") : tr("Choose Quality"));
  layoutBottomSheet();
  bottomView->show();
  // Raised above the fields and buttons, which are siblings under the root.
  bottomView->raise();
  // Reloads after the flag changes, so the list shows the new sheet's rows.
  collectionViewExportSetting->reloadData();
}

void ExportVC::layoutBottomSheet() {
  // viewIfLoaded does not force loading, so a call before the view exists does nothing.
  QWidget* root = viewIfLoaded();
  if (!root || !bottomView) return;
  bottomView->setGeometry(root->rect());
  const QList<ExportModal>& rows = isFormatSelected ? formatModal : qualityModal;
  const double rowHeight = isFormatSelected ? kFormatRowHeight : kQualityRowHeight;
  // Three quality rows need 3 × 60 = 180 points and three format rows 3 × 75 = 225.
  const int listHeight = int(std::ceil(rows.size() * rowHeight));
  // For the format sheet this is 52 + 225 + 24 + 16 = 317, clamped to the screen height.
  const int height = std::min(root->height(), kSheetHeaderHeight + listHeight + kSheetBottomPadding + 16);
  // The card reaches past the bottom edge so only its upper corners show rounded.
  const int width = std::min(root->width(), kSheetMaxWidth);
  // The sheet is centred horizontally. A 1000-wide screen gives a 600-wide card at x = 200; a
  // 390-wide screen gives 390 at x = 0. The card is 16 points taller than the visible height, 333
  // for the format sheet.
  sheetCard_->setGeometry((root->width() - width) / 2, root->height() - height, width, height + 16);
}

void ExportVC::didSelectOption(const platform::IndexPath& indexPath) {
  QList<ExportModal>& rows = isFormatSelected ? formatModal : qualityModal;
  // Rows outside the current model are ignored.
  if (indexPath.item < 0 || indexPath.item >= rows.size()) return;
  const ExportModal row = rows[indexPath.item];
  // Runs the closure that stores the new format or quality, then copies the row's name into that
  // field's label.
  if (row.selection) row.selection();
  // The label is a guarded pointer and may be gone.
  if (platform::Label* label = isFormatSelected ? formatLbl.data() : qualityLbl.data())
    label->setText(row.name);
  closeBottomSheet();
}

int ExportVC::numberOfItems(platform::CollectionView*, int) {
  // The count follows whichever sheet is open.
  return isFormatSelected ? formatModal.size() : qualityModal.size();
}

platform::CollectionViewCell* ExportVC::cellForItem(platform::CollectionView* collectionView,
                                                    const platform::IndexPath& indexPath) {
  // The static_cast relies on loadView registering this cell type under the id.
  auto* cell = static_cast<ExportCollectionViewCell*>(
      collectionView->dequeueReusableCell(ExportCollectionViewCell::reuseIdentifier, indexPath));
  QList<ExportModal>& rows = isFormatSelected ? formatModal : qualityModal;
  if (indexPath.item < 0 || indexPath.item >= rows.size()) return cell;
  // The marked row is whichever name equals text() of the stored choice, so the mark always
  // follows formatType or qualityType, not the models' initial flags.
  const QString current = isFormatSelected ? text(formatType) : text(qualityType);
  ExportModal& row = rows[indexPath.item];
  row.isSelected = row.name == current;
  cell->configure(row.name, row.desc, row.isSelected);
  // Format rows lift the name 8 points to make room for the description; quality rows have none
  // and stay centred.
  cell->setNameTopConstraint(isFormatSelected ? -8 : 0);
  return cell;
}

std::optional<QSizeF> ExportVC::sizeForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath&) {
  // Each row spans the list's full visible width, so rows stack one per line.
  return QSizeF(collectionView->viewport()->width(), isFormatSelected ? kFormatRowHeight : kQualityRowHeight);
}

void ExportVC::didSelectItem(platform::CollectionView*, const platform::IndexPath& indexPath) {
  didSelectOption(indexPath);
}

void ExportVC::sharpenPreview() {
  // Needs the canvas, a non-empty snapshot and the preview widget.
  if (!exportView || !exportImage || exportImage->isNull() || !exportImageView) return;
  const QSizeF canvas = exportView->bounds().size();
  if (canvas.isEmpty()) return;
  // The part of the widget the image fills under its content mode.
  const QRectF shown = platform::ImageView::imageRect(exportImage->size(), exportImageView->rect(),
                                                      exportImageView->contentMode());
  // Whole pixels per point keep the snapshot's size in points that of the canvas.
  const qreal needed =
      std::ceil(shown.width() * exportImageView->devicePixelRatioF() / canvas.width() - 0.01);
  // The snapshot is only ever made denser, never coarser; the canvas is the editor's, unchanged
  // while this screen covers it.
  if (needed <= exportImage->qimage().width() / canvas.width() + 0.01) return;
  // Example: a 300-point canvas shown 600 wide at ratio 2 needs ceil(1200 / 300 − 0.01) = 4 pixels
  // per point. A 600-pixel snapshot (2 per point) is redrawn at 4; a 1200-pixel one (4.01 with the
  // slack) is kept.
  exportImage = platform::Image(platform::canvas::snapshot(*exportView, needed), needed);
  exportImageView->setImage(*exportImage);
}

bool ExportVC::eventFilter(QObject* watched, QEvent* event) {
  // A root resize relayouts the sheet and still lets the resize through.
  if (watched == viewIfLoaded() && event->type() == QEvent::Resize) {
    layoutBottomSheet();
    return false;
  }
  // The type first: other events reach the filter while the view is being destroyed.
  if (event->type() == QEvent::Resize && watched == exportImageView) {
    // A preview resize may call for a denser snapshot; the event still passes.
    sharpenPreview();
    return false;
  }
  const auto isTappable = [this, watched] {
    return watched == chooseFormatView || watched == chooseImageQualityView || watched == saveView ||
           watched == shareView;
  };
  // Hover only changes the highlight; the event continues.
  if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) && isTappable()) {
    platform::HoverHighlight::setHovered(static_cast<QWidget*>(watched), event->type() == QEvent::Enter);
    return false;
  }
  if (event->type() == QEvent::KeyPress && isTappable()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys pass on to the focused view.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
    tap(watched);
    // A handled key is consumed.
    return true;
  }
  // Other event types go to the base filter.
  if (event->type() != QEvent::MouseButtonRelease)
    return platform::ViewController::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  // As with a button, only a left-button release inside the view counts; a release dragged outside
  // does nothing.
  if (mouse->button() != Qt::LeftButton || !widget || !widget->rect().contains(mouse->position().toPoint()))
    return false;
  if (watched == bottomView) {
    // Only the backdrop closes the sheet; the card's own clicks land in its children.
    if (!sheetCard_->geometry().contains(mouse->position().toPoint())) closeBottomSheet();
  } else {
    // The root and the preview also reach this line; tap() ignores anything other than the four
    // tappable views.
    tap(watched);
  }
  // Clicks are not consumed, so the watched view still sees them.
  return false;
}

void ExportVC::tap(QObject* tappable) {
  // The single router for clicks and keys, so both inputs run the same handlers.
  if (tappable == chooseFormatView) {
    handleChooseFormatViewTap();
  } else if (tappable == chooseImageQualityView) {
    handleChooseImageQualityViewTap();
  } else if (tappable == saveView) {
    handleSaveViewTap();
  } else if (tappable == shareView) {
    handleShareViewTap();
  }
}
