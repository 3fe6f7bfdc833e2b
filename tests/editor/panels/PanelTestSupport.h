#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QtEndian>
#include <functional>
#include <memory>

#include "common/AssetBaseURL.h"
#include "editor/panels/BackgroundOptionsVC.h"
#include "editor/panels/ShapeOptionsVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace paneltest {

using editortest::EditorHarness;
using editortest::pngBytes;
using editortest::waitUntil;

inline quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
  chunk += type + data;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(crc32(type + data), crc.data());
  return chunk + crc;
}

// A small, valid PNG file whose header announces `width` x `height` RGBA pixels (20,000 square
// would take 1.6 GB decoded); its pixel data is a few bytes.
inline QByteArray hugePngHeader(quint32 width = 20000, quint32 height = 20000) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(width, header.data());
  qToBigEndian<quint32>(height, header.data() + 4);
  header[8] = 8;                                                     // bit depth
  header[9] = 6;                                                     // RGBA
  const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4);  // zlib stream without Qt's length
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
         pngChunk("IEND", QByteArray());
}

// An SVG document that asks to be drawn 20,000 points square.
inline QByteArray hugeSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='20000' height='20000'>"
         "<rect width='20000' height='20000' fill='red'/></svg>";
}

// Points the asset base URL at `server` while it lives.
class AssetBase {
 public:
  explicit AssetBase(const testenv::LoopbackHttpServer& server) {
    setAssetBaseURL(server.baseUrl().toString());
  }
  AssetBase(const AssetBase&) = delete;
  AssetBase& operator=(const AssetBase&) = delete;
  ~AssetBase() { resetAssetBaseURL(); }
};

// An empty square editor of `width` points (no document, no downloaded image).
inline std::unique_ptr<EditorHarness> emptyEditor(int width = 390) {
  return std::make_unique<EditorHarness>(width, [](EditorVC& editor) { editor.catName = "NoSuchCategory"; });
}

// An empty editor with one sticker, added by `add` and selected.
struct StickerFixture {
  explicit StickerFixture(const std::function<void(EditorVC&)>& add)
      : harness(emptyEditor()), editor(*harness->editor) {
    add(editor);
    testenv::drainEvents();
    sticker = editor.selectedStickerView;
  }

  std::unique_ptr<EditorHarness> harness;
  EditorVC& editor;
  std::shared_ptr<QuorStickerView> sticker;
};

// The visible cell of `row` in `list`, laid out first.
template <class Cell>
Cell* cellAt(platform::CollectionView* list, int row) {
  list->layoutIfNeeded();
  return dynamic_cast<Cell*>(list->cellForItem(platform::IndexPath::forItem(row)));
}

// Taps the option strip's entry named `name`.
template <class Panel>
void chooseOption(Panel& panel, const QString& name) {
  for (std::size_t row = 0; row < panel.optionsModel.size(); ++row) {
    if (panel.optionsModel[row].name == name) {
      panel.optionsCV->tapItem(platform::IndexPath::forItem(static_cast<int>(row)));
      return;
    }
  }
  ADD_FAILURE() << "no option " << name.toStdString();
}

// The sticker's rotation in degrees.
inline double rotationOf(const QuorStickerView& sticker) {
  const QTransform t = sticker.transform();
  return std::atan2(t.m12(), t.m11()) * 180 / M_PI;
}

// Moves a slider as the user would: its value changes and it reports the change.
inline void slide(platform::Slider* slider, float value) {
  slider->setValue(value);
  emit slider->valueChanged(value);
  testenv::drainEvents();
}

}  // namespace paneltest
