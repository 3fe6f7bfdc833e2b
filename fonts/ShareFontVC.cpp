/*
 * Shows a downloaded font as a live preview: sample text in the font, case buttons, a size slider,
 * a colour strip and a share button, all in a centred column. loadView builds the widgets and
 * wires the control signals; viewDidLoad then attaches the delegates and looks up the font by the
 * PostScript name read from the file at url. Typing, case changes and size changes all rewrite the
 * same text view, and initialText together with isUppercase carry the case state between them.
 * Sharing goes through the main queue twice, with QPointers guarding each step, before the share
 * sheet is presented.
 */
#include "fonts/ShareFontVC.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "catalogue/ShareCompletion.h"
#include "common/BackButton.h"
#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "fonts/FontCatalogueVC.h"
#include "fonts/FontRegistration.h"
#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ShareSheet.h"

namespace {

constexpr double kMaxContentWidth = 720;
constexpr float kSliderMinimum = 12;
constexpr float kSliderMaximum = 120;

// Keeps the screen's controls in a column no wider than is comfortable to read, centred.
class CentredColumn : public QWidget {
 public:
  explicit CentredColumn(QWidget* parent) : QWidget(parent) {}
  QWidget* content = nullptr;

 protected:
  // Content is placed by hand on each resize: a 1000-wide frame gives 720-wide content at x 140,
  // while a 500-wide frame gives content filling it at x 0.
  void resizeEvent(QResizeEvent*) override {
    // Until loadView sets content there is nothing to place.
    if (!content) return;
    const int width = std::min(this->width(), int(kMaxContentWidth));
    content->setGeometry((this->width() - width) / 2, 0, width, height());
  }
};

}  // namespace

ShareFontVC::ShareFontVC(QObject* parent) : platform::ViewController(parent) {}

void ShareFontVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  auto* frame = new CentredColumn(root);
  zeroMarginColumn(root)->addWidget(frame);
  auto* content = new QWidget(frame);
  frame->content = content;

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(14);

  auto* panel = new platform::View(content);
  panel->setBackgroundColor(platform::Palette::fontPanelBackground());
  panel->setMinimumHeight(110);
  auto* sample = new platform::TextView(panel);
  sample->setBackgroundColor(std::nullopt);
  // The preview starts in the system font; viewDidLoad swaps in the downloaded font once its
  // PostScript name is known.
  sample->setFont(platform::Font::systemFont(kPreviewPointSize));
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(12, 10, 12, 10);
  panelLayout->addWidget(sample);
  // Stretch 1 gives the preview panel all the spare height, and the other rows keep their natural
  // size.
  column->addWidget(panel, 1);
  parentTextView = panel;
  textView = sample;

  auto* segments =
      new platform::SegmentedControl({tr("As typed"), tr("UPPERCASE"), tr("lowercase")}, content);
  segments->setSelectedSegmentIndex(0);
  column->addWidget(segments);
  caseSegments = segments;

  auto* sizeRow = new QHBoxLayout;
  sizeRow->setSpacing(12);
  auto* sizeLabel = new platform::Label(tr("Size"), content);
  sizeRow->addWidget(sizeLabel);
  auto* slider = new platform::Slider(content);
  slider->setMinimumValue(kSliderMinimum);
  slider->setMaximumValue(kSliderMaximum);
  slider->setValue(float(kPreviewPointSize));
  sizeRow->addWidget(slider, 1);
  column->addLayout(sizeRow);
  sizeSliderView = slider;

  auto* colors = new platform::CollectionView(content);
  colors->setBackgroundColor(QColor(Qt::white));
  ColorCVCell::prepareStrip(colors);
  colors->collectionViewLayout().setSectionInset(QMarginsF(0, 4, 0, 4));
  // The strip is as high as one colour cell plus the 4-point top and bottom insets.
  colors->setFixedHeight(int(kColorCellSide + 8));
  column->addWidget(colors);
  colorCV = colors;

  auto* share = new platform::Button(platform::Button::ButtonType::Custom, content);
  share->setTitle(tr("Share Font"));
  share->setTitleColor(QColor(Qt::white));
  share->setBackgroundColor(FontCatalogueVC::accentColor());
  share->setFixedHeight(50);
  column->addWidget(share);
  shareBtn = share;

  // Each connection uses this as its context, so the handlers stop firing once the screen is
  // destroyed.
  connect(segments, &platform::SegmentedControl::valueChanged, this,
          [this] { segmentedButtonsPressed(caseSegments); });
  connect(slider, &platform::Slider::valueChanged, this, [this] { sizeSlider(sizeSliderView); });
  connect(share, &platform::Button::touchUpInside, this, [this] { shareBtnPressed(shareBtn); });
}

void ShareFontVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  setUpBackButton(this);
  colorCV->setDelegate(this);
  colorCV->setDataSource(this);
  setTitle(fontName);
  shareBtn->layer().setCornerRadius(10);
  parentTextView->layer().setCornerRadius(10);
  textView->setText(kSampleText);
  // initialText is the as-typed text that the first segment restores.
  initialText = textView->text();
  // Without a url no name is read, and the preview keeps the system font.
  if (url) {
    previewPostScriptName = postScriptName(*url);
    if (previewPostScriptName) {
      platform::Console::print(QStringLiteral("✅ PostScript Font Name: ") + *previewPostScriptName);
      // A name the registry does not resolve leaves the system font in place.
      if (auto font = platform::FontRegistry::font(*previewPostScriptName, kPreviewPointSize))
        textView->setFont(*font);
    } else {
      platform::Console::print(QStringLiteral("❌ Failed to get PostScript name."));
    }
  }
  textView->setDelegate(this);
  // The newline that the Done key sends is caught by shouldChangeText, which dismisses the
  // keyboard instead of inserting it.
  textView->setReturnKeyType(platform::TextView::ReturnKeyType::Done);
}

std::optional<QString> ShareFontVC::postScriptName(const QUrl& fileURL) {
  QFile file(fileURL.toLocalFile());
  // One byte more than a font may have is enough to know that the file is too big.
  const QByteArray bytes =
      file.open(QIODevice::ReadOnly) ? file.read(kMaximumFontFileSize + 1) : QByteArray();
  // A file that cannot be opened yields empty bytes, which loadGraphicsFont refuses just as it
  // refuses an oversized file.
  const std::optional<QRawFont> font = loadGraphicsFont(bytes);
  if (!font) {
    platform::Console::print(QStringLiteral("Failed to load CGFont"));
    return std::nullopt;
  }
  return platform::FontRegistry::postScriptName(*font);
}

// --- Case and size ---

void ShareFontVC::segmentedButtonsPressed(platform::SegmentedControl* sender) {
  if (!sender) return;
  switch (sender->selectedSegmentIndex()) {
    case 0:
      // Brings back the last typed text; isUppercase keeps whatever value it had before.
      replaceText(initialText);
      break;
    case 1:
      isUppercase = true;
      // The conversion works on the current text, so switching straight from lowercase to
      // uppercase keeps the same letters.
      replaceText(textView->text().toUpper());
      break;
    case 2:
      isUppercase = false;
      replaceText(textView->text().toLower());
      break;
    default:
      break;
  }
}

void ShareFontVC::textViewDidChange(platform::TextView* sender) {
  // Each edit first stores the raw text so that As typed can restore it, then rewrites the view in
  // the case that isUppercase picks.
  initialText = sender->text();
  replaceText(isUppercase ? initialText.toUpper() : initialText.toLower());
}

bool ShareFontVC::shouldChangeText(platform::TextView* sender, int, int, const QString& replacement) {
  // Only a lone newline is caught; pasted text that contains newlines still goes in.
  if (replacement == QLatin1String("\n")) {
    sender->resignFirstResponder();
    return false;
  }
  return true;
}

void ShareFontVC::replaceText(const QString& text) {
  QTextEdit* editor = textView->editor();
  // setText moves the caret, so its old position is saved and put back, clamped to the new length:
  // a caret at 12 in text now 8 long lands at 8.
  const int caret = editor->textCursor().position();
  textView->setText(text);
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(std::min(caret, int(text.size())));
  editor->setTextCursor(cursor);
}

void ShareFontVC::sizeSlider(platform::Slider* sender) {
  if (!sender) return;
  const double size = sender->value();
  // The font is looked up by the PostScript name from the file, then by the screen's font name,
  // and otherwise the current font is resized, so the slider changes the size even when neither
  // name resolves.
  std::optional<QFont> font =
      previewPostScriptName ? platform::FontRegistry::font(*previewPostScriptName, size) : std::nullopt;
  if (!font) font = platform::FontRegistry::named(fontName, size);
  textView->setFont(font.value_or(platform::Font::withSize(textView->font(), size)));
}

// --- Colours ---

int ShareFontVC::numberOfItems(platform::CollectionView*, int) { return int(colorPalette().size()); }

platform::CollectionViewCell* ShareFontVC::cellForItem(platform::CollectionView* view,
                                                       const platform::IndexPath& indexPath) {
  ColorCVCell* cell = ColorCVCell::dequeue(view, indexPath.row());
  // A radius of half the side makes each colour cell a circle.
  cell->layer().setCornerRadius(kColorCellSide / 2);
  if (cell->colorView) cell->colorView->layer().setCornerRadius(kColorCellSide / 2);
  return cell;
}

std::optional<QSizeF> ShareFontVC::sizeForItem(platform::CollectionView*, const platform::IndexPath&) {
  return QSizeF(kColorCellSide, kColorCellSide);
}

void ShareFontVC::didSelectItem(platform::CollectionView*, const platform::IndexPath& indexPath) {
  // Rows map one to one onto colorPalette, the same list that numberOfItems counts.
  textView->setTextColor(colorPalette().at(std::size_t(indexPath.row())));
}

// --- Sharing and leaving ---

void ShareFontVC::shareBtnPressed(platform::Button*) {
  // Without a downloaded file there is nothing to share, so the button does nothing.
  if (!url) return;
  shareFont(*url);
}

void ShareFontVC::shareFont(const QUrl& fileURL) {
  const QPointer<ShareFontVC> screen(this);
  // The QPointer lets the block skip a screen that was closed before it ran.
  platform::MainQueue::async([screen, fileURL] {
    if (screen) screen->presentShareSheet(fileURL);
  });
}

void ShareFontVC::presentShareSheet(const QUrl& fileURL) {
  QPointer<platform::ActivityViewController> sheet = new platform::ActivityViewController({fileURL});
  // On a tablet the sheet is anchored to the preview panel; on other devices it is anchored to the
  // whole view.
  sheet->setSourceView(platform::DeviceIdiom::isPad() ? parentTextView.data() : view());
  sheet->setCompletionWithItemsHandler(shareCompletionHandler);
  const QPointer<ShareFontVC> screen(this);
  // Presentation waits for a further main-queue turn; if the screen is gone by then, the sheet is
  // deleted here instead of being left unpresented.
  platform::MainQueue::async([screen, sheet] {
    if (!sheet) return;
    if (!screen) {
      delete sheet.data();
      return;
    }
    screen->present(sheet, true);
  });
}

void ShareFontVC::leftBtnPressed() {
  // Without a navigation controller the back button does nothing.
  if (platform::NavigationController* navigation = navigationController())
    navigation->popViewController(true);
}
