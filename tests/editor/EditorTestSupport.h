#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/EditorScreens.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "export/ExportScreens.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/canvas/ImageView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/Idioms.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace editortest {

using testenv::waitUntil;

// The resources folder the editor reads while this object lives: template documents written by
// the test, and images under images/.
class FixtureResources {
 public:
  FixtureResources() {
    QDir(dir_.path()).mkpath(QStringLiteral("images"));
    qputenv("TAVRIN_RESOURCES", dir_.path().toUtf8());
  }
  ~FixtureResources() { qunsetenv("TAVRIN_RESOURCES"); }

  void writeDocument(const QString& resourceName, const QByteArray& json) const {
    QFile file(QDir(dir_.path()).filePath(resourceName + QStringLiteral(".json")));
    file.open(QIODevice::WriteOnly);
    file.write(json);
  }
  void writeImage(const QString& name, const QColor& color, const QSize& size = QSize(20, 20)) const {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    image.save(QDir(dir_.path()).filePath(QStringLiteral("images/") + name + QStringLiteral(".png")));
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// An editor pushed on a navigation controller in a shown window `width` points wide, as a
// catalogue screen opens it; the constructor returns once its first appearance has run. The window
// is tall enough for a canvas as wide as the window.
class EditorHarness {
 public:
  explicit EditorHarness(int width, const std::function<void(EditorVC&)>& configure = {})
      : EditorHarness(QSize(width, std::max(900, width + 400)), configure) {}
  // The same in a window of exactly `windowSize`.
  EditorHarness(QSize windowSize, const std::function<void(EditorVC&)>& configure) {
    registerEditorScreens();
    registerExportScreens();
    editor = new EditorVC;
    if (configure) configure(*editor);
    navigation = new platform::NavigationController(editor);
    window.setRootViewController(navigation);
    window.resize(windowSize);
    window.makeKeyAndVisible();
    waitUntil([this] { return editor->isAppeared(); });
    testenv::drainEvents();
  }

  // Stickers on the canvas, back to front.
  std::vector<std::shared_ptr<QuorStickerView>> stickers() const {
    std::vector<std::shared_ptr<QuorStickerView>> found;
    for (const auto& view : editor->mainView->subviews())
      if (auto sticker = std::dynamic_pointer_cast<QuorStickerView>(view)) found.push_back(sticker);
    return found;
  }
  static std::shared_ptr<CustomLabel> label(const std::shared_ptr<QuorStickerView>& sticker) {
    return std::dynamic_pointer_cast<CustomLabel>(sticker->contentView());
  }
  static std::shared_ptr<CustomImageView> imageView(const std::shared_ptr<QuorStickerView>& sticker) {
    return std::dynamic_pointer_cast<CustomImageView>(sticker->contentView());
  }

  // A click on the canvas at `point` (canvas coordinates, shown at the canvas's scale), as a
  // one-finger tap.
  void tapCanvas(const QPointF& point) {
    QTest::mouseClick(editor->canvasHost, Qt::LeftButton, Qt::NoModifier, onScreen(point));
    testenv::drainEvents();
  }
  void doubleTapCanvas(const QPointF& point) {
    QTest::mouseDClick(editor->canvasHost, Qt::LeftButton, Qt::NoModifier, onScreen(point));
    testenv::drainEvents();
  }
  QPoint onScreen(const QPointF& point) const { return editor->canvasHost->mapFromRoot(point).toPoint(); }

  struct ButtonStates {
    bool undo;
    bool reset;
    bool redo;
    bool operator==(const ButtonStates&) const = default;
  };
  ButtonStates buttons() const {
    return {editor->undoBtn->isEnabled(), editor->resetBtn->isEnabled(), editor->redoBtn->isEnabled()};
  }

  platform::Window window;
  QPointer<platform::NavigationController> navigation;
  QPointer<EditorVC> editor;
};

using testenv::ForcedIdiom;

// The first bundled logo, opened as a catalogue screen opens it, in a window of `size`.
inline std::unique_ptr<EditorHarness> openLogo(QSize size) {
  platform::FontRegistry::registerBundledFonts();
  return std::make_unique<EditorHarness>(size, [](EditorVC& editor) {
    editor.catName = "Badges";
    editor.templateNumb = 1;
  });
}

// The PNG file of a plain `color` picture.
inline QByteArray pngBytes(const QColor& color, const QSize& size = QSize(40, 30)) {
  return testenv::pngBytes(color, size);
}

// A template document with the given image and label entries (JSON texts of the entries) under a
// root view of colour `rootColor` (a JSON object text, or empty for none).
inline QByteArray templateDocument(const QStringList& imageEntries, const QStringList& labelEntries,
                                   const QString& rootColor = QString()) {
  QString subviews = QStringLiteral("\"imageView\": [%1], \"label\": [%2]")
                         .arg(imageEntries.join(QLatin1Char(',')), labelEntries.join(QLatin1Char(',')));
  QString view =
      QStringLiteral("{\"subviews\": {%1}%2}")
          .arg(subviews, rootColor.isEmpty() ? QString() : QStringLiteral(", \"color\": ") + rootColor);
  return QStringLiteral("{\"document\": {\"objects\": {\"view\": %1}}}").arg(view).toUtf8();
}

inline QString rectJson(const QString& x, const QString& y, const QString& w, const QString& h) {
  return QStringLiteral("{\"_x\": \"%1\", \"_y\": \"%2\", \"_width\": \"%3\", \"_height\": \"%4\"}")
      .arg(x, y, w, h);
}

inline QString imageEntry(const QString& rect, const QString& image = QString()) {
  return QStringLiteral("{\"rect\": %1%2}")
      .arg(rect, image.isEmpty() ? QString() : QStringLiteral(", \"_image\": \"%1\"").arg(image));
}

inline QString labelEntry(const QString& rect, const QString& text, const QString& extra = QString()) {
  return QStringLiteral(
             "{\"rect\": %1, \"_text\": \"%2\", \"fontDescription\": {\"_name\": \"DejaVuSans\", "
             "\"_pointSize\": \"30\"}%3}")
      .arg(rect, text, extra.isEmpty() ? QString() : QStringLiteral(", ") + extra);
}

}  // namespace editortest
