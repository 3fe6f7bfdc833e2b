/*
 * Declares the option bar controller, which is both data source and delegate of its own strip.
 * optionsModel feeds both roles, and delegate is read only when an entry is tapped.
 */
#pragma once

#include <QPointer>
#include <vector>

#include "editor/panels/EditorOptions.h"
#include "editor/panels/EditorOptionsDelegate.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

// The editor's bottom option bar: "Add Text", "Shapes", "BG" and "Gallery", each handed to the
// editor through EditorOptionsDelegate.
class EditorOptionsVC : public platform::ViewController,
                        public platform::CollectionViewDataSource,
                        public platform::CollectionViewDelegate {
  Q_OBJECT
 public:
  explicit EditorOptionsVC(QObject* parent = nullptr);

  QPointer<platform::CollectionView> optionsCV;
  // Held weakly; the entry closures check it at tap time, so it may be set after setupOptions or
  // go away without touching the entries.
  platform::WeakRef<EditorOptionsDelegate> delegate;
  // Its size is the strip's item count, and each row's cell and tap come from the entry at that
  // index.
  std::vector<EditorOptions> optionsModel;

  void loadView() override;
  void viewDidLoad() override;
  void setupOptions();

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;
};
