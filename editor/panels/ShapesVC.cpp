/*
 * Builds the shape picker: a header with a back button and a centred title above a three-column
 * grid of kShapeCount thumbnails. Each cell loads its thumbnail from the numbered asset URL of its
 * row. A tap sends that same URL to the AddShapeDelegate, and the back button only dismisses.
 */
#include "editor/panels/ShapesVC.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/AppFonts.h"
#include "editor/panels/PanelSupport.h"
#include "editor/panels/ShapesCVCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

ShapesVC::ShapesVC(QObject* parent) : platform::ViewController(parent) {}

std::optional<QString> ShapesVC::shapeURL(int row) {
  return PanelSupport::numberedAssetURL(kShapesFolder, row);
}

void ShapesVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();

  auto* close = new platform::Button(platform::Button::ButtonType::System, root);
  close->setImage(platform::Image::systemImage("arrow.backward"));
  close->setTintColor(Qt::black);
  close->setFixedSize(44, 44);
  connect(close, &platform::Button::touchUpInside, this, &ShapesVC::backbtnPressed);

  auto* title = new platform::Label(QStringLiteral("Shapes"), root);
  title->setFont(screenTitleFont(17));
  title->setTextAlignment(Qt::AlignCenter);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 8, 8, 8);
  header->addWidget(close);
  header->addWidget(title, 1);
  // A 44-point spacer balances the back button so the title stays centred.
  header->addSpacing(44);

  auto* grid = new platform::CollectionView(root);
  grid->setBackgroundColor(Qt::white);
  grid->collectionViewLayout().setMinimumInteritemSpacing(10);
  grid->collectionViewLayout().setMinimumLineSpacing(10);
  grid->collectionViewLayout().setSectionInset(QMarginsF(5, 5, 5, 5));
  grid->registerCell<ShapesCVCell>(ShapesCVCell::reuseIdentifier);
  shapesCV = grid;

  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(header);
  column->addWidget(grid, 1);
}

void ShapesVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  shapesCV->setDelegate(this);
  shapesCV->setDataSource(this);
}

void ShapesVC::backbtnPressed() { dismiss(true); }

// Rows 0 to 14, which map to files 1 to 15.
int ShapesVC::numberOfItems(platform::CollectionView*, int) { return kShapeCount; }

platform::CollectionViewCell* ShapesVC::cellForItem(platform::CollectionView* collectionView,
                                                    const platform::IndexPath& indexPath) {
  // The static cast relies on the ShapesCVCell registration in loadView under the same identifier.
  auto* cell = static_cast<ShapesCVCell*>(
      collectionView->dequeueReusableCell(ShapesCVCell::reuseIdentifier, indexPath));
  PanelSupport::loadThumbnail(cell->shapeImageView, shapeURL(indexPath.row()));
  cell->layer().setCornerRadius(8);
  cell->layer().setBorderWidth(1);
  cell->layer().setBorderColor(ShapesCVCell::borderColor());
  return cell;
}

std::optional<QSizeF> ShapesVC::sizeForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath&) {
  // Three squares per row. At a width of 360 each side is 110, and 3 × 110 plus two 10-point gaps
  // plus the 5-point insets on both sides is exactly 360. Below a width of 30 the side clamps to
  // 0.
  const double side = qMax(0.0, collectionView->width() / 3.0 - 10);
  return QSizeF(side, side);
}

void ShapesVC::didSelectItem(platform::CollectionView*, const platform::IndexPath& indexPath) {
  const std::optional<QString> url = shapeURL(indexPath.row());
  // Without a base URL or a live delegate the tap does nothing.
  if (url && delegate) delegate->addShape(*url);
}
