#pragma once

#include <QPointer>
#include <optional>

#include "catalogue/EditTemplateDelegate.h"
#include "models/CategoryModal.h"
#include "platform/core/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WeakRef.h"

class HorizontalCVCell;

// A category row of a catalogue list: the category title, a tag marking new categories, a see-all
// button and a horizontal strip of the category's design thumbnails. Thumbnail and see-all taps go
// to the row's delegate (its screen). The screen sets the row's parent and category each time it
// hands the row out, then reloads the strip.
class VerticalCVCell : public platform::CollectionViewCell,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegate {
  Q_OBJECT
 public:
  explicit VerticalCVCell(QWidget* parent = nullptr);

  QPointer<platform::Button> seeAllBtn;
  QPointer<platform::Label> catNameLbl;
  QPointer<platform::CollectionView> HorizontalCV;
  QPointer<platform::ImageView> newTag;
  platform::WeakRef<EditTemplateDelegate> delegate;
  std::optional<ParentCategory> parentCategory;
  std::optional<Category> subCategory;

  void setUpCell(const QString& title);
  void seeAllBtnPressed(platform::Button* sender);
  void seeAllTapped();

  // The strip.
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  HorizontalCVCell* thumbnailCell(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath);
  static void thumbnailLoaded(const platform::Image& image, const std::optional<platform::Error>& error,
                              HorizontalCVCell* cell);
  // Every item of the strip has this size.
  virtual QSizeF thumbnailSize() const;
  // Reports the tapped design to the delegate.
  virtual void templateTapped(const platform::IndexPath& indexPath);

  // The colour of a thumbnail's border.
  static QColor thumbnailBorderColor();
  // The height of the title line above the strip; a row needs this much beside its items.
  static int headerHeight();
  // More items than any catalogue holds; a corrupt count is cut to this so the strip stays usable.
  static constexpr std::int64_t kMaxStripItems = 100000;
};
