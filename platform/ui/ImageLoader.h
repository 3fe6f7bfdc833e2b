#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Error.h"
#include "platform/core/URLSession.h"
#include "platform/ui/Image.h"

namespace platform {

class ImageView;

// Sets image views' images from URLs, through a memory cache and an HTTP disk cache (the app's
// cache folder). The memory cache serves an image for the rest of the run; the disk cache follows
// HTTP (Cache-Control, ETag and Last-Modified revalidation, URLSessionConfiguration), so an image
// that changed on the server at the same URL is shown once revalidated, and it is capped, the
// oldest entries going first. Each image view has at most one request: a newer one replaces the
// older, whose completion then never runs, and the view is cleared at once (there is no
// placeholder), so a reused cell never shows its former item's image. Downloads and decoding run
// off the main thread; completions run on the main thread.
//
// An image is decoded with no more pixels than its view shows (the view's size at its device pixel
// ratio, read when the bytes have arrived): a huge thumbnail costs the memory of its cell. A view
// that grows past what its image was decoded for gets it again, decoded larger.
class ImageLoader : public QObject {
  Q_OBJECT
 public:
  // The image (null on failure), the error (none on success) and the requested URL.
  using Completion =
      std::function<void(const Image& image, const std::optional<Error>& error, const QUrl& url)>;

  static constexpr qint64 kDiskCacheCapacity = qint64(256) << 20;

  static ImageLoader& shared();
  // `diskCacheFolder` empty: "<cache folder>/images".
  explicit ImageLoader(const QString& diskCacheFolder = QString(),
                       qint64 diskCacheCapacity = kDiskCacheCapacity, QObject* parent = nullptr);
  ~ImageLoader() override;

  // Shows the thumbnail of `url` in `imageView`, with the grey activity indicator while it loads
  // when asked. A cached image shows at once and the completion runs before this returns.
  void setImage(ImageView* imageView, const QUrl& url, bool showsActivityIndicator = false,
                Completion completion = {});
  // Fetches the image of `url` for the editor canvas (a larger kind of transfer than a thumbnail),
  // decoded with no more pixels than it takes to cover `pixels`. The completion runs on the main
  // thread, before this returns when the image is cached.
  void loadImage(const QUrl& url, const QSize& pixels, Completion completion);
  // Drops the view's request, if any; its completion will not run.
  void cancel(ImageView* imageView);
  // Whether the view has a request still waiting for its image.
  bool isLoading(ImageView* imageView) const;

  // The image of `url` in the memory cache, if there.
  void clearMemoryCache();
  QString diskCacheFolder() const { return diskFolder_; }

  // The device pixels `imageView` shows an image with.
  static QSize pixelsFor(const ImageView* imageView);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Cached {
    Image image;
    QSize pixels;  // what it was decoded to cover
  };
  struct Waiter {
    quint64 token;
    QPointer<ImageView> view;
    QSize pixels;  // canvas images: what to cover
    Completion completion;
    bool upgrade = false;  // a shown image fetched again, larger; no completion, the view stays as it is
    bool canvas = false;   // a canvas image, for no view
  };
  struct Pending {
    std::shared_ptr<URLSessionTask> task;
    QList<Waiter> waiters;
  };
  struct Request {
    quint64 token;
    QString key;
    bool upgrade;
  };
  // What the loader put in a view, for when the view grows.
  struct Shown {
    QUrl url;
    QSize pixels;
    qint64 imageKey;
  };

  static QString keyFor(const QUrl& url);
  const Image* cachedFor(const QUrl& url, const QSize& pixels) const;
  void enqueue(const QString& key, const QUrl& url, TransferKind kind, Waiter waiter);
  void fetch(const QString& key, const QUrl& url, TransferKind kind);
  void decode(const QString& key, const QUrl& url, const QByteArray& data);
  void finish(const QString& key, const QUrl& url, const Image& image, const QSize& pixels,
              const std::optional<Error>& error);
  void show(ImageView* view, const QUrl& url, const Image& image, const QSize& pixels);
  void upgradeIfNeeded(ImageView* view);
  void showIndicator(ImageView* view, bool shows);
  void watch(ImageView* view);
  // Forgets the view's request without touching the view.
  void drop(ImageView* imageView);

  QString diskFolder_;
  QCache<QString, Cached> memory_;
  QHash<QString, Pending> pending_;
  QHash<ImageView*, Request> current_;
  QHash<ImageView*, Shown> shown_;
  QSet<ImageView*> watched_;
  quint64 nextToken_ = 1;
  // Last: its worker thread stops before the rest of the loader goes away.
  URLSession session_;
};

}  // namespace platform
