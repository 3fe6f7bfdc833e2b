/*
 * Sets image views' and canvas callers' images from URLs, with finished decodings kept in a
 * QCache. setImage and loadImage first try the memory cache through cachedFor; on a miss they
 * enqueue a Waiter under a key that names the transfer kind and the URL, and only the first waiter
 * of a key starts a download. The data comes back to the loader's thread, decode picks one pixel
 * size that covers every waiter and decodes it on the session's delegate queue, and finish caches
 * the result and gives it to each waiter still current. current_ holds each view's single live
 * request by token, and shown_ records what the loader put in a view, so that a resize can fetch
 * it again larger.
 */
#include "platform/ui/ImageLoader.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {

// Cost unit is KB, as costOf counts it, so this caps the memory cache at 150 MB.
constexpr int kMemoryCostLimitKB = 150 * 1024;
// Object name by which showIndicator finds a view's indicator again, so each view gets at most
// one.
const char* const kIndicatorName = "ImageLoaderActivityIndicator";

// What a view is taken to show before it has been laid out (a cell made a moment ago).
constexpr QSize kUnlaidOutViewSize(256, 256);

// A bitmap decoded whole serves any size; one decoded smaller, or a drawing (whose pixels are what
// the canvas draws), only the sizes it was decoded to cover.
bool isWhole(const Image& image) { return !image.isReduced() && !image.isVector(); }

// Size in KB, at least 1: a 256×256 ARGB32 image costs 262144 / 1024 = 256. qimage() rasterises a
// deferred drawing first, so a drawing is costed at its drawn size.
int costOf(const Image& image) { return std::max<qsizetype>(1, image.qimage().sizeInBytes() / 1024); }

Error decodeError(const QUrl& url) {
  return Error("ImageLoader", -1, QString("The data at %1 is not an image.").arg(url.toDisplayString()));
}

// An empty folder means the app's writable cache location plus "/images".
QString diskFolderOr(const QString& folder) {
  return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/images"
                          : folder;
}

}  // namespace

ImageLoader& ImageLoader::shared() {
  // Lives until the application object goes, which stops its download thread while Qt still works.
  static ImageLoader* loader = [] {
    auto* created = new ImageLoader;
    // The post routine calls shared() again, which returns the pointer already made instead of
    // making a new loader.
    qAddPostRoutine([] { delete &ImageLoader::shared(); });
    return created;
  }();
  return *loader;
}

ImageLoader::ImageLoader(const QString& diskCacheFolder, qint64 diskCacheCapacity, QObject* parent)
    : QObject(parent),
      diskFolder_(diskFolderOr(diskCacheFolder)),
      session_(URLSessionConfiguration{diskFolder_, diskCacheCapacity}) {
  // Must stay in the same unit as costOf (KB).
  memory_.setMaxCost(kMemoryCostLimitKB);
}

ImageLoader::~ImageLoader() {
  // Downloads still running for waiting keys are cancelled; their results would have nowhere to
  // go.
  for (Pending& pending : pending_)
    if (pending.task) pending.task->cancel();
}

// Fully encoded form, used as the memory cache key and, with a kind prefix, as the pending_ key.
QString ImageLoader::keyFor(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

// Example: a view not laid out yet at ratio 2 gives 512×512; a 100×80 view at ratio 1.5 gives
// 150×120.
QSize ImageLoader::pixelsFor(const ImageView* imageView) {
  const QSize size = imageView->size().isEmpty() ? kUnlaidOutViewSize : imageView->size();
  return (QSizeF(size) * imageView->devicePixelRatioF()).toSize();
}

const Image* ImageLoader::cachedFor(const QUrl& url, const QSize& pixels) const {
  const Cached* cached = memory_.object(keyFor(url));
  if (!cached) return nullptr;
  // An empty size asks for the whole image, which only a whole bitmap can give.
  if (pixels.isEmpty()) return isWhole(cached->image) ? &cached->image : nullptr;  // wanted whole
  // A reduced bitmap or a drawing serves only when it covers both sides: decoded for 300×300, it
  // cannot serve 400×200.
  if (!isWhole(cached->image) &&
      (cached->pixels.width() < pixels.width() || cached->pixels.height() < pixels.height()))
    return nullptr;
  return &cached->image;
}

void ImageLoader::clearMemoryCache() { memory_.clear(); }

bool ImageLoader::isLoading(ImageView* imageView) const {
  const auto it = current_.constFind(imageView);
  // An upgrade does not count as loading: the view already shows an image.
  return it != current_.constEnd() && !it->upgrade;
}

void ImageLoader::setImage(ImageView* imageView, const QUrl& url, bool showsActivityIndicator,
                           Completion completion) {
  if (!imageView) return;
  cancel(imageView);
  // Forgotten so that a later resize does not fetch the former URL again.
  shown_.remove(imageView);
  // An unusable URL clears the view and fails at once, before anything is watched or queued.
  if (!url.isValid() || url.isEmpty() || url.isRelative()) {
    imageView->setImage(Image());
    if (completion) completion(Image(), Error("ImageLoader", URLErrorBadURL, "The URL is not valid."), url);
    return;
  }
  // Watched before the cache lookup, so that an image served from the cache can still be upgraded
  // on resize.
  watch(imageView);
  const QSize pixels = pixelsFor(imageView);
  if (const Image* cached = cachedFor(url, pixels)) {
    // Copied out of the cache entry, which a later insert could evict and delete.
    const Image image = *cached;
    // The pixels the entry was decoded for are recorded, so that upgradeIfNeeded knows when the
    // view has outgrown them.
    show(imageView, url, image, memory_.object(keyFor(url))->pixels);
    if (completion) completion(image, std::nullopt, url);
    return;
  }
  // Cleared at once, so that a reused cell never keeps showing its former item's image.
  imageView->setImage(Image());
  if (showsActivityIndicator) showIndicator(imageView, true);
  // An empty size: a view's size is read in decode, once the bytes have arrived. The "t|" prefix
  // keeps thumbnail transfers apart from canvas ("i|") ones for the same URL.
  enqueue(QStringLiteral("t|") + keyFor(url), url, TransferKind::Thumbnail,
          {nextToken_++, imageView, QSize(), std::move(completion)});
}

void ImageLoader::loadImage(const QUrl& url, const QSize& pixels, Completion completion) {
  if (!url.isValid() || url.isEmpty() || url.isRelative()) {
    if (completion) completion(Image(), Error("ImageLoader", URLErrorBadURL, "The URL is not valid."), url);
    return;
  }
  if (const Image* cached = cachedFor(url, pixels)) {
    const Image image = *cached;
    if (completion) completion(image, std::nullopt, url);
    return;
  }
  Waiter waiter{nextToken_++, nullptr, pixels, std::move(completion)};
  // A canvas waiter has no view, so enqueue keeps it out of current_ and cancel cannot drop it.
  waiter.canvas = true;
  enqueue(QStringLiteral("i|") + keyFor(url), url, TransferKind::Image, std::move(waiter));
}

void ImageLoader::enqueue(const QString& key, const QUrl& url, TransferKind kind, Waiter waiter) {
  // insert replaces any older request of the same view; finish then skips the older waiter because
  // its token no longer matches.
  if (!waiter.canvas) current_.insert(waiter.view, {waiter.token, key, waiter.upgrade});
  Pending& pending = pending_[key];
  pending.waiters.append(std::move(waiter));
  // Only the first waiter of a key starts a download; later ones share its result.
  if (pending.waiters.size() == 1) fetch(key, url, kind);
}

void ImageLoader::watch(ImageView* view) {
  if (watched_.contains(view)) return;
  watched_.insert(view);
  view->installEventFilter(this);
  // Runs while the view is being destroyed, so only the loader's own tables are touched.
  connect(view, &QObject::destroyed, this, [this, view] {
    // The view is gone: forget its request without touching it.
    watched_.remove(view);
    shown_.remove(view);
    drop(view);
  });
}

bool ImageLoader::eventFilter(QObject* watched, QEvent* event) {
  // The filter is installed only by watch, on image views, so the cast holds.
  if (event->type() == QEvent::Resize) upgradeIfNeeded(static_cast<ImageView*>(watched));
  return QObject::eventFilter(watched, event);
}

void ImageLoader::upgradeIfNeeded(ImageView* view) {
  const auto it = shown_.constFind(view);
  // No upgrade while the view has a request of its own, or when the loader did not put the view's
  // image there.
  if (it == shown_.constEnd() || current_.contains(view)) return;
  const Shown shown = *it;
  if (view->image().cacheKey() != shown.imageKey) {
    shown_.remove(view);  // someone else's image now
    return;
  }
  const QSize pixels = pixelsFor(view);
  // Only a reduced bitmap is fetched again, and only when the view now needs more on either side:
  // decoded for 200×200, a view grown to 300×200 is fetched again.
  if (!view->image().isReduced() ||
      (shown.pixels.width() >= pixels.width() && shown.pixels.height() >= pixels.height()))
    return;
  // A larger decoding may already be cached, for example one made for another view.
  if (const Image* cached = cachedFor(shown.url, pixels)) {
    show(view, shown.url, *cached, memory_.object(keyFor(shown.url))->pixels);
    return;
  }
  Waiter waiter{nextToken_++, view, QSize(), {}};
  // Gets no completion, and its own current_ entry keeps isLoading false.
  waiter.upgrade = true;
  enqueue(QStringLiteral("t|") + keyFor(shown.url), shown.url, TransferKind::Thumbnail, std::move(waiter));
}

void ImageLoader::cancel(ImageView* imageView) {
  const auto it = current_.constFind(imageView);
  if (it == current_.constEnd()) return;
  // An upgrade never showed an indicator, so there is none to stop.
  if (!it->upgrade) showIndicator(imageView, false);
  drop(imageView);
}

void ImageLoader::drop(ImageView* imageView) {
  const auto it = current_.find(imageView);
  if (it == current_.end()) return;
  const Request request = it.value();
  current_.erase(it);
  auto pending = pending_.find(request.key);
  if (pending == pending_.end()) return;
  // Matched by token, because the waiter's QPointer is already null when the view is being
  // destroyed.
  pending->waiters.removeIf([token = request.token](const Waiter& w) { return w.token == token; });
  if (pending->waiters.isEmpty()) {
    // The last waiter is gone, so the download is stopped; decode and finish then find no key and
    // return.
    if (pending->task) pending->task->cancel();
    pending_.erase(pending);
  }
}

void ImageLoader::fetch(const QString& key, const QUrl& url, TransferKind kind) {
  auto task = session_.dataTask(
      url, kind,
      [this, key, url](std::optional<QByteArray> data, std::optional<URLResponse>,
                       std::optional<Error> error) {
        // A cancel comes only after drop has removed the pending entry, so there is nothing to
        // report.
        if (error && error->code() == URLErrorCancelled) return;
        // Neither data nor an error is reported as data that is not an image.
        if (error || !data) {
          const Error failure = error ? *error : decodeError(url);
          QMetaObject::invokeMethod(
              this, [this, key, url, failure] { finish(key, url, Image(), QSize(), failure); },
              Qt::QueuedConnection);
          return;
        }
        // Decoded once the views that wait say how large they are now.
        QMetaObject::invokeMethod(
            this, [this, key, url, data = std::move(*data)] { decode(key, url, data); },
            Qt::QueuedConnection);
      });
  // Kept so that drop and the destructor can cancel the download.
  pending_[key].task = task;
  task->resume();
}

void ImageLoader::decode(const QString& key, const QUrl& url, const QByteArray& data) {
  const auto it = pending_.constFind(key);
  // Every waiter was dropped while the bytes were on their way.
  if (it == pending_.constEnd()) return;
  // The largest any waiter needs; a canvas image wanted without a bound is decoded whole.
  QSize pixels;
  bool whole = false;
  // Example: a canvas waiter for 800×600 and a 400×400 view give 800×600; a canvas waiter with an
  // empty size makes the decode whole.
  for (const Waiter& waiter : it->waiters) {
    if (waiter.canvas) {
      whole = whole || waiter.pixels.isEmpty();
      pixels = pixels.expandedTo(waiter.pixels);
    } else if (waiter.view) {
      pixels = pixels.expandedTo(pixelsFor(waiter.view));
    }
  }
  // All views gone and no canvas waiter would leave an empty size, which fromData decodes whole;
  // the default view size bounds it instead.
  if (whole)
    pixels = QSize();
  else if (pixels.isEmpty())
    pixels = kUnlaidOutViewSize;  // every view has gone meanwhile
  // Captured by pointer for use on the delegate queue.
  URLSession* session = &session_;
  session_.performOnDelegateQueue([this, session, key, url, data, pixels] {
    const Image image = Image::fromData(data, pixels);
    std::optional<Error> failure;
    if (image.isNull()) {
      failure = decodeError(url);
      // Removes the cached response for the URL, so the next request downloads it again.
      session->removeCachedResponse(url);  // not an image: not kept for the next time
    }
    QMetaObject::invokeMethod(
        this, [this, key, url, image, pixels, failure] { finish(key, url, image, pixels, failure); },
        Qt::QueuedConnection);
  });
}

void ImageLoader::finish(const QString& key, const QUrl& url, const Image& image, const QSize& pixels,
                         const std::optional<Error>& error) {
  const auto it = pending_.find(key);
  if (it == pending_.end()) return;
  // Copied before erasing, since erasing the entry destroys its list.
  const QList<Waiter> waiters = it->waiters;
  pending_.erase(it);
  if (!image.isNull()) {
    const Cached* cached = memory_.object(keyFor(url));
    // A smaller decoding never replaces a larger one.
    const auto area = [](const QSize& size) { return qint64(size.width()) * size.height(); };
    // Inserted when there is no entry, when the new image is whole, or when both are partial and
    // the new one covers at least the same area. A 300×300 decoding never replaces a 400×400 one,
    // and a partial one never replaces a whole one.
    if (!cached || isWhole(image) || (!isWhole(cached->image) && area(pixels) >= area(cached->pixels)))
      memory_.insert(keyFor(url), new Cached{image, pixels}, costOf(image));
  }
  for (const Waiter& waiter : waiters) {
    if (waiter.canvas) {
      // A canvas waiter always hears back, with the image or the error.
      if (waiter.completion) waiter.completion(image, error, url);
      continue;
    }
    ImageView* view = waiter.view;
    if (!view) continue;
    const auto request = current_.constFind(view);
    // The view has since made a newer request, or dropped this one; the older completion never
    // runs.
    if (request == current_.constEnd() || request->token != waiter.token) continue;
    current_.erase(request);
    if (waiter.upgrade) {
      // Shown only if the view still holds the image the loader put there; a failed upgrade leaves
      // it as it was.
      if (!image.isNull() && shown_.contains(view) && view->image().cacheKey() == shown_[view].imageKey)
        show(view, url, image, pixels);
      continue;
    }
    showIndicator(view, false);
    // On failure the view stays as setImage cleared it.
    if (!image.isNull()) show(view, url, image, pixels);
    if (waiter.completion) waiter.completion(image, error, url);
  }
}

void ImageLoader::show(ImageView* view, const QUrl& url, const Image& image, const QSize& pixels) {
  view->setImage(image);
  // The image's cache key lets upgradeIfNeeded tell later whether someone else has replaced it.
  shown_.insert(view, {url, pixels, image.cacheKey()});
}

void ImageLoader::showIndicator(ImageView* view, bool shows) {
  auto* indicator = view->findChild<ActivityIndicator*>(kIndicatorName, Qt::FindDirectChildrenOnly);
  if (!shows) {
    if (indicator) indicator->stopAnimating();
    return;
  }
  if (!indicator) {
    // Parented to the view, so it goes away with it.
    indicator = new ActivityIndicator(ActivityIndicator::Style::Medium, view);
    indicator->setObjectName(kIndicatorName);
    indicator->setColor(Palette::activityIndicator());
  }
  // Centred anew each time, since the view may have been resized since the indicator was made.
  indicator->move((view->width() - indicator->width()) / 2, (view->height() - indicator->height()) / 2);
  indicator->startAnimating();
}

}  // namespace platform
