#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

#include "platform/ui/Palette.h"
#include "platform/ui/View.h"

class QAbstractButton;

namespace platform {

// One row of the share sheet.
struct ShareSheetAction {
  QString activityType;
  QString title;
  QString iconName;  // freedesktop icon name
};

// The card of the share sheet: a header that shows what is shared (a preview, a title and a
// detail line), one row per action and a Cancel button. It only reports what was chosen; the
// activity view controller does the work.
class ShareSheet : public View {
  Q_OBJECT

 public:
  static QColor background() { return Palette::groupedBackground(); }

  ShareSheet(const QImage& preview, const QString& title, const QString& detail,
             const QList<ShareSheetAction>& actions, QWidget* parent = nullptr);

  // A freedesktop icon; the Adwaita theme stands in where the desktop names none (headless runs).
  static QIcon themeIcon(const QString& name);

  QAbstractButton* button(const QString& activityType) const { return buttons_.value(activityType); }
  QAbstractButton* cancelButton() const { return cancelButton_; }

 signals:
  void activityChosen(const QString& activityType);
  void cancelled();

 private:
  QHash<QString, QAbstractButton*> buttons_;
  QAbstractButton* cancelButton_ = nullptr;
};

}  // namespace platform
