#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// One entry of a navigation bar's left or right side. Either it shows a custom view (a button the
// screen built, with its own signals), or the bar shows a flat button with the title or image and
// emits triggered() when it is clicked. The item owns its custom view; the bar only shows it.
class BarButtonItem : public QObject {
  Q_OBJECT

 public:
  explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
  explicit BarButtonItem(const QString& title, QObject* parent = nullptr);
  explicit BarButtonItem(const QIcon& image, QObject* parent = nullptr);
  ~BarButtonItem() override;

  QWidget* customView() const { return customView_; }
  QString title() const { return title_; }
  QIcon image() const { return image_; }

  // The widget a bar places: the custom view, or a flat button made on first use.
  QWidget* widget();

 signals:
  void triggered();

 private:
  QPointer<QWidget> customView_;
  QString title_;
  QIcon image_;
};

}  // namespace platform
