#pragma once

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/EditTemplateDelegate.h"
#include "catalogue/SavePNGDelegate.h"
#include "common/SettingsMenu.h"
#include "models/CategoryModal.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

class TemplateFileSharing;
class VerticalCVCell;

// A catalogue tab (home, cut designs, backgrounds): from top to bottom a strip of parent chips (on
// the tabs that have one), a strip of the selected parent's category chips, and one row per
// category with a strip of design thumbnails; the menu button opens the settings in the side menu.
// The screen is data source and delegate of its three collection views, telling them apart by
// identity in the order parentCatCV, categoriesCV, then anything else as VerticalCV.
//
// A tap on a parent chip selects that parent; a tap on a category chip or on a row's see-all button
// opens the see-all screen for that category; a tap on a thumbnail opens the design by
// openTemplate(), the PNG popup unless a tab says otherwise. The tabs differ in their list, their
// row cell, their sizes and the colour of their category chips, which each gives as its Look.
class CatalogueTabVC : public platform::ViewController,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegate,
                       public EditTemplateDelegate,
                       public SavePNGDelegate,
                       public MenuButtonTarget {
  Q_OBJECT

 public:
  ~CatalogueTabVC() override;

  // Null on a tab without parent chips.
  QPointer<platform::CollectionView> parentCatCV;
  QPointer<platform::CollectionView> categoriesCV;
  QPointer<platform::CollectionView> VerticalCV;
  // Index of the selected parent in the tab's list.
  std::int64_t currentParentCatIndex = 0;
  // The last design tapped.
  QString paretCatName;
  QString catName;
  int templateNumb = 0;
  // The last see-all request.
  std::optional<ParentCategory> parentCatForSeeAll;
  std::optional<Category> subCatForSeeAll;

  void loadView() override;
  // Shows the navigation bar, forces the light appearance, loads the tab's content, adds the menu
  // button and attaches the collection views, in this order.
  void viewDidLoad() override;
  // Reloads the views when the tab reads a shared list, then shows the navigation bar without its
  // hairline.
  void viewWillAppear(bool animated) override;
  void leftBtnPressed() override;

  // --- The collection views ---
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItemsInSection(platform::CollectionView* collectionView, int section) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  // Makes the screen delegate and then data source of parentCatCV (when there is one), VerticalCV
  // and categoriesCV, in this order.
  void setupCollectionViews();
  // A handed-out row's strip, on the next turn: reloaded and back at its first item.
  void reloadRowStrip(VerticalCVCell* cell);
  // Pushes the see-all screen for parentCatForSeeAll and subCatForSeeAll on the navigation
  // controller, animated, with the screen as its delegate; hidesBottomBarWhenPushed is set on that
  // controller, not on the see-all screen. Without a navigation controller nothing is shown.
  void openSeeAll();
  // What a thumbnail tap opens for the last design tapped: the PNG popup, whatever its parent.
  virtual void openTemplate();
  void openSavePNGPopup();

  // --- Row taps ---
  void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void seeAll(const ParentCategory& parentCategory, const Category& subCategory) override;

  // --- PNG popup answers ---
  void editPNG(const QString& parentCatName, const QString& catName, int templateNumb) override;
  void savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
               const QString& urlString) override;
  // The opener of Edit in the PNG popup: the design's image as one sticker in the editor.
  virtual void openEditor(const QString& parentCatName, const QString& catName, int templateNumb);

  // Saving and sharing, with the sheet anchored to the category chips on a tablet.
  const std::shared_ptr<TemplateFileSharing> templateFiles;

 protected:
  // What sets a tab apart, sizes in points.
  struct Look {
    QString title;
    QString rowIdentifier;
    std::function<VerticalCVCell*()> rowFactory;
    // No phone size: the tab has no parent chips.
    std::optional<QSizeF> phoneParentChip;
    QSizeF padParentChip;
    // Category chips: the font size on a phone (a tablet always takes 15) and the body colour.
    double categoryChipPointSize = 12;
    QColor categoryChipColor;
    // A row is the parent's thumbnailHeight plus this high.
    double phoneRowExtra = 0;
    double padRowExtra = 0;
    // The tab reads a shared list that may have changed while it was away.
    bool reloadsOnAppearance = true;
  };
  CatalogueTabVC(Look look, QObject* parent);

  // The parents the tab shows, at this moment.
  virtual const std::vector<ParentCategory>& parents() const = 0;
  // Loads what the tab shows before the collection views are attached; nothing unless a tab says.
  virtual void loadContent() {}

  // The selected parent, or null while the list is empty. A newer, shorter list than the selected
  // index brings the selection back to the first parent.
  const ParentCategory* selectedParent();

 private:
  QSizeF parentChipSize() const;
  void fitChipStrips();
  // After a parent chip tap: the rows, the category chips and the parent chips reload, in this
  // order, and both lists of the new parent start at their first item.
  void showSelectedParent();

  const Look look_;
};
