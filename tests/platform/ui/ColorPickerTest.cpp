/*
 * Tests the colour picker's delegate callbacks by turning each one into a string in a log. A
 * ColorRecorder writes the log, and PickerOnScreen presents a picker opened on black with that
 * recorder attached. Changes made in the dialog are reported as continuous. A pick is reported
 * once more as continuous, then as final, then as select. Finish is reported only when the picker
 * closes itself or is cancelled, not when the delegate dismisses it. A deleted delegate is dropped
 * rather than called.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTest>

#include "platform/ui/ColorPicker.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace platform;
using sharing_test::HostWindow;

namespace {

// Writes every delegate call; optionally dismisses the picker on a pick, as the editor panels do.
class ColorRecorder : public QObject, public ColorPickerDelegate {
 public:
  explicit ColorRecorder(bool dismissOnSelect) : dismissOnSelect_(dismissOnSelect) {}
  QStringList calls;

  // The entry is built from picker->selectedColor(), so it records what the picker holds when the
  // select arrives, e.g. "select #00ff00" after pick(#00ff00).
  void colorPickerViewControllerDidSelectColor(ColorPicker* picker) override {
    calls << "select " + picker->selectedColor().name();
    if (dismissOnSelect_) picker->dismiss(true);
  }
  void colorPickerViewController(ColorPicker*, const QColor& color, bool continuously) override {
    calls << QString("%1 %2").arg(continuously ? "continuous" : "final", color.name());
  }
  void colorPickerViewControllerDidFinish(ColorPicker*) override { calls << "finish"; }

 private:
  bool dismissOnSelect_;
};

struct PickerOnScreen {
  HostWindow host;
  ColorRecorder recorder;
  // Held by QPointer so a test can still compare or check it after the picker may have been
  // destroyed on dismissal.
  QPointer<ColorPicker> picker = new ColorPicker;

  explicit PickerOnScreen(bool dismissOnSelect) : recorder(dismissOnSelect) {
    // The colour is set before the delegate is attached, and the first test expects no calls
    // recorded once the picker is shown.
    picker->setSelectedColor(Qt::black);
    picker->setDelegate(&recorder);
    host.present(picker);
  }
};

}  // namespace

TEST(ColorPicker, OpensOnTheGivenColourWithoutReportingIt) {
  PickerOnScreen shown(true);
  EXPECT_EQ(ColorPicker::presentedPicker(), shown.picker);
  EXPECT_EQ(shown.picker->colorDialog()->currentColor(), QColor(Qt::black));
  EXPECT_TRUE(shown.recorder.calls.isEmpty());
  testenv::saveScreen(&shown.host.window, "color_picker");
}

TEST(ColorPicker, ChangesAreContinuousAndAPickIsReportedOnceThenTheDelegateCloses) {
  PickerOnScreen shown(true);
  shown.picker->colorDialog()->setCurrentColor(QColor("#ff0000"));
  shown.picker->pick(QColor("#00ff00"));
  EXPECT_EQ(shown.recorder.calls,
            QStringList({"continuous #ff0000", "continuous #00ff00", "final #00ff00", "select #00ff00"}));
  EXPECT_TRUE(shown.host.waitUntilNothingPresented());
  EXPECT_FALSE(shown.recorder.calls.contains("finish")) << "closed by the delegate, not by the user";
}

TEST(ColorPicker, APickThatTheDelegateLeavesOpenClosesThePicker) {
  PickerOnScreen shown(false);
  shown.picker->pick(QColor("#123456"));
  EXPECT_TRUE(shown.host.waitUntilNothingPresented());
  // mid(1) skips the first entry, which for a pick is its continuous report, as the previous test
  // shows with "continuous #00ff00".
  EXPECT_EQ(shown.recorder.calls.mid(1), QStringList({"final #123456", "select #123456", "finish"}));
}

TEST(ColorPicker, CancellingReportsOnlyTheEnd) {
  PickerOnScreen shown(true);
  QTest::keyClick(shown.picker->colorDialog(), Qt::Key_Escape);
  EXPECT_TRUE(shown.host.waitUntilNothingPresented());
  EXPECT_EQ(shown.recorder.calls, QStringList({"finish"}));
}

TEST(ColorPicker, ADelegateThatIsGoneIsNotCalled) {
  HostWindow host;
  auto* recorder = new ColorRecorder(false);
  QPointer<ColorPicker> picker = new ColorPicker;
  picker->setDelegate(recorder);
  host.present(picker);
  delete recorder;
  // The recorder is also a QObject, and the picker's delegate() is expected to read null as soon
  // as it is deleted.
  EXPECT_EQ(picker->delegate(), nullptr);
  picker->pick(Qt::red);  // must not touch the deleted delegate
  EXPECT_TRUE(host.waitUntilNothingPresented());
}
