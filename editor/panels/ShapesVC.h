#pragma once

#include <QPointer>
#include <optional>

#include "editor/panels/AddShapeDelegate.h"
#include "editor/panels/WeakDelegate.h"
#include "models/AssetPaths.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

// The modal picker of the basic shapes on the asset server. A tapped shape's URL goes to the
// editor through AddShapeDelegate; the editor closes the picker once the shape is on the canvas.
class ShapesVC : public platform::ViewController,
                 public platform::CollectionViewDataSource,
                 public platform::CollectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kShapeCount = 15;
  static inline const QString kShapesFolder = QLatin1String(AssetPaths::kShapes);

  explicit ShapesVC(QObject* parent = nullptr);

  QPointer<platform::CollectionView> shapesCV;
  WeakDelegate<AddShapeDelegate> delegate;

  // The shape file of `row` (0-based), none while the asset base URL is unset.
  static std::optional<QString> shapeURL(int row);

  void loadView() override;
  void viewDidLoad() override;
  void backbtnPressed();

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;
};
