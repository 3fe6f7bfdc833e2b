#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

namespace {

const QString kDomain = QStringLiteral("File");

Error systemError(int code) {
  return Error(kDomain, code, QString::fromStdString(std::generic_category().message(code)));
}

// The umask as the kernel reports it, without changing it (umask() itself can only be read by
// setting it, which would race with every other thread creating a file meanwhile).
std::optional<mode_t> umaskFromProc() {
  FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return std::nullopt;
  std::optional<mode_t> mask;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = mode_t(value);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

// Syncs the complete file open as `fd` to the disk, gives it the default mode, closes it (also on
// failure) and renames it over `to`.
std::optional<Error> finish(int fd, const QByteArray& from, const QByteArray& to) {
  std::optional<Error> error;
  // Without the sync, a crash soon after the rename can leave an empty file under the final name.
  if (::fsync(fd) != 0) error = systemError(errno);
  if (!error) error = AtomicFile::applyDefaultMode(fd);
  if (::close(fd) != 0 && !error) error = systemError(errno);
  if (error) return error;
  // rename(2) replaces an existing destination in one step; QFile::rename() refuses one.
  if (::rename(from.constData(), to.constData()) != 0) return systemError(errno);
  return std::nullopt;
}

}  // namespace

const QString AtomicFile::kTemporaryFileName = QStringLiteral(".tavrin-download-XXXXXX");

QString AtomicFile::temporaryFileTemplate(const QString& folder) {
  return QDir(folder).filePath(kTemporaryFileName);
}

mode_t AtomicFile::defaultMode() {
  std::optional<mode_t> mask = umaskFromProc();
  if (!mask) {
    const mode_t current = ::umask(022);
    ::umask(current);
    mask = current;
  }
  return 0666 & ~*mask;
}

std::optional<Error> AtomicFile::applyDefaultMode(int fd) {
  if (::fchmod(fd, defaultMode()) != 0) return systemError(errno);
  return std::nullopt;
}

std::optional<Error> AtomicFile::write(const QString& destination, const QByteArray& bytes) {
  QByteArray temporary = QFile::encodeName(temporaryFileTemplate(QFileInfo(destination).absolutePath()));
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return systemError(errno);
  std::optional<Error> error;
  for (qsizetype written = 0; written < bytes.size() && !error;) {
    const ssize_t n = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
    if (n > 0)
      written += n;
    else if (n < 0 && errno != EINTR)
      error = systemError(errno);
  }
  if (error)
    ::close(fd);
  else
    error = finish(fd, temporary, QFile::encodeName(destination));
  if (error) ::unlink(temporary.constData());
  return error;
}

std::optional<Error> AtomicFile::replace(const QString& temporaryPath, const QString& destination) {
  const QByteArray from = QFile::encodeName(temporaryPath);
  const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return systemError(errno);
  return finish(fd, from, QFile::encodeName(destination));
}

int AtomicFile::removeStaleTemporaryFiles(const QString& folder, std::chrono::seconds age) {
  if (folder.isEmpty()) return 0;
  const QString pattern = QString(kTemporaryFileName).replace(QStringLiteral("X"), QStringLiteral("?"));
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-age.count());
  int removed = 0;
  QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    if (info.isSymLink() || info.lastModified().toUTC() >= before) continue;
    if (QFile::remove(info.filePath())) ++removed;
  }
  return removed;
}

}  // namespace platform
