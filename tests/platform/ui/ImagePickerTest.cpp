/*
 * Tests for the image picker, driven through its public calls on a real presented window.
 * `writePhoto` puts a half-red, half-blue 300 x 200 PNG in the pictures folder, and
 * `writePngHeader` builds a PNG whose header alone claims a size. `PickerOnScreen` presents a
 * photo-library picker with `PickRecorder` as its delegate. The tests then call `pickFile`, the
 * crop view or the file dialog and read back the recorded media info, the crop rectangle, the
 * error message and what the host still presents. `ImagePickerCropView` is also tested on its own
 * for clamping, dragging and wheel resizing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include "platform/ui/ImagePicker.h"
#include "platform/ui/ImagePickerCropView.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace platform;
using sharing_test::HostWindow;

namespace {

// Records the picker's reports and, like the editor, dismisses the picker on a pick.
class PickRecorder : public QObject, public ImagePickerDelegate {
 public:
  // Every report in arrival order; tests check the count so a duplicate report would show.
  QList<ImagePickerMediaInfo> picks;
  void imagePickerController(ImagePicker* picker, const ImagePickerMediaInfo& info) override {
    picks << info;
    // Dismissing here is what lets `waitUntilNothingPresented` succeed after a pick.
    picker->dismiss(true);
  }
};

// A 300 x 200 photo: left half red, right half blue, in the pictures folder.
QString writePhoto(const QString& name = "holiday.png") {
  QImage image(300, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 150, 200, Qt::red);
  painter.fillRect(150, 0, 150, 200, Qt::blue);
  painter.end();
  const QString path = QDir(ImagePicker::picturesFolder()).filePath(name);
  image.save(path);
  return path;
}

quint32 crc32Of(const QByteArray& bytes) {
  // Bitwise CRC-32 as carried by each PNG chunk: start from all ones and invert at the end.
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= quint8(byte);
    // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial
    // is XORed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header claims `width` x `height` pixels, with no real pixel data behind it.
QString writePngHeader(const QString& path, quint32 width, quint32 height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // Appends one chunk: big-endian data length, type, data, then the CRC over type plus data.
  const auto chunk = [&png](const QByteArray& type, const QByteArray& data) {
    char word[4];
    qToBigEndian(quint32(data.size()), word);
    png.append(word, 4).append(type).append(data);
    qToBigEndian(crc32Of(type + data), word);
    png.append(word, 4);
  };
  // IHDR is 13 bytes; the last three (compression, filter, interlace) stay zero.
  char fields[13] = {};
  qToBigEndian(width, fields);
  qToBigEndian(height, fields + 4);
  fields[8] = 8;  // bit depth
  fields[9] = 6;  // RGBA
  chunk("IHDR", QByteArray(fields, 13));
  chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  chunk("IEND", {});
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(png);
  return path;
}

struct PickerOnScreen {
  HostWindow host;
  PickRecorder recorder;
  // A `QPointer` so a picker deleted on dismissal reads as null rather than dangling.
  QPointer<ImagePicker> picker = new ImagePicker;

  explicit PickerOnScreen(bool allowsEditing) {
    picker->setSourceType(ImagePicker::SourceType::PhotoLibrary);
    picker->setAllowsEditing(allowsEditing);
    // The delegate is set before `present` so no report can be missed.
    picker->setDelegate(&recorder);
    host.present(picker);
  }
};

}  // namespace

TEST(ImagePicker, ThePhotoLibraryIsThePicturesFolderAndThereIsNoCamera) {
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::PhotoLibrary));
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::SavedPhotosAlbum));
  EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera));
  // The library is the pictures folder under the test home directory.
  EXPECT_EQ(ImagePicker::picturesFolder(), testenv::home() + "/Pictures");

  PickerOnScreen shown(false);
  EXPECT_EQ(ImagePicker::presentedPicker(), shown.picker);
  // Canonical paths so a symlinked or differently spelled home still compares equal.
  EXPECT_EQ(QDir(shown.picker->fileDialog()->directory()).canonicalPath(),
            QDir(ImagePicker::picturesFolder()).canonicalPath());
}

TEST(ImagePicker, WithoutEditingTheWholePhotoIsReported) {
  const QString path = writePhoto();
  PickerOnScreen shown(false);
  shown.picker->pickFile(path);
  ASSERT_EQ(shown.recorder.picks.size(), 1);
  const ImagePickerMediaInfo& info = shown.recorder.picks[0];
  // Both sides are converted to one format because the decoded pick may use a different format
  // from the file's.
  EXPECT_EQ(
      info.value(ImagePickerInfoKey::originalImage).value<QImage>().convertToFormat(QImage::Format_RGB32),
      QImage(path).convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(info.contains(ImagePickerInfoKey::editedImage));
  EXPECT_EQ(info.value(ImagePickerInfoKey::imageURL).toUrl(), QUrl::fromLocalFile(path));
  EXPECT_FALSE(shown.picker->isCropping()) << "no crop step without editing";
  // The recorder's dismissal on pick empties the host.
  EXPECT_TRUE(shown.host.waitUntilNothingPresented());
}

TEST(ImagePicker, WithEditingTheCropStepReportsTheChosenSquare) {
  const QString path = writePhoto();
  PickerOnScreen shown(true);
  shown.picker->pickFile(path);
  ASSERT_TRUE(shown.picker->isCropping());
  EXPECT_TRUE(shown.recorder.picks.isEmpty()) << "nothing is reported before the crop is chosen";
  // The largest square in 300 x 200 is 200 x 200, centred at x = (300 - 200) / 2 = 50.
  EXPECT_EQ(shown.picker->cropView()->cropRect(), QRect(50, 0, 200, 200))
      << "starts on the largest centred square";

  shown.picker->cropView()->setCropRect(QRect(0, 20, 120, 120));
  // The picker's Choose button is found by its object name and clicked as a user would.
  QTest::mouseClick(shown.picker->view()->findChild<QWidget*>("ImagePickerChoose"), Qt::LeftButton);
  ASSERT_EQ(shown.recorder.picks.size(), 1);
  const ImagePickerMediaInfo& info = shown.recorder.picks[0];
  const QImage edited = info.value(ImagePickerInfoKey::editedImage).value<QImage>();
  EXPECT_EQ(edited.size(), QSize(120, 120));
  // The crop spans x 0 to 119, all inside the red half (x 0 to 149).
  EXPECT_EQ(edited.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(info.value(ImagePickerInfoKey::originalImage).value<QImage>().size(), QSize(300, 200));
  EXPECT_EQ(info.value(ImagePickerInfoKey::cropRect).toRect(), QRect(0, 20, 120, 120));
}

TEST(ImagePicker, TheCropSquareStaysASquareInsideThePhoto) {
  ImagePickerCropView view;
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  view.setImage(image);
  struct Case {
    QRect asked;
    QRect expected;
  };
  // With the image 300 x 200, the second case is pushed to x = 300 - 100 = 200 and y = 200 - 100 =
  // 100. For 120 x 60, the 60 square is centred along x at (120 - 60) / 2 = 30. A 1000 square
  // shrinks to 200 centred at x = 100. A 2 x 2 grows to a 16 minimum.
  const QList<Case> cases = {
      {QRect(10, 10, 100, 100), QRect(10, 10, 100, 100)},
      {QRect(250, 150, 100, 100), QRect(200, 100, 100, 100)},  // pushed back inside
      {QRect(-40, -40, 100, 100), QRect(0, 0, 100, 100)},
      {QRect(0, 0, 120, 60), QRect(30, 0, 60, 60)},        // the largest square within
      {QRect(0, 0, 1000, 1000), QRect(100, 0, 200, 200)},  // never larger than the photo
      {QRect(100, 100, 2, 2), QRect(93, 93, 16, 16)},      // never uselessly small
  };
  for (const Case& c : cases) {
    view.setCropRect(c.asked);
    EXPECT_EQ(view.cropRect(), c.expected) << c.asked.x() << "," << c.asked.y() << " " << c.asked.width();
  }
}

TEST(ImagePicker, DraggingMovesTheSquareAndTheWheelResizesIt) {
  ImagePickerCropView view;
  // 16 points of margin on each side: 300 + 32 = 332 and 200 + 32 = 232.
  view.resize(332, 232);  // the 300 x 200 photo shown at one point per pixel inside the margins
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  view.setImage(image);
  view.setCropRect(QRect(0, 0, 100, 100));
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseMove(&view, QPoint(90, 70));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(90, 70));
  // The drag moved the pointer by (30, 10), and the square moved by exactly that.
  EXPECT_EQ(view.cropRect(), QRect(30, 10, 100, 100));

  // An angle delta of 120 is one wheel notch; here it shrinks the square from 100 to 90 about its
  // centre.
  QWheelEvent zoomIn(QPointF(80, 60), view.mapToGlobal(QPointF(80, 60)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &zoomIn);
  EXPECT_EQ(view.cropRect().width(), 90);
  EXPECT_EQ(view.cropRect().center(), QRect(30, 10, 100, 100).center());
}

TEST(ImagePicker, AFileThatCannotBeDecodedKeepsThePickerOpenWithAMessage) {
  const QString notImage = QDir(ImagePicker::picturesFolder()).filePath("notes.png");
  QFile file(notImage);
  file.open(QIODevice::WriteOnly);
  file.write("plain text, not a picture");
  file.close();
  // Only the header says 20000 x 20000, so the picker must refuse on the claimed size.
  const QString huge = writePngHeader(QDir(ImagePicker::picturesFolder()).filePath("huge.png"), 20000, 20000);
  const QList<std::pair<QString, QString>> cases = {{notImage, "cannot be opened"}, {huge, "too large"}};
  for (const auto& [path, message] : cases) {
    PickerOnScreen shown(true);
    shown.picker->pickFile(path);
    EXPECT_TRUE(shown.picker->errorMessage().contains(message)) << shown.picker->errorMessage().toStdString();
    EXPECT_TRUE(shown.recorder.picks.isEmpty());
    EXPECT_FALSE(shown.picker->isCropping());
    // A failed pick leaves the picker presented, so the user can choose again.
    EXPECT_EQ(shown.host.root->presentedViewController(), shown.picker);

    // The good pick must both start cropping and clear the earlier message.
    shown.picker->pickFile(writePhoto());
    EXPECT_TRUE(shown.picker->isCropping()) << "a good photo can still be picked after the message";
    EXPECT_TRUE(shown.picker->errorMessage().isEmpty());
  }
}

TEST(ImagePicker, CancelDismissesThePickerWithoutAPick) {
  PickerOnScreen shown(false);
  // Rejecting the dialog counts as Cancel: the picker is dismissed and nothing is reported.
  shown.picker->fileDialog()->reject();
  EXPECT_TRUE(shown.host.waitUntilNothingPresented());
  EXPECT_TRUE(shown.recorder.picks.isEmpty());
}

TEST(ImagePicker, LibraryAndCropStepAreShownWhole) {
  const QString photo = writePhoto();
  PickerOnScreen shown(true);
  // Screens are saved at each step so the layout can be inspected by eye.
  testenv::saveScreen(&shown.host.window, "image_picker_library");
  EXPECT_TRUE(testenv::shownWhole(shown.picker->fileDialog()));
  shown.picker->pickFile(photo);
  testenv::saveScreen(&shown.host.window, "image_picker_crop");
  ASSERT_NE(shown.picker->cropView(), nullptr);
  EXPECT_TRUE(testenv::shownWhole(shown.picker->cropView()));
  // `back` leaves the crop step; the file dialog must be visible again.
  shown.picker->back();
  EXPECT_TRUE(shown.picker->fileDialog()->isVisible()) << "Back returns to a usable file list";
}
