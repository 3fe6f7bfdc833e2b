/*
 * Tests how the editor takes in images: picked photos checked against a JPEG size limit, the
 * choice between the original and the cropped photo, shapes downloaded from a loopback HTTP
 * server, and photos chosen from the pictures folder through the gallery. photoEncodingTo builds a
 * photo whose full-quality JPEG has an exact byte count, so the limit can be tried at the limit
 * itself and at one byte over it. pickedOriginal wraps an image in the media info the picker would
 * deliver.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/core/Console.h"
#include "platform/core/UserDefaults.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace editortest;

namespace {

// The photo is encoded at quality 100, and the byte count of this encoding is the size the tests
// compare with the limit.
QByteArray jpegAtFullQuality(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 100);
  return bytes;
}

// A small photo whose JPEG encoding at full quality takes exactly `bytes` bytes: its text entries
// are written into the file as comment segments, which pad it to the size.
QImage photoEncodingTo(qint64 bytes) {
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(QColor(200, 120, 40));
  // Padding can only add bytes, so a target smaller than the plain encoding adds nothing.
  qint64 missing = bytes - jpegAtFullQuality(photo).size();
  // Each pass adds one comment segment. The keys are "k0" to "k9" with 8 bytes of overhead each,
  // then "k10" and later with 9 bytes. Padding to 7,000,000 bytes takes about 117 segments of at
  // most 60000 bytes.
  for (int i = 0; missing > 0; ++i) {
    // A segment costs 4 bytes of marker and length plus "key: value".
    const QString key = QStringLiteral("k%1").arg(i);
    const qint64 overhead = 4 + key.size() + 2;
    // Keeping each segment at or below 60000 bytes stays under the 65535-byte length field of a
    // JPEG segment. The last segment takes only what is still missing.
    const qint64 segment = std::min<qint64>(missing, 60000);
    const qint64 value = segment - overhead;
    // When fewer bytes are missing than one segment's overhead, no segment fits, and the loop ends
    // short of the target.
    if (value < 0) break;
    photo.setText(key, QString(value, QLatin1Char('x')));
    missing -= segment;
  }
  return photo;
}

platform::ImagePickerMediaInfo pickedOriginal(const QImage& image) {
  platform::ImagePickerMediaInfo info;
  // Only the original is set, so the editor has no cropped version to choose.
  info.insert(platform::ImagePickerInfoKey::originalImage, QVariant::fromValue(image));
  return info;
}

std::unique_ptr<EditorHarness> emptyEditor() {
  return std::make_unique<EditorHarness>(390, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
}

}  // namespace

TEST(EditorPhotos, APhotoUpToSevenMillionJpegBytesBecomesASelectedStickerInTheMiddle) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  // The assertion below pins kMaxPhotoJpegBytes at 7,000,000, so a photo of exactly that size must
  // still be accepted.
  const QImage atLimit = photoEncodingTo(EditorVC::kMaxPhotoJpegBytes);
  ASSERT_EQ(jpegAtFullQuality(atLimit).size(), 7'000'000);

  editor.handlePickedMedia(pickedOriginal(atLimit));

  ASSERT_EQ(harness->stickers().size(), 1u);
  const auto sticker = harness->stickers().front();
  // The 150-point sticker is centred on the 390-point canvas: 195 - 75 = 120. The image view is
  // inset 10 points on each side.
  EXPECT_EQ(sticker->frame(), QRectF(120, 120, 150, 150));
  EXPECT_EQ(EditorHarness::imageView(sticker)->frame(), QRectF(10, 10, 130, 130));
  EXPECT_EQ(editor.selectedStickerView, sticker);
  EXPECT_FALSE(editor.shapesOptionsContainer->isHidden());
  // Unlike an added text, a photo sticker may be moved partly outside the canvas.
  EXPECT_FALSE(sticker->preventsPositionOutsideSuperview);
  EXPECT_EQ(editor.presentedViewController(), nullptr);
}

TEST(EditorPhotos, APhotoOneByteOverTheLimitShowsTheAlertAndAddsNothing) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  const QImage overLimit = photoEncodingTo(EditorVC::kMaxPhotoJpegBytes + 1);
  ASSERT_EQ(jpegAtFullQuality(overLimit).size(), 7'000'001);

  editor.handlePickedMedia(pickedOriginal(overLimit));

  EXPECT_TRUE(harness->stickers().empty());
  auto* alert = dynamic_cast<platform::AlertController*>(editor.presentedViewController());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->alertTitle(), "Error");
  EXPECT_EQ(alert->message(), "Choose image which is less then 7MB");
  ASSERT_EQ(alert->actions().size(), 1);
  EXPECT_EQ(alert->actions()[0].title(), "OK");
  // The capture must exist before "OK" is triggered, because "OK" only writes a console line.
  platform::Console::Capture console;
  alert->triggerAction("OK");
  EXPECT_TRUE(waitUntil([&] { return console.contains("Handle Cancel Logic here"); }));
}

TEST(EditorPhotos, TheCroppedPhotoIsUsedOnlyWhenPhotoEditingIsOn) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  QImage original(40, 20, QImage::Format_RGB32);
  original.fill(Qt::red);
  QImage edited(20, 20, QImage::Format_RGB32);
  edited.fill(Qt::blue);
  platform::ImagePickerMediaInfo info = pickedOriginal(original);
  info.insert(platform::ImagePickerInfoKey::editedImage, QVariant::fromValue(edited));

  // The first call is made with the setting unset and uses the 40 x 20 original. The second call,
  // with the setting on, uses the 20 x 20 edited image. The key is read exactly as spelled, and
  // removing it afterwards keeps it away from other tests.
  editor.handlePickedMedia(info);
  platform::UserDefaults::standard().setBool("isPhotoEditigOn", true);
  editor.handlePickedMedia(info);
  platform::UserDefaults::standard().removeObject("isPhotoEditigOn");

  ASSERT_EQ(harness->stickers().size(), 2u);
  EXPECT_EQ(EditorHarness::imageView(harness->stickers()[0])->image().qimage().size(), QSize(40, 20));
  EXPECT_EQ(EditorHarness::imageView(harness->stickers()[1])->image().qimage().size(), QSize(20, 20));
}

TEST(EditorShapes, AFailedShapeDownloadLeavesThePickerOpenAndASuccessfulOneClosesIt) {
  testenv::LoopbackHttpServer server;
  // Only 1.png is routed, so a request for 99.png yields no image data.
  server.route("/TemplatesForAllAssets/Shapes/Basic/1.png", pngBytes(Qt::darkRed));
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  editor.showShapes();
  ASSERT_TRUE(waitUntil(
      [&] { return editor.presentedViewController() && editor.presentedViewController()->isAppeared(); }));
  platform::ViewController* picker = editor.presentedViewController();

  {
    platform::Console::Capture console;
    editor.addShape(server.baseUrl().toString() + "TemplatesForAllAssets/Shapes/Basic/99.png");
    ASSERT_TRUE(waitUntil([&] { return console.contains("Error: could not create image from data"); }));
    // Draining the events after the error makes sure any late dismissal of the picker would
    // already have happened before the check.
    testenv::drainEvents();
  }
  EXPECT_EQ(editor.presentedViewController(), picker);
  EXPECT_TRUE(harness->stickers().empty());

  editor.addShape(server.baseUrl().toString() + "TemplatesForAllAssets/Shapes/Basic/1.png");
  ASSERT_TRUE(waitUntil([&] { return harness->stickers().size() == 1; }));
  ASSERT_TRUE(waitUntil([&] { return editor.presentedViewController() == nullptr; }));
  EXPECT_EQ(harness->stickers().front()->frame(), QRectF(120, 120, 150, 150));
  EXPECT_EQ(editor.selectedStickerView, harness->stickers().front());
  // As with adding a text, adding a shape leaves nothing to undo.
  EXPECT_FALSE(editor.undoManagerDH.canUndo());
}

TEST(EditorPhotos, GalleryPicksAPhotoFromThePicturesFolderAndClosesThePicker) {
  auto harness = emptyEditor();
  EditorVC& editor = *harness->editor;
  const QString path = QDir(platform::ImagePicker::picturesFolder()).filePath("holiday.png");
  // The folder is created before saving because the gallery picker lists picturesFolder() and it
  // may not exist yet.
  ASSERT_TRUE(QDir().mkpath(platform::ImagePicker::picturesFolder()));
  QImage photo(60, 40, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  ASSERT_TRUE(photo.save(path));

  editor.openGallery();
  auto* picker = dynamic_cast<platform::ImagePicker*>(editor.presentedViewController());
  ASSERT_NE(picker, nullptr);
  // The gallery picker does not offer cropping, so the sticker gets the photo at its full 60 x 40
  // size.
  EXPECT_FALSE(picker->allowsEditing());
  ASSERT_TRUE(waitUntil([&] { return picker->isAppeared(); }));
  picker->pickFile(path);

  ASSERT_TRUE(waitUntil([&] { return harness->stickers().size() == 1; }));
  EXPECT_EQ(EditorHarness::imageView(harness->stickers().front())->image().qimage().size(), QSize(60, 40));
  EXPECT_TRUE(waitUntil([&] { return editor.presentedViewController() == nullptr; }));
  // Removing the file keeps later tests that use the pictures folder from seeing it.
  QFile::remove(path);
}
