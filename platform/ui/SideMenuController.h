#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>

#include "platform/ui/Palette.h"
#include "platform/ui/ViewController.h"

class QVariantAnimation;

namespace platform {

class NavigationController;

struct SideMenuSettings {
  // Width of the menu panel; 0: three quarters of the window, at most 320 points.
  double menuWidth = 0;
  QColor dimColor = Palette::sheetDim();
  int animationMs = 300;
  bool showsNavigationBar = false;
  // A click on the dimmed part beside the menu closes it.
  bool dismissesOnTapOutside = true;
};

// A navigation container shown as a side menu: presented from a screen, it dims the screen and
// slides its panel in from the left edge, or from the right one.
class SideMenuController : public ViewController {
  Q_OBJECT
 public:
  explicit SideMenuController(ViewController* rootViewController, const SideMenuSettings& settings = {},
                              QObject* parent = nullptr);

  // True: the menu comes from the left. Defaults to leftSideForLanguages(preferredLanguages()).
  bool leftSide() const { return leftSide_; }
  void setLeftSide(bool leftSide) { leftSide_ = leftSide; }
  // False exactly when the first language's code (before any "-") is "ar" or "he".
  static bool leftSideForLanguages(const QStringList& preferredLanguages);
  // The user's preferred UI languages, most preferred first ("en-US", "ar-SA", ...): the setting
  // kPreferredLanguagesKey when it names any (entries separated by "," or ":"), else the desktop's.
  static QStringList preferredLanguages();
  static inline const QString kPreferredLanguagesKey = QStringLiteral("preferredLanguages");

  NavigationController* menuNavigationController() const { return navigation_; }
  QWidget* menuPanel() const { return panel_; }
  const SideMenuSettings& settings() const { return settings_; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect panelFrame(bool shown) const;
  void slide(bool in, bool animated);

  SideMenuSettings settings_;
  bool leftSide_;
  NavigationController* navigation_;
  QPointer<QWidget> panel_;
  QPointer<QVariantAnimation> animation_;
};

}  // namespace platform
