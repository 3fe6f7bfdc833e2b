#include "platform/ui/PhotoLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/core/AtomicFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/MainQueue.h"

namespace platform {

namespace {
const QString kDomain = QStringLiteral("PhotoLibrary");
}

QString PhotoLibrary::albumPath() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString name = Bundle::infoValue(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Tavrin"));
  return pictures.isEmpty() ? QString() : QDir(pictures).filePath(name);
}

std::optional<QString> PhotoLibrary::writeImageData(const QByteArray& data, const QString& suffix,
                                                    std::optional<Error>* error) {
  const QString folder = albumPath();
  if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
    *error = Error(kDomain, 1, QObject::tr("Cannot create the album folder %1.").arg(folder));
    return std::nullopt;
  }
  // Written to a temporary file first and then given its name, so a failed write never leaves a
  // broken picture behind.
  QTemporaryFile file(AtomicFile::temporaryFileTemplate(folder));
  if (!file.open()) {
    *error = Error(kDomain, 2, QObject::tr("Cannot write to %1: %2").arg(folder, file.errorString()));
    return std::nullopt;
  }
  // A temporary file is only for its owner; the picture is for any program of the user.
  if (file.write(data) != data.size() || !file.flush() || AtomicFile::applyDefaultMode(file.handle())) {
    *error = Error(kDomain, 3, QObject::tr("Cannot write the picture: %1").arg(file.errorString()));
    return std::nullopt;
  }
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  const QString base = QStringLiteral("Tavrin %1").arg(stamp);
  // rename() refuses an existing name, so a picture saved in the same second gets the next number.
  for (int n = 1; n < 10000; ++n) {
    const QString name = n == 1 ? base : QStringLiteral("%1 %2").arg(base).arg(n);
    const QString target = QDir(folder).filePath(name + "." + suffix);
    if (QFileInfo::exists(target)) continue;
    if (file.rename(target)) {
      file.setAutoRemove(false);
      return target;
    }
    if (!QFileInfo::exists(target)) break;  // failed for another reason than the name
  }
  *error =
      Error(kDomain, 4, QObject::tr("Cannot name the picture in %1: %2").arg(folder, file.errorString()));
  return std::nullopt;
}

void PhotoLibrary::saveImageData(const QByteArray& data, const QString& suffix, Completion completion) {
  std::optional<Error> error;
  std::optional<QString> path = writeImageData(data, suffix, &error);
  MainQueue::async([completion = std::move(completion), path, error] {
    if (completion) completion(path, error);
  });
}

}  // namespace platform
