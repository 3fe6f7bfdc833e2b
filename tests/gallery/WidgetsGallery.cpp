// Pictures of the interface kit's widgets and components.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace platform;

namespace {

// The caller owns the returned widget; each test holds it in a unique_ptr. Only the Window palette
// role is set, which gives the light grey background.
QWidget* page(int width, int height) {
  auto* w = new QWidget;
  w->resize(width, height);
  w->setAutoFillBackground(true);
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(0xf2, 0xf2, 0xf7));
  w->setPalette(palette);
  return w;
}

// A 120 by 120 diagonal gradient from `a` to `b`, with `n` drawn centred in white, so each cell's
// index can be read in the picture.
QImage swatch(const QColor& a, const QColor& b, int n) {
  QImage image(120, 120, QImage::Format_ARGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 120, 120);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  p.fillRect(image.rect(), g);
  p.setPen(Qt::white);
  p.setFont(Font::systemFont(40));
  p.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
  return image;
}

class ThumbCell : public CollectionViewCell {
 public:
  // The image view is a child of the content view. resizeEvent keeps it covering the whole cell.
  ThumbCell() : image(new ImageView(contentView())) {
    image->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    image->layer().setCornerRadius(10);
    image->layer().setMasksToBounds(true);
  }
  // The base state is updated first. Then a 3-pixel green border is shown only while selected; the
  // colour is set on every call but is visible only when the width is 3.
  void setSelected(bool selected) override {
    CollectionViewCell::setSelected(selected);
    image->layer().setBorderWidth(selected ? 3 : 0);
    image->layer().setBorderColor(QColor(1, 178, 124));
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    CollectionViewCell::resizeEvent(e);
    image->setGeometry(rect());
  }

 public:
  ImageView* image;
};

// One class serves as both data source and delegate. `size` is per instance, so the grid uses 100
// by 100 cells and the strip 90 by 90.
class Thumbs : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int numberOfItems(CollectionView*, int) override { return 30; }
  CollectionViewCell* cellForItem(CollectionView* cv, const IndexPath& ip) override {
    // The static_cast relies on ThumbCell being registered under "Thumb" on every view that uses
    // this source, as both collection views below do.
    auto* cell = static_cast<ThumbCell*>(cv->dequeueReusableCell("Thumb", ip));
    // Hue steps by 37 degrees, wrapping at 360: item 10 gives 370 % 360 = 10. Both gradient ends
    // share the hue and differ in saturation and value.
    cell->image->setImage(Image(swatch(QColor::fromHsv(ip.item * 37 % 360, 160, 230),
                                       QColor::fromHsv(ip.item * 37 % 360, 220, 140), ip.item)));
    return cell;
  }
  std::optional<QSizeF> sizeForItem(CollectionView*, const IndexPath&) override { return size; }
  QSizeF size{100, 100};
};

class Settings : public TableViewDataSource, public TableViewDelegate {
 public:
  int numberOfRows(TableView*, int) override { return 3; }
  TableViewCell* cellForRow(TableView* table, const IndexPath& ip) override {
    auto* cell = table->dequeueReusableCell("Row", ip);
    cell->setBackgroundColor(QColor(Qt::white));
    // On a reused cell the label already exists and is found here, so the label and icon are built
    // only once per cell. The icon is an ImageView, so it is not matched.
    auto* label = cell->findChild<Label*>();
    if (!label) {
      label = new Label(cell->contentView());
      label->setGeometry(60, 0, 200, 70);
      label->setFont(Font::systemFont(17));
      auto* icon = new ImageView(Image::systemImage("checkmark.circle.fill"), cell->contentView());
      icon->setGeometry(18, 23, 24, 24);
      icon->setTintColor(QColor::fromRgbF(1.0f, 0.357647f, 0.140660f));
    }
    // The row indexes a three-item list, which matches the three rows returned by numberOfRows.
    label->setText(QStringList{"Rate us", "Support", "Share App"}[ip.row()]);
    return cell;
  }
  std::optional<double> heightForRow(TableView*, const IndexPath&) override { return 70; }
  std::optional<double> heightForFooter(TableView*, int) override { return 40; }
  // An empty label with the 40-point footer height leaves a band of the table's grey background
  // below the rows.
  QWidget* viewForFooter(TableView*, int) override { return new Label; }
  void willDisplay(TableView*, TableViewCell* cell, const IndexPath&) override {
    // The mask trims half a point from the top and bottom of each row, letting a hairline of the
    // grey table background show between rows.
    cell->layer().setMask(LayerStyle::Mask{QRectF(cell->rect()).adjusted(0, 0.5, 0, -0.5), 0});
  }
};

}  // namespace

TEST(Gallery, ViewsLabelsButtonsAndControls) {
  std::unique_ptr<QWidget> w(page(390, 760));

  const QColor accent = QColor::fromRgbF(0.004f, 0.698f, 0.486f);
  auto* plain = new View(w.get());
  plain->setGeometry(20, 20, 100, 70);
  plain->setBackgroundColor(accent);
  plain->layer().setCornerRadius(12);
  auto* bordered = new View(w.get());
  bordered->setGeometry(140, 20, 100, 70);
  bordered->setBackgroundColor(QColor(Qt::white));
  bordered->layer().setBorderWidth(2);
  bordered->layer().setBorderColor(accent);
  bordered->layer().setCornerRadius(35);
  auto* shadowed = new View(w.get());
  shadowed->setGeometry(260, 20, 100, 70);
  shadowed->setBackgroundColor(QColor(Qt::white));
  shadowed->layer().setCornerRadius(10);
  shadowed->layer().setShadowOpacity(0.35f);
  shadowed->layer().setShadowOffset(QSizeF(0, 4));
  shadowed->layer().setShadowRadius(8);

  auto* title = new Label("Styled labels", w.get());
  title->setFont(Font::systemFont(22));
  title->setGeometry(20, 110, 350, 30);
  auto* spaced = new Label(w.get());
  AttributedString text("LETTER SPACING 3");
  // Spacing of 3 is applied across the whole string, as the label's text says.
  text.addKern(3, 0, text.length());
  spaced->setAttributedText(text);
  spaced->setGeometry(20, 145, 350, 24);
  auto* underlined = new Label(w.get());
  AttributedString under("Underlined text");
  under.addUnderlineStyle(1, 0, under.length());
  // Only the first 10 characters, "Underlined", take the accent colour. The rest keeps the default
  // colour.
  under.addForegroundColor(accent, 0, 10);
  underlined->setAttributedText(under);
  underlined->setGeometry(20, 172, 350, 24);
  auto* wrapped = new Label(
      "A label with two lines at most: this text goes on for a while so that it has to be cut at the end "
      "of its second line with an ellipsis.",
      w.get());
  // Two lines at 15 points fit the 44-point height. The longer text is cut at the end of the
  // second line.
  wrapped->setNumberOfLines(2);
  wrapped->setFont(Font::systemFont(15));
  wrapped->setTextColor(Qt::darkGray);
  wrapped->setGeometry(20, 200, 350, 44);
  auto* centred = new Label("Centred, shadowed", w.get());
  centred->setTextAlignment(Qt::AlignCenter);
  centred->setGeometry(20, 250, 350, 30);
  centred->layer().setShadowOpacity(0.6f);
  centred->layer().setShadowOffset(QSizeF(1, 2));
  centred->layer().setShadowRadius(2);

  auto* system = new Button(Button::ButtonType::System, w.get());
  system->setTitle("System button");
  system->setGeometry(20, 300, 160, 44);
  auto* custom = new Button(w.get());
  custom->setTitle("Custom");
  custom->setBackgroundColor(accent);
  custom->layer().setCornerRadius(22);
  custom->setGeometry(200, 300, 170, 44);
  auto* back = new Button(w.get());
  back->setImage(Image::systemImage("arrow.backward"));
  back->setTintColor(QColor(Qt::black));
  // Fill alignment in both directions stretches the symbol over the whole 28 by 22 button.
  back->setContentHorizontalAlignment(Button::ContentAlignment::Fill);
  back->setContentVerticalAlignment(Button::ContentAlignment::Fill);
  back->setGeometry(20, 360, 28, 22);
  auto* share = new Button(w.get());
  share->setImage(Image::systemImage("arrow.up.forward.square.fill"));
  share->setTintColor(QColor(Qt::black));
  share->setGeometry(70, 356, 35, 30);
  share->setContentHorizontalAlignment(Button::ContentAlignment::Fill);
  share->setContentVerticalAlignment(Button::ContentAlignment::Fill);
  auto* check = new ImageView(Image::systemImage("checkmark.circle.fill"), w.get());
  check->setGeometry(125, 358, 26, 26);
  check->setTintColor(accent);
  auto* circle = new ImageView(Image::systemImage("circle"), w.get());
  circle->setGeometry(165, 358, 26, 26);
  circle->setTintColor(QColor(Qt::black));
  auto* withImage = new Button(Button::ButtonType::System, w.get());
  withImage->setImage(Image::systemImage("checkmark.circle.fill"));
  withImage->setTitle("Image and title");
  withImage->setGeometry(190, 350, 190, 40);
  auto* disabled = new Button(Button::ButtonType::System, w.get());
  disabled->setTitle("Disabled");
  disabled->setEnabled(false);
  disabled->setGeometry(20, 400, 160, 40);

  auto* slider = new Slider(w.get());
  slider->setGeometry(20, 450, 350, 31);
  // The value 43 lies inside the 10–100 range, so the thumb sits partway along the track.
  slider->setMinimumValue(10);
  slider->setMaximumValue(100);
  slider->setValue(43);
  slider->setMinimumTrackTintColor(accent);

  auto* textView = new TextView(w.get());
  textView->setGeometry(20, 500, 350, 120);
  textView->layer().setCornerRadius(10);
  textView->setFont(Font::systemFont(28));
  textView->setTextAlignment(Qt::AlignCenter);
  textView->setText("Fonts speak louder than words");

  auto* spinner = new ActivityIndicator(ActivityIndicator::Style::Large, w.get());
  spinner->move(40, 650);
  // Both indicators are started, so they are visible in the picture.
  spinner->startAnimating();
  auto* small = new ActivityIndicator(ActivityIndicator::Style::Medium, w.get());
  small->move(110, 660);
  small->startAnimating();

  w->show();
  testenv::saveScreen(w.get(), "ui_widgets");
}

TEST(Gallery, CollectionsTablesAndOverlays) {
  std::unique_ptr<QWidget> w(page(390, 700));
  // Separate instances are needed because the grid and the strip use different cell sizes.
  Thumbs grid, strip;
  auto* vertical = new CollectionView(w.get());
  vertical->setGeometry(0, 0, 390, 330);
  vertical->collectionViewLayout().setSectionInset(QMarginsF(15, 15, 15, 15));
  vertical->registerCell<ThumbCell>("Thumb");
  vertical->setDataSource(&grid);
  vertical->setDelegate(&grid);
  vertical->selectItem(IndexPath::forItem(4));
  strip.size = QSizeF(90, 90);
  auto* horizontal = new CollectionView(w.get());
  horizontal->setGeometry(0, 340, 390, 100);
  horizontal->collectionViewLayout().setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
  horizontal->collectionViewLayout().setSectionInset(QMarginsF(15, 5, 15, 5));
  horizontal->registerCell<ThumbCell>("Thumb");
  horizontal->setDataSource(&strip);
  horizontal->setDelegate(&strip);
  // The strip scrolls without animation, so item 10 is already centred when the picture is taken.
  horizontal->scrollToItem(IndexPath::forItem(10), CollectionView::ScrollPosition::CenteredHorizontally,
                           false);

  Settings settings;
  auto* table = new TableView(w.get());
  table->setGeometry(0, 450, 390, 250);
  table->setBackgroundColor(QColor(0xd1, 0xd1, 0xd6));
  table->registerCell<TableViewCell>("Row");
  table->setDataSource(&settings);
  table->setDelegate(&settings);
  w->show();
  vertical->selectItem(IndexPath::forItem(4));
  testenv::saveScreen(w.get(), "ui_collections");

  // The overlay is added over the same page, after the first picture, so it appears only in the
  // second.
  ProgressOverlay::showAdded(w.get(), false);
  testenv::saveScreen(w.get(), "ui_progress_overlay");
}

TEST(Gallery, SideMenuFromEachSide) {
  // The left and right cases each build their own host, root and menu, producing two pictures.
  for (bool left : {true, false}) {
    ViewController host;
    host.view()->resize(390, 700);
    auto* label = new Label("Catalogue screen", host.view());
    label->setGeometry(20, 300, 350, 40);
    label->setFont(Font::systemFont(24));
    label->setTextAlignment(Qt::AlignCenter);
    host.view()->show();
    auto* root = new ViewController;
    root->view();
    auto* menu = new SideMenuController(root);
    menu->setLeftSide(left);
    auto* item = new Label("Settings", root->view());
    item->setGeometry(20, 60, 200, 30);
    item->setFont(Font::systemFont(22));
    host.present(menu, false);
    // If the menu never appears, the assert stops the test before the picture is saved.
    ASSERT_TRUE(testenv::waitUntil([menu] { return menu->isAppeared(); }));
    testenv::saveScreen(host.view(), left ? "ui_side_menu_left" : "ui_side_menu_right");
  }
}

TEST(Gallery, ImageLoadingWithItsGreyIndicator) {
  testenv::LoopbackHttpServer server;
  testenv::LoopbackHttpServer::Response slow;
  // With a 3000 ms delay, none of the loads finish before the picture, so each view shows its grey
  // loading indicator.
  slow.delayMs = 3000;
  server.route("/slow.png", slow);
  std::unique_ptr<QWidget> w(page(390, 160));
  ImageLoader loader;
  for (int i = 0; i < 3; ++i) {
    auto* thumb = new ImageView(w.get());
    thumb->setGeometry(20 + i * 120, 20, 110, 110);
    thumb->setBackgroundColor(QColor(Qt::white));
    thumb->layer().setCornerRadius(10);
    loader.setImage(thumb, server.baseUrl().resolved(QUrl("slow.png")), true);
  }
  w->show();
  testenv::saveScreen(w.get(), "ui_image_loading");
  // Each pending load is cancelled before the page is destroyed, so none completes on a deleted
  // view.
  for (ImageView* thumb : w->findChildren<ImageView*>()) loader.cancel(thumb);
}
