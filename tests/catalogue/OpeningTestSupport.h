/*
 * Helpers for tests that open catalogue screens. `AnalyticsLog` reads the analytics log file and
 * returns only the events written after it was built. `BaseURL` sets the asset base URL for its
 * own lifetime. `RecordingScreen` turns every popup answer into one text line. `ScreenHarness`
 * registers the editor and catalogue scenes, puts a screen at the root of a navigation controller
 * in a shown window, and waits for the screen to appear.
 */
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <functional>
#include <optional>

#include "catalogue/CatalogueScreens.h"
#include "catalogue/SaveDelegate.h"
#include "catalogue/SavePNGDelegate.h"
#include "catalogue/SaveTumberWrapDelegate.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorScreens.h"
#include "platform/core/Console.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/Idioms.h"
#include "tests/support/Wait.h"

namespace openingtest {

using testenv::waitUntil;

using testenv::drainEvents;

// The analytics events logged from now on.
class AnalyticsLog {
 public:
  // The count of lines already logged is kept, so `events()` skips them. If the log cannot be
  // read, both the count and the events are empty.
  AnalyticsLog() : start_(read().size()) {}
  QStringList events() const { return read().mid(start_); }

 private:
  static QStringList read() {
    // When there is no log path, the empty name fails to open and the list stays empty.
    QFile file(platform::Analytics::logFilePath().value_or(QString()));
    QStringList names;
    if (!file.open(QIODevice::ReadOnly)) return names;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.isEmpty()) names << QString::fromUtf8(line.split('\t').last());
    return names;
  }
  qsizetype start_;
};

using testenv::ForcedIdiom;

// The asset base URL set for a test's lifetime (unset when none).
class BaseURL {
 public:
  explicit BaseURL(const std::optional<QString>& url) {
    // Resets first so that a URL left by an earlier test does not stay when `url` is empty.
    resetAssetBaseURL();
    if (url) setAssetBaseURL(*url);
  }
  ~BaseURL() { resetAssetBaseURL(); }
};

// A catalogue screen that writes down every popup answer it gets, one line per call.
class RecordingScreen : public platform::ViewController,
                        public SaveDelegate,
                        public SavePNGDelegate,
                        public SaveTumberWrapDelegate {
 public:
  // Records, for example, `editDesign("Logos", "Script", 2)` as "editDesign(Logos|Script|2)".
  void editDesign(const QString& p, const QString& c, int n) override {
    record("editDesign", p, c, QString::number(n));
  }
  void saveSVG(const QString& p, const QString& c, const QString& n, const QString& url) override {
    record("saveSVG", p, c, n, url);
  }
  void saveThumbnail(const QString& p, const QString& c, const QString& n, const QString& url) override {
    record("saveThumbnail", p, c, n, url);
  }
  void editPNG(const QString& p, const QString& c, int n) override {
    record("editPNG", p, c, QString::number(n));
  }
  void savePNG(const QString& p, const QString& c, const QString& n, const QString& url) override {
    record("savePNG", p, c, n, url);
  }
  void saveTumberWrap(const QString& p, const QString& c, const QString& n, const QString& url) override {
    record("saveTumberWrap", p, c, n, url);
  }
  void openEditor() { calls << "openEditor()"; }

  QStringList calls;

 private:
  void record(const QString& name, const QString& p, const QString& c, const QString& n,
              const QString& url = {}) {
    QStringList arguments{p, c, n};
    // The URL is added only when it is non-empty, so an empty URL records like the three-argument
    // answers.
    if (!url.isEmpty()) arguments << url;
    calls << name + "(" + arguments.join("|") + ")";
  }
};

// `screen` at the root of a navigation controller in a shown window of the given size; the
// catalogue's and the editor's scenes are registered.
template <class Screen>
class ScreenHarness {
 public:
  explicit ScreenHarness(Screen* root, QSize size = QSize(390, 844)) : screen(root) {
    // The scenes are registered before the navigation controller is built on the root screen.
    registerEditorScreens();
    registerCatalogueScreens();
    navigation = new platform::NavigationController(root);
    window.setRootViewController(navigation);
    window.resize(size);
    window.makeKeyAndVisible();
    // The wait's result is not checked, so a screen that never appears still yields a harness.
    waitUntil([&] { return screen->isAppeared(); });
  }

  platform::Console::Capture console;
  platform::Window window;
  // `QPointer` reads null once the navigation controller is destroyed.
  QPointer<platform::NavigationController> navigation;
  QPointer<Screen> screen;
};

}  // namespace openingtest
