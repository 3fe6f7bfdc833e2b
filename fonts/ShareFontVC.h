#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// The font preview: an editable sample text set in a freshly downloaded font, shown as typed, in
// upper case or in lower case, at the size of a slider and in a colour of the app's palette; the
// share button hands the font file to the share sheet.
class ShareFontVC : public platform::ViewController,
                    public platform::TextViewDelegate,
                    public platform::CollectionViewDataSource,
                    public platform::CollectionViewDelegate {
  Q_OBJECT

 public:
  static inline const QString kSampleText = QStringLiteral("Fonts speak louder than words");
  static constexpr double kPreviewPointSize = 43;
  static constexpr double kColorCellSide = 34;

  explicit ShareFontVC(QObject* parent = nullptr);

  // The panel around the text view (the share sheet's anchor on a tablet), the colour list, the
  // share button and the editable sample.
  QPointer<platform::View> parentTextView;
  QPointer<platform::CollectionView> colorCV;
  QPointer<platform::Button> shareBtn;
  QPointer<platform::TextView> textView;
  // The font's display title, set by the opener; the screen's title.
  QString fontName;
  // The local font file, set by the opener: the font previewed and the file shared.
  std::optional<QUrl> url;
  // The text as the user last left it, before any change of case.
  QString initialText;
  // The case applied while typing: upper when true, lower when false.
  bool isUppercase = false;

  // The case segments (as typed, upper case, lower case) and the size slider.
  QPointer<platform::SegmentedControl> caseSegments;
  QPointer<platform::Slider> sizeSliderView;
  // The PostScript name read from `url` at load, if any.
  std::optional<QString> previewPostScriptName;

  void loadView() override;
  void viewDidLoad() override;

  void segmentedButtonsPressed(platform::SegmentedControl* sender);
  void textViewDidChange(platform::TextView* textView) override;
  bool shouldChangeText(platform::TextView* textView, int start, int length,
                        const QString& replacement) override;
  void shareBtnPressed(platform::Button* sender);
  void sizeSlider(platform::Slider* sender);
  void leftBtnPressed();

  // The font's PostScript name, read from the file; none (with a console line when the file is not
  // a font) otherwise.
  static std::optional<QString> postScriptName(const QUrl& fileURL);
  void shareFont(const QUrl& fileURL);
  void presentShareSheet(const QUrl& fileURL);

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

 private:
  // Replaces the sample's text, keeping the caret where it was.
  void replaceText(const QString& text);
};
