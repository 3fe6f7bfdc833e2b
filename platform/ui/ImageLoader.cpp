#include "platform/ui/ImageLoader.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {

constexpr int kMemoryCostLimitKB = 150 * 1024;
const char* const kIndicatorName = "ImageLoaderActivityIndicator";

int costOf(const Image& image) { return std::max<qsizetype>(1, image.qimage().sizeInBytes() / 1024); }

Error decodeError(const QUrl& url) {
  return Error("ImageLoader", -1, QString("The data at %1 is not an image.").arg(url.toDisplayString()));
}

QString diskFolderOr(const QString& folder) {
  return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/images"
                          : folder;
}

}  // namespace

ImageLoader& ImageLoader::shared() {
  // Lives until the application object goes, which stops its download thread while Qt still works.
  static ImageLoader* loader = [] {
    auto* created = new ImageLoader;
    qAddPostRoutine([] { delete &ImageLoader::shared(); });
    return created;
  }();
  return *loader;
}

ImageLoader::ImageLoader(const QString& diskCacheFolder, qint64 diskCacheCapacity, QObject* parent)
    : QObject(parent),
      diskFolder_(diskFolderOr(diskCacheFolder)),
      session_(URLSessionConfiguration{diskFolder_, diskCacheCapacity}) {
  memory_.setMaxCost(kMemoryCostLimitKB);
}

ImageLoader::~ImageLoader() {
  for (Pending& pending : pending_)
    if (pending.task) pending.task->cancel();
}

QString ImageLoader::keyFor(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

void ImageLoader::clearMemoryCache() { memory_.clear(); }

void ImageLoader::setImage(ImageView* imageView, const QUrl& url, bool showsActivityIndicator,
                           Completion completion) {
  if (!imageView) return;
  cancel(imageView);
  if (!url.isValid() || url.isEmpty() || url.isRelative()) {
    imageView->setImage(Image());
    if (completion) completion(Image(), Error("ImageLoader", URLErrorBadURL, "The URL is not valid."), url);
    return;
  }
  const QString key = keyFor(url);
  if (const Image* cached = memory_.object(key)) {
    const Image image = *cached;
    imageView->setImage(image);
    if (completion) completion(image, std::nullopt, url);
    return;
  }
  imageView->setImage(Image());
  if (showsActivityIndicator) showIndicator(imageView, true);
  watch(imageView);
  const quint64 token = nextToken_++;
  current_.insert(imageView, {token, key});
  Pending& pending = pending_[key];
  pending.waiters.append({token, imageView, std::move(completion)});
  if (pending.waiters.size() == 1) fetch(key, url);
}

void ImageLoader::watch(ImageView* view) {
  if (watched_.contains(view)) return;
  watched_.insert(view);
  connect(view, &QObject::destroyed, this, [this, view] {
    // The view is gone: forget its request without touching it.
    watched_.remove(view);
    drop(view);
  });
}

void ImageLoader::cancel(ImageView* imageView) {
  if (!current_.contains(imageView)) return;
  showIndicator(imageView, false);
  drop(imageView);
}

void ImageLoader::drop(ImageView* imageView) {
  const auto it = current_.find(imageView);
  if (it == current_.end()) return;
  const auto [token, key] = it.value();
  current_.erase(it);
  auto pending = pending_.find(key);
  if (pending == pending_.end()) return;
  pending->waiters.removeIf([token = token](const Waiter& w) { return w.token == token; });
  if (pending->waiters.isEmpty()) {
    if (pending->task) pending->task->cancel();
    pending_.erase(pending);
  }
}

void ImageLoader::fetch(const QString& key, const QUrl& url) {
  URLSession* session = &session_;
  auto task = session_.dataTask(
      url, [this, session, key, url](std::optional<QByteArray> data, std::optional<URLResponse>,
                                     std::optional<Error> error) {
        if (error && error->code() == URLErrorCancelled) return;
        // The body counts whatever the status: an error page simply fails to decode, and is not
        // kept for the next time.
        Image image = data ? Image::fromData(*data) : Image();
        std::optional<Error> failure;
        if (image.isNull()) {
          failure = error ? *error : decodeError(url);
          session->removeCachedResponse(url);
        }
        QMetaObject::invokeMethod(
            this, [this, key, image, failure] { finish(key, image, failure); }, Qt::QueuedConnection);
      });
  pending_[key].task = task;
  task->resume();
}

void ImageLoader::finish(const QString& key, const Image& image, const std::optional<Error>& error) {
  const auto it = pending_.find(key);
  if (it == pending_.end()) return;
  const QList<Waiter> waiters = it->waiters;
  pending_.erase(it);
  if (!image.isNull()) memory_.insert(key, new Image(image), costOf(image));
  const QUrl url(key);
  for (const Waiter& waiter : waiters) {
    if (waiter.view) {
      current_.remove(waiter.view);
      showIndicator(waiter.view, false);
      if (!image.isNull()) waiter.view->setImage(image);
    }
    if (waiter.completion) waiter.completion(image, error, url);
  }
}

void ImageLoader::showIndicator(ImageView* view, bool shows) {
  auto* indicator = view->findChild<ActivityIndicator*>(kIndicatorName, Qt::FindDirectChildrenOnly);
  if (!shows) {
    if (indicator) indicator->stopAnimating();
    return;
  }
  if (!indicator) {
    indicator = new ActivityIndicator(ActivityIndicator::Style::Medium, view);
    indicator->setObjectName(kIndicatorName);
    indicator->setColor(Palette::activityIndicator());
  }
  indicator->move((view->width() - indicator->width()) / 2, (view->height() - indicator->height()) / 2);
  indicator->startAnimating();
}

}  // namespace platform
