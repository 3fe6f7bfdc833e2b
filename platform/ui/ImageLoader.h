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

  // Shows the image of `url` in `imageView`, with the grey activity indicator while it loads when
  // asked. A cached image shows at once and the completion runs before this returns.
  void setImage(ImageView* imageView, const QUrl& url, bool showsActivityIndicator = false,
                Completion completion = {});
  // Drops the view's request, if any; its completion will not run.
  void cancel(ImageView* imageView);
  // Whether the view has a request still waiting for its image.
  bool isLoading(ImageView* imageView) const { return current_.contains(imageView); }

  // The image of `url` in the memory cache, if there.
  void clearMemoryCache();
  QString diskCacheFolder() const { return diskFolder_; }

 private:
  struct Waiter {
    quint64 token;
    QPointer<ImageView> view;
    Completion completion;
  };
  struct Pending {
    std::shared_ptr<URLSessionTask> task;
    QList<Waiter> waiters;
  };

  static QString keyFor(const QUrl& url);
  void fetch(const QString& key, const QUrl& url);
  void finish(const QString& key, const Image& image, const std::optional<Error>& error);
  void showIndicator(ImageView* view, bool shows);
  void watch(ImageView* view);
  // Forgets the view's request without touching the view.
  void drop(ImageView* imageView);

  QString diskFolder_;
  QCache<QString, Image> memory_;
  QHash<QString, Pending> pending_;
  QHash<ImageView*, QPair<quint64, QString>> current_;
  QSet<ImageView*> watched_;
  quint64 nextToken_ = 1;
  // Last: its worker thread stops before the rest of the loader goes away.
  URLSession session_;
};

}  // namespace platform
