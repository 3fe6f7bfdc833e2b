/*
 * Builds the editor's option bar as a single-row strip of four entries and turns a tapped entry
 * into the matching EditorOptionsDelegate call. loadView creates the strip. viewDidLoad makes this
 * controller the strip's data source and delegate, then fills optionsModel, whose order is the
 * order of the cells. Each entry's selection closure does the forwarding.
 */
#include "editor/panels/EditorOptionsVC.h"

#include <QVBoxLayout>
#include <QtMath>

#include "editor/panels/EditorOptionsCVCell.h"

EditorOptionsVC::EditorOptionsVC(QObject* parent) : platform::ViewController(parent) {}

void EditorOptionsVC::loadView() {
  platform::ViewController::loadView();
  auto* strip = new platform::CollectionView(view());
  strip->setBackgroundColor(Qt::white);
  auto* layout = new QVBoxLayout(view());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(strip);
  // One row of entries: the strip is exactly as tall as they are, so it never wraps into columns.
  strip->setFixedHeight(qCeil(EditorOptionsCVCell::itemSize(strip).height()) + 2);
  optionsCV = strip;
}

void EditorOptionsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  // Registering the cell type here comes before the reload in setupOptions, which dequeues cells
  // under that identifier.
  EditorOptionsCVCell::prepareStrip(optionsCV);
  optionsCV->setDelegate(this);
  optionsCV->setDataSource(this);
  setupOptions();
}

void EditorOptionsVC::setupOptions() {
  // The callbacks read the delegate when they run, so a strip whose editor is gone does nothing.
  const QPointer<EditorOptionsVC> weakSelf(this);
  // Turns a member of EditorOptionsDelegate into a closure, so the four entries below differ only
  // in the operation they name.
  auto forward = [weakSelf](void (EditorOptionsDelegate::*operation)()) {
    return [weakSelf, operation] {
      if (weakSelf && weakSelf->delegate) (weakSelf->delegate.get()->*operation)();
    };
  };
  optionsModel.push_back({"Add Text", "Text", forward(&EditorOptionsDelegate::addText)});
  optionsModel.push_back({"Shapes", "Shapes", forward(&EditorOptionsDelegate::showShapes)});
  optionsModel.push_back({"BG", "BG", forward(&EditorOptionsDelegate::showBackgroundOptions)});
  optionsModel.push_back({"Gallery", "Gallery", forward(&EditorOptionsDelegate::openGallery)});
  if (optionsCV) optionsCV->reloadData();
}

int EditorOptionsVC::numberOfItems(platform::CollectionView*, int) {
  return static_cast<int>(optionsModel.size());
}

platform::CollectionViewCell* EditorOptionsVC::cellForItem(platform::CollectionView* collectionView,
                                                           const platform::IndexPath& indexPath) {
  // The row indexes optionsModel directly, so cell order follows the push order in setupOptions.
  return EditorOptionsCVCell::dequeue(collectionView, indexPath.row(), optionsModel.at(indexPath.row()));
}

std::optional<QSizeF> EditorOptionsVC::sizeForItem(platform::CollectionView* collectionView,
                                                   const platform::IndexPath&) {
  return EditorOptionsCVCell::itemSize(collectionView);
}

void EditorOptionsVC::didSelectItem(platform::CollectionView*, const platform::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row());
  // A row outside the model, or an entry with no closure, is ignored.
  if (row < optionsModel.size() && optionsModel[row].selection) optionsModel[row].selection();
}
