/*
 * Builds and serves the shared parts of the editing panels. makeStrips creates the option strip,
 * the colour strip and the colour picker image; makeColumn and addColorRow lay them out;
 * viewDidLoad makes the panel the data source and delegate of every list. Each list callback
 * branches on which list asked: the option strip reads optionsModel, the colour strip reads the
 * colour palette, and any other list is found in otherLists_ by pointer. So makeStrips must run
 * before makeColumn and addColorRow, and extra lists must be registered with addOtherList before
 * viewDidLoad. A colour tapped in the strip or reported by the picker ends in the subclass's
 * chooseColor.
 */
#include "editor/panels/ToolPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditorOptionsCVCell.h"
#include "platform/ui/DeviceIdiom.h"

ToolPanel::ToolPanel(QObject* parent) : platform::ViewController(parent) {}

platform::CollectionView* ToolPanel::makeStrips() {
  QWidget* root = view();
  optionsCV = new platform::CollectionView(root);
  optionsCV->setBackgroundColor(Qt::white);
  // The pad idiom doubles the strip's height, 130 points against 65.
  optionsCV->setFixedHeight(platform::DeviceIdiom::isPad() ? 130 : 65);
  EditorOptionsCVCell::prepareStrip(optionsCV);

  auto* colors = new platform::CollectionView(root);
  colors->setBackgroundColor(Qt::white);
  colors->setFixedHeight(80);
  ColorCVCell::prepareStrip(colors);

  colorPickerImage = new platform::ImageView(platform::Image(colorWheelImage(36, 2.0), 2.0), root);
  colorPickerImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  colorPickerImage->setFixedSize(40, 40);
  colorPickerImage->setCursor(Qt::PointingHandCursor);
  // Only the colour strip is returned. The subclass's colorStrip() must return this same pointer,
  // or the callbacks below cannot tell it apart from the other lists.
  return colors;
}

QVBoxLayout* ToolPanel::makeColumn() {
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 4);
  column->setSpacing(6);
  column->addWidget(optionsCV);
  // Rows added later, such as the colour row from addColorRow, go after this stretch, so they sit
  // at the bottom of the panel under the free space.
  column->addStretch(1);
  return column;
}

void ToolPanel::addColorRow(QVBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(8);
  row->addWidget(colorPickerImage);
  row->addWidget(colorStrip(), 1);
  column->addLayout(row);
}

void ToolPanel::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  // colorStrip() is virtual, so the subclass must already hold its strip here. A list registered
  // with addOtherList after this point never gets a delegate or data source.
  QList<platform::CollectionView*> lists{optionsCV, colorStrip()};
  for (const auto& other : otherLists_) lists.append(other.first);
  for (platform::CollectionView* list : lists) {
    list->setDelegate(this);
    list->setDataSource(this);
  }
  // Set explicitly so the image takes the clicks that drive the tap action below.
  colorPickerImage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  // The tap holds a guarded pointer, so a tap that arrives after the panel is destroyed does
  // nothing.
  const QPointer<ToolPanel> weakSelf(this);
  addTapAction(colorPickerImage, [weakSelf] {
    if (weakSelf) weakSelf->colorPickerBtnPressed();
  });
}

void ToolPanel::addOtherList(platform::CollectionView* list, OtherList content) {
  otherLists_.emplace_back(list, std::move(content));
}

const ToolPanel::OtherList* ToolPanel::otherList(platform::CollectionView* list) const {
  // A linear search in registration order, so if the same list is registered twice, the first
  // entry serves it.
  for (const auto& other : otherLists_)
    if (other.first == list) return &other.second;
  return nullptr;
}

void ToolPanel::showControls(const QList<QWidget*>& shown) {
  for (QWidget* control : controls()) {
    if (control) control->setHidden(!shown.contains(control));
  }
}

void ToolPanel::colorPickerBtnPressed() { presentColorPicker(); }

// The opened picker is remembered so the delegate callback can tell it from any other picker.
void ToolPanel::presentColorPicker() { activePicker_ = ::presentColorPicker(this, this); }

void ToolPanel::colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) {
  // A report from another picker, or from this one once activePicker_ is cleared, is dropped.
  // Clearing before chooseColor makes a second report from the same picker a no-op.
  if (!picker || activePicker_ != picker) return;
  activePicker_ = nullptr;
  chooseColor(picker->selectedColor());
  dismiss(true);
}

int ToolPanel::numberOfItems(platform::CollectionView* collectionView, int) {
  if (collectionView == optionsCV) return static_cast<int>(optionsModel.size());
  if (collectionView == colorStrip()) return static_cast<int>(colorPalette().size());
  const OtherList* other = otherList(collectionView);
  // An unknown list reports no items.
  return other ? other->count() : 0;
}

platform::CollectionViewCell* ToolPanel::cellForItem(platform::CollectionView* collectionView,
                                                     const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV)
    return EditorOptionsCVCell::dequeue(collectionView, row, optionsModel.at(row));
  if (collectionView == colorStrip()) return ColorCVCell::dequeue(collectionView, row);
  const OtherList* other = otherList(collectionView);
  return other ? other->cell(collectionView, indexPath) : nullptr;
}

std::optional<QSizeF> ToolPanel::sizeForItem(platform::CollectionView* collectionView,
                                             const platform::IndexPath&) {
  if (collectionView == optionsCV) return EditorOptionsCVCell::itemSize(collectionView);
  if (collectionView == colorStrip()) return ColorCVCell::itemSize(collectionView);
  const OtherList* other = otherList(collectionView);
  // An unknown list gets a zero size.
  return other ? other->itemSize : QSizeF(0, 0);
}

void ToolPanel::didSelectItem(platform::CollectionView* collectionView,
                              const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV) {
    // Rows past the model and options without a selection closure are ignored.
    if (row < static_cast<int>(optionsModel.size()) && optionsModel[row].selection)
      optionsModel[row].selection();
  } else if (collectionView == colorStrip()) {
    // at() assumes the row is within the palette, which numberOfItems reported for this strip.
    chooseColor(colorPalette().at(row));
  } else if (const OtherList* other = otherList(collectionView)) {
    other->select(row);
  }
}
