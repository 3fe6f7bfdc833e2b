#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui/NavigationItem.h"

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace platform {

class BarButtonItem;
class ImageView;

// The bar above a navigation stack: the top screen's title in the middle, its left and right bar
// button items, a back button when a pushed screen has no left items, and a hairline image view one
// point high along the bottom edge (screens look it up to hide it).
class NavigationBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 44;

  explicit NavigationBar(QWidget* parent = nullptr);

  // Shows `item`; `backTitle` non-empty adds a back button (unless the item has left items or hides
  // it), which emits backRequested().
  void setItem(NavigationItem* item, const QString& backTitle);
  NavigationItem* item() const { return item_; }

  // The title font of the bars made from then on, in points, as the app sets its bars'
  // appearance at launch; by default the interface font at 17 points, semibold. The app gives how
  // to make it, which runs when the first bar lays out its title: making a font may wait for the
  // app's faces to be registered.
  static QFont titleFont();
  static void setTitleFont(std::function<QFont()> font);

  ImageView* hairline() const { return hairline_; }
  QLabel* titleLabel() const { return title_; }
  QToolButton* backButton() const { return back_; }

  QSize sizeHint() const override;

 signals:
  void backRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  // Lays the bar items out, then the title between them.
  void layoutTitle();

  QPointer<NavigationItem> item_;
  QString backTitle_;
  QHBoxLayout* left_ = nullptr;
  QHBoxLayout* right_ = nullptr;
  QLabel* title_ = nullptr;
  bool titleFontSet_ = false;  // the title font is looked up when the title is first laid out
  QToolButton* back_ = nullptr;
  ImageView* hairline_ = nullptr;
  QList<QPointer<QWidget>> shown_;
};

}  // namespace platform
