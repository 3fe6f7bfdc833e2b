#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <vector>

#include "editor/panels/EditorOptions.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

class QVBoxLayout;

// The base of the text, shape and background panels: the option strip heading the panel, the
// colour strip with the colour picker image beside it, and the controls that the options show one
// at a time. The panel is the data source and delegate of its lists and the colour picker's
// delegate; the option strip and the colour strip are served here, any other list from what the
// panel gives for it (addOtherList).
class ToolPanel : public platform::ViewController,
                  public platform::CollectionViewDataSource,
                  public platform::CollectionViewDelegate,
                  public platform::ColorPickerDelegate {
  Q_OBJECT
 public:
  QPointer<platform::CollectionView> optionsCV;
  QPointer<platform::ImageView> colorPickerImage;
  std::vector<EditorOptions> optionsModel;

  // Light style, every list's delegate and data source, and the colour picker image's tap.
  void viewDidLoad() override;

  void colorPickerBtnPressed();
  // Opens the colour picker on black, whatever colour is current.
  void presentColorPicker();
  // The first colour the open picker reports is chosen and closes it; later reports are ignored.
  void colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) override;

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

 protected:
  explicit ToolPanel(QObject* parent = nullptr);

  // Makes the option strip, the colour strip and the colour picker image in the loaded view and
  // returns the colour strip, which the panel keeps under its own name.
  platform::CollectionView* makeStrips();
  // The panel's column: the option strip, then the space above the panel's rows.
  QVBoxLayout* makeColumn();
  // Adds the colour picker image and the colour strip to `column`, as one row.
  void addColorRow(QVBoxLayout* column);

  // The panel's colour strip and what a colour chosen from it or from the picker does.
  virtual platform::CollectionView* colorStrip() const = 0;
  virtual void chooseColor(const QColor& color) = 0;

  // The controls the options show one at a time; showControls shows `shown` and hides the rest.
  virtual QList<QWidget*> controls() const = 0;
  void showControls(const QList<QWidget*>& shown);

  // Appends an option whose tap runs `run` on the panel while the panel exists.
  template <class Panel>
  void addOption(const QString& name, const QString& image, std::function<void(Panel&)> run) {
    const QPointer<Panel> panel(static_cast<Panel*>(this));
    optionsModel.push_back({name, image, [panel, run] {
                              if (panel) run(*panel);
                            }});
  }

  // A list of the panel's own besides the two strips: how many items it has, the cell of each
  // (dequeued from the list), the size of every item and what a tap on one does.
  struct OtherList {
    std::function<int()> count;
    std::function<platform::CollectionViewCell*(platform::CollectionView*, const platform::IndexPath&)> cell;
    QSizeF itemSize;
    std::function<void(int row)> select;
  };
  // Serves `list` from `content`; called while the panel loads its view.
  void addOtherList(platform::CollectionView* list, OtherList content);

 private:
  const OtherList* otherList(platform::CollectionView* list) const;

  QPointer<platform::ColorPicker> activePicker_;
  std::vector<std::pair<platform::CollectionView*, OtherList>> otherLists_;
};
