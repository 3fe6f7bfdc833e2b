/*
 * Checks the editor's options strip: four cells with their labels and tinted template icons, each
 * tap calling the matching EditorOptionsDelegate method, cell size on phone and tablet, and taps
 * after the delegate is destroyed. OptionBar creates an EditorOptionsVC and deletes it in its
 * destructor. It sizes the view 390 by 80, shows it and lays out the collection, so cells exist
 * before the tests read them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "editor/panels/EditorOptionsCVCell.h"
#include "editor/panels/EditorOptionsVC.h"
#include "platform/ui/DeviceIdiom.h"

namespace {

// Records which option the strip asked for.
class OptionsRecorder : public QObject, public EditorOptionsDelegate {
 public:
  QStringList calls;
  void addText() override { calls << "addText"; }
  void showShapes() override { calls << "showShapes"; }
  void showBackgroundOptions() override { calls << "showBackgroundOptions"; }
  void openGallery() override { calls << "openGallery"; }
};

struct OptionBar {
  OptionBar() {
    bar->view()->resize(390, 80);
    bar->view()->show();
    QCoreApplication::processEvents();
    bar->optionsCV->layoutIfNeeded();
  }
  ~OptionBar() { delete bar; }
  EditorOptionsVC* bar = new EditorOptionsVC;
};

}  // namespace

TEST(EditorOptions, TheStripShowsFourTintedEntriesThatCallTheirOperations) {
  OptionBar strip;
  OptionsRecorder recorder;
  strip.bar->delegate = &recorder;
  platform::CollectionView* cv = strip.bar->optionsCV;
  ASSERT_EQ(cv->numberOfItems(0), 4);

  const QStringList names = {"Add Text", "Shapes", "BG", "Gallery"};
  for (int row = 0; row < 4; ++row) {
    auto* cell = dynamic_cast<EditorOptionsCVCell*>(cv->cellForItem(platform::IndexPath::forItem(row)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->optionNameLbl->text(), names[row]);
    EXPECT_FALSE(cell->imageVieeOption->image().isNull()) << names[row].toStdString();
    EXPECT_TRUE(cell->imageVieeOption->image().isTemplate());
    EXPECT_EQ(cell->imageVieeOption->tintColor(), QColor(1, 178, 124));
    cv->tapItem(platform::IndexPath::forItem(row));
  }
  EXPECT_EQ(recorder.calls, QStringList({"addText", "showShapes", "showBackgroundOptions", "openGallery"}));
}

TEST(EditorOptions, EntriesAreAQuarterOfTheStripLessFiveAndTallerOnATablet) {
  OptionBar strip;
  platform::CollectionView* cv = strip.bar->optionsCV;
  const double width = cv->width();
  ASSERT_GT(width, 0);
  // Width is a quarter of the strip less 5, so a 400 wide strip gives 95. Height is 65 on a phone
  // and 130 with the pad idiom forced.
  EXPECT_EQ(EditorOptionsCVCell::itemSize(cv), QSizeF(width * 0.25 - 5, 65));
  platform::DeviceIdiom::setForced(platform::UserInterfaceIdiom::Pad);
  EXPECT_EQ(EditorOptionsCVCell::itemSize(cv), QSizeF(width * 0.25 - 5, 130));
  // Clears the forced idiom so later tests see the real one.
  platform::DeviceIdiom::setForced(std::nullopt);
}

TEST(EditorOptions, AStripWhoseEditorIsGoneIgnoresTaps) {
  OptionBar strip;
  auto recorder = std::make_unique<OptionsRecorder>();
  strip.bar->delegate = recorder.get();
  // The recorder is destroyed before the tap. Afterwards the strip's delegate reads as empty
  // rather than pointing at the freed object.
  recorder.reset();
  strip.bar->optionsCV->tapItem(platform::IndexPath::forItem(0));
  EXPECT_FALSE(strip.bar->delegate);
}
