#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>

namespace testenv {

// The process's umask set to `mask` while the scope lasts.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : earlier_(::umask(mask)) {}
  ~UmaskScope() { ::umask(earlier_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t earlier_;
};

// The permission bits of the file at `path`; -1 when there is none.
inline int fileMode(const QString& path) {
  struct stat info;
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  return int(info.st_mode & 07777);
}

}  // namespace testenv
