/*
 * The flags come from a test source when one is set, and otherwise from QNetworkInformation. While
 * that backend is not loaded, the first reading queues prepare on the main thread and every
 * reading reports Reachable. isConnectedToNetwork accepts Reachable only when ConnectionRequired
 * is absent.
 */
#include "platform/core/Reachability.h"

#include <QMutex>
#include <QNetworkInformation>
#include <atomic>

#include "platform/core/MainQueue.h"

namespace platform {

namespace {
QMutex& sourceMutex() {
  static QMutex mutex;
  return mutex;
}
Reachability::FlagsSource& overridingSource() {
  static Reachability::FlagsSource source;
  return source;
}

std::optional<unsigned> systemFlags() {
  QNetworkInformation* info = QNetworkInformation::instance();
  if (!info) {
    // The backend belongs on the main thread; until it is there the state is unknown.
    static std::atomic<bool> requested{false};
    // The exchange lets only the first caller queue the load; readings that come before the
    // backend exists do not queue it again.
    if (!requested.exchange(true)) MainQueue::async([] { Reachability::prepare(); });
    return Reachability::Reachable;
  }
  unsigned flags = 0;
  switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
      break;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
      flags |= Reachability::Reachable;
      break;
  }
  // A captive portal has to be passed before traffic goes anywhere.
  if (info->supports(QNetworkInformation::Feature::CaptivePortal) && info->isBehindCaptivePortal())
    flags |= Reachability::ConnectionRequired;
  return flags;
}
}  // namespace

void Reachability::prepare() {
  if (QNetworkInformation::instance()) return;
  if (!MainQueue::isMainThread()) {
    MainQueue::async([] { Reachability::prepare(); });
    return;
  }
  QNetworkInformation::loadDefaultBackend();
}

std::optional<unsigned> Reachability::currentFlags() {
  // The source is copied under the lock and called after it is released, so a source that calls
  // setFlagsSource does not deadlock.
  FlagsSource source;
  {
    QMutexLocker lock(&sourceMutex());
    source = overridingSource();
  }
  return source ? source() : systemFlags();
}

bool Reachability::isConnectedToNetwork() {
  const std::optional<unsigned> flags = currentFlags();
  if (!flags) return false;
  // Flags 2 give true; 6 (Reachable plus ConnectionRequired) masks to 6, which is not 2, so false;
  // 0 gives false.
  return (*flags & (Reachable | ConnectionRequired)) == Reachable;
}

void Reachability::setFlagsSource(FlagsSource source) {
  QMutexLocker lock(&sourceMutex());
  overridingSource() = std::move(source);
}

}  // namespace platform
