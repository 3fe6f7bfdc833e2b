#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "common/CornerView.h"
#include "export/ExportModal.h"
#include "export/FormatType.h"
#include "platform/core/Error.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace platform::canvas {
class View;
}

// The export screen: a preview of the design, a format (JPG, PNG, PDF) and a quality (Low,
// Medium, High) chosen in a bottom sheet, and three destinations: Save to the photo library, Share
// through the share sheet, and Print from the bar button. Every export renders the editor's live
// canvas again at the moment of the tap; a PDF is always written to "Logo.pdf" in the documents
// folder and shared as a file.
class ExportVC : public platform::ViewController,
                 public platform::CollectionViewDataSource,
                 public platform::CollectionViewDelegate {
  Q_OBJECT

 public:
  explicit ExportVC(QObject* parent = nullptr);
  ~ExportVC() override;

  // Outlets, filled when the view loads.
  QPointer<platform::View> bottomView;  // the option sheet, hidden until a choice is opened
  QPointer<platform::CollectionView> collectionViewExportSetting;
  QPointer<platform::ImageView> exportImageView;
  QPointer<platform::View> exportStackView;
  QPointer<platform::View> chooseImageQualityView;
  QPointer<CornerView> chooseFormatView;
  QPointer<platform::View> saveView;
  QPointer<platform::View> shareView;
  QPointer<platform::Label> qualityLbl;
  QPointer<platform::Label> formatLbl;

  // Set by the editor before the push: the canvas itself (rendered again at each export; without
  // it every export does nothing) and a snapshot of it for the preview.
  std::shared_ptr<platform::canvas::View> exportView;
  std::optional<platform::Image> exportImage;

  QList<ExportModal> formatModal;
  QList<ExportModal> qualityModal;
  bool isFormatSelected = true;  // which list the sheet shows
  FormatType formatType = FormatType::JPG;
  QualityType qualityType = QualityType::Low;

  void loadView() override;
  void viewDidLoad() override;

  // Taps and bar buttons.
  void handleChooseFormatViewTap();
  void handleChooseImageQualityViewTap();
  // Save, Share and Print, each under the progress overlay while the design is rendered.
  void handleSaveViewTap();
  void handleShareViewTap();
  void rightBtnPressed();
  void leftBtnPressed();
  void closeBottomSheet();
  // Escape closes the option sheet while it is open.
  bool cancelOnEscape() override;

  // The option sheet.
  void showFormatSheet();
  void showQualitySheet();
  void didSelectOption(const platform::IndexPath& indexPath);
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  // Rendering and destinations.
  // PNG or JPEG data of `view` at exportScale(); none for PDF or when encoding fails.
  std::optional<QByteArray> renderData(bool highQuality, FormatType format,
                                       const platform::canvas::View& view) const;
  // Writes "<documents>/<fileName>.pdf" and opens the share sheet with it; nothing when writing fails.
  void sharePDF(const QString& fileName, const platform::canvas::View& view);
  void saveToPhotos();
  void shareImage();
  void printImage();
  void presentShareSheet(const QImage& image);
  void printWithController(const QImage& image);
  void showSaveResult(const std::optional<platform::Error>& error);
  // The photo library's answer to a save.
  void image(const QImage& image, const std::optional<platform::Error>& error, void* contextInfo);

  // Pixels per point of the screen the export screen is on.
  qreal screenScale() const;
  // Pixels per point of exported images: the screen's scale, but at least 3, the scale the designs
  // are laid out at, so that a desktop monitor at scale 1 does not export a third of the pixels.
  qreal exportScale() const;
  static constexpr qreal kMinimumExportScale = 3;
  // Where the exported PDF goes; none without a documents folder.
  static std::optional<QString> pdfPath(const QString& fileName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RenderedImage {
    QByteArray data;
    QImage image;
  };
  // The steps Save, Share and Print share: nothing without a canvas, a PDF goes to the share sheet,
  // otherwise the chosen format's data and the image decoded from it.
  std::optional<RenderedImage> prepareExport();
  void withRenderingOverlay(const std::function<void()>& action);
  // What a tap (or Return or Space) on one of the screen's tappable views does.
  void tap(QObject* tappable);
  void showSheet(bool formats);
  void layoutBottomSheet();
  // A preview shown larger than the snapshot's pixels is drawn again from the canvas, densely
  // enough for the size it is shown at.
  void sharpenPreview();
  void requestReviewLater();

  QPointer<platform::View> sheetCard_;
  QPointer<platform::Label> sheetTitle_;
};
