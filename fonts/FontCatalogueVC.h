#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "common/SettingsMenu.h"
#include "models/FontListMapper.h"
#include "platform/core/Error.h"
#include "platform/core/URLSession.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

// Where a font catalogue screen finds its list and its fonts; the font screen and the monogram
// screen differ only in these and in the size of their font cells.
struct FontCatalogueKind {
  QString remoteList;       // below the asset base URL
  QString localList;        // landing file of the downloaded list, in the documents folder
  QString bundledList;      // resource name (type "json") of the copy among the app's resources
  QString serverFolder;     // below the asset base URL; category folder, then Thumbnails/ or FontFiles/
  QString localFontFolder;  // in the documents folder
};

// The outcome of one font download: the local file, or why there is none.
struct FontDownloadResult {
  std::optional<QUrl> fileURL;
  std::optional<platform::Error> error;

  static FontDownloadResult success(const QUrl& url) { return {url, std::nullopt}; }
  static FontDownloadResult failure(const platform::Error& error) { return {std::nullopt, error}; }
  bool isSuccess() const { return fileURL.has_value(); }
};

// A font catalogue screen: a strip of font category chips above the fonts of the selected
// category, each a thumbnail from the asset server with its title. The list comes from the asset
// server, or from the app's resources when offline or when the download fails. A tap on a font
// downloads its file, registers it for the app and opens the preview; the menu button opens the
// settings side menu.
class FontCatalogueVC : public platform::ViewController,
                        public platform::CollectionViewDataSource,
                        public platform::CollectionViewDelegate,
                        public MenuButtonTarget {
  Q_OBJECT

 public:
  using FontListCompletion = std::function<void(std::optional<std::vector<FontsCateegory>>)>;
  // A screen held weakly by work that runs off the main queue; taken on the main queue.
  using WeakScreen = QPointer<platform::ViewController>;
  using FontDownloadCompletion = std::function<void(const FontDownloadResult&)>;

  FontCatalogueVC(FontCatalogueKind kind, QObject* parent = nullptr);

  // The category chip strip and the font list of the selected category.
  QPointer<platform::CollectionView> parentCV;
  QPointer<platform::CollectionView> collectionView;
  // The categories of the applied font list, in list order.
  std::vector<FontsCateegory> fontData;
  // Index into fontData of the selected category.
  int parentCatIndex = 0;
  // The font file written last.
  std::optional<QUrl> downloadedFont;
  // Of the last font tap: the category's server folder, the font's title and its file base name.
  QString fontParentCatName;
  QString fontTitle;
  QString fontNameToDownload;

  const FontCatalogueKind& kind() const { return kind_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- Font list ---
  virtual void downloadFontListOnMain();
  virtual void loadBundledFontList();
  virtual void downloadFontList();
  virtual void downloadFile(const QUrl& remoteURL, const QUrl& destination, FontListCompletion completion);
  // The list download task's handler, on the URL session's queue; shared by both screens.
  static void fontListDownloadCompletion(const std::optional<QUrl>& tempURL,
                                         const std::optional<platform::URLResponse>& response,
                                         const std::optional<platform::Error>& error,
                                         const WeakScreen& screen, const FontListCompletion& completion,
                                         const QUrl& destination);
  // The list download's completion, on the URL session's queue.
  static void fontListDownloaded(const WeakScreen& screen, const QString& bundledList,
                                 std::optional<std::vector<FontsCateegory>> list);
  // Reads and decodes the resource list on the calling queue; applies it on the main queue.
  static void loadBundledFontList(const WeakScreen& screen, const QString& bundledList);
  void applyFontList(std::vector<FontsCateegory> list);

  // Action of the menu button.
  void leftBtnPressed() override;

  // --- Font download (FontCatalogueDownload.cpp) ---
  void downloadSelectedFont();
  void downloadFont(const QString& name, const QUrl& remoteURL, FontDownloadCompletion completion);
  // The font data task's handler, on the URL session's queue.
  static void fontDataReceived(const std::optional<QByteArray>& data,
                               const std::optional<platform::URLResponse>& response,
                               const std::optional<platform::Error>& error, const WeakScreen& screen,
                               const FontDownloadCompletion& completion, const QUrl& localFile);
  static void fontDownloadFinished(const WeakScreen& screen, const FontDownloadResult& result);
  void openShareFont();

  // --- URLs ---
  // Base URL + server folder + category + "/Thumbnails/" + font + ".png", blanks of the relative
  // part as "+"; none while the base URL is unset.
  std::optional<QString> thumbnailURL(const QString& categoryFolder, const QString& fontName) const;
  // The same for "/FontFiles/" + font + ".ttf".
  std::optional<QString> fontFileURL(const QString& categoryFolder, const QString& fontName) const;
  // Whether a name from the font list can be used as one file or folder name: not empty, not "."
  // or "..", and free of path separators, NUL, control characters and bidirectional controls.
  static bool isSafeFileName(const QString& name);

  // --- Collection views ---
  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

  // The size of a font cell in a font list `listWidth` points wide.
  virtual QSizeF fontCellSize(double listWidth) const = 0;
  // A chip's size for a category title, measured in the chips' font.
  static QSizeF chipSize(const QString& title);
  static QFont chipFont();
  // The accent colour of the selected chip.
  static QColor accentColor();

 private:
  const FontsCateegory* selectedCategory() const;
  // Base URL + server folder + category + `file`, blanks of the relative part as "+".
  std::optional<QString> serverURL(const QString& categoryFolder, const QString& file) const;
  // The font catalogue screen `screen` names, when it still exists (main queue only).
  static FontCatalogueVC* alive(const WeakScreen& screen);

  FontCatalogueKind kind_;
};
