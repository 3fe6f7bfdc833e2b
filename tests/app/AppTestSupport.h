#pragma once

#include <QDir>
#include <QMargins>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "common/AssetBaseURL.h"
#include "export/ExportVC.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ScreenWait.h"
#include "tests/support/Wait.h"

namespace apptest {

// Launches the app as the program does; its tab bar, or null when the launch failed.
inline TabbarVC* launch(AppDelegate& delegate) {
  resetAssetBaseURL();
  platform::Appearance::applyLight();
  if (!delegate.application(QVariantMap())) return nullptr;
  return dynamic_cast<TabbarVC*>(delegate.window()->rootViewController());
}

// Launches the app and waits until its asset base URL is set; its tab bar, or null when the launch
// failed or no base URL came.
inline TabbarVC* launchConfigured(AppDelegate& delegate) {
  TabbarVC* tabbar = launch(delegate);
  if (!tabbar || !testenv::waitUntil([] { return assetBaseURL().has_value(); })) return nullptr;
  return tabbar;
}

// The navigation controller of the tab at `index`.
inline platform::NavigationController* tab(TabbarVC* tabbar, int index) {
  return static_cast<platform::NavigationController*>(tabbar->viewControllers().value(index));
}

// The home screen at the top of the first tab, or null.
inline HomeVC* home(TabbarVC* tabbar) { return dynamic_cast<HomeVC*>(tab(tabbar, 0)->topViewController()); }

using testenv::waitForTop;

// The window manager's frame around `window`: its title bar and borders (none without a manager).
inline QMargins frameBorder(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

// The app's folder in the pictures folder, where exported images are saved.
inline QDir pictureAlbum() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Tavrin");
}

// Saves the export screen's design into the pictures folder as a user does: PNG chosen in the
// format list, Save, then "Ok" on the "Success" alert (`whileAlertShows` runs before that). Returns
// the path of the one file the save added, or an empty path when it did not add exactly one.
inline QString saveAsPNGToPictures(ExportVC* exportScreen,
                                   const std::function<void()>& whileAlertShows = {}) {
  const QStringList before = pictureAlbum().entryList({"*.png"}, QDir::Files);
  exportScreen->handleChooseFormatViewTap();
  exportScreen->didSelectOption(platform::IndexPath::forItem(1));  // PNG
  if (exportScreen->formatType != FormatType::PNG) return {};
  exportScreen->handleSaveViewTap();
  platform::AlertController* alert = nullptr;
  if (!testenv::waitUntil([&] { return (alert = platform::AlertController::presentedAlert()) != nullptr; }) ||
      alert->alertTitle() != "Success")
    return {};
  if (whileAlertShows) whileAlertShows();
  alert->triggerAction(QStringLiteral("Ok"));
  QStringList added = pictureAlbum().entryList({"*.png"}, QDir::Files);
  for (const QString& name : before) added.removeAll(name);
  return added.size() == 1 ? pictureAlbum().filePath(added.first()) : QString();
}

}  // namespace apptest
