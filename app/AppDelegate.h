#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

#include "platform/ui/Window.h"

// Starts the app: the service clients, then the one window with the tab bar at its root. Also the
// handler of URLs given to the app.
class AppDelegate : public QObject {
  Q_OBJECT

 public:
  explicit AppDelegate(QObject* parent = nullptr);
  ~AppDelegate() override;

  // What the program's entry does first, before the application object exists: the heap is readied
  // for the start, and work that the first screen waits for begins on other threads (the system
  // font configuration's start-up).
  static void prepareLaunch();
  // Launch finished: runs launch(); the options are not read.
  bool application(const QVariantMap& launchOptions);
  // A URL opened with the app: handed to handleOpenURL().
  bool application(const QUrl& url, const QVariantMap& options);

  bool launch();
  // Removes the temporary files that a crash or kill during a save left in the app's folders (the
  // documents tree with its font folders, the pictures album) once they are an hour old.
  static void removeStaleTemporaryFiles();
  void setupRootWindow();
  // True for every URL; opening one changes nothing in the app.
  bool handleOpenURL(const QUrl& url);

  // The query items of a link of the app's own scheme "KR.ios.app" (any letter case) that has a
  // host, read in order into a map: an item with a value sets it (a later one wins), an item
  // without "=" removes its name. None for any other URL.
  static std::optional<QMap<QString, QString>> linkQueryItems(const QUrl& url);

  platform::Window* window() const { return window_; }
  // Takes the window; the earlier one is destroyed.
  void setWindow(platform::Window* window);

  // The window's size in points for the device idiom, within the screen's available area.
  static QSize windowSize();

 private:
  QPointer<platform::Window> window_;
};
