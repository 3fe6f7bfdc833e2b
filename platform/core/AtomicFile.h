#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/core/Error.h"

namespace platform {

// Files that appear whole or not at all. A file is first written to a temporary file in its own
// folder (so that the last step is a rename within one file system, never a copy), every write,
// the flush to the disk and the close are checked, it gets the mode the umask gives a new file, and
// it is renamed over the old one in one step: a reader, another copy of the app included, sees the
// old file or the new one, never a part of either and never no file at all.
//
// Errors are of domain "File"; their description is the system's ("No space left on device").
class AtomicFile {
 public:
  // The name of every temporary file the app makes, "XXXXXX" standing for six random characters.
  static const QString kTemporaryFileName;  // ".tavrin-download-XXXXXX"

  // `kTemporaryFileName` in `folder`, as a QTemporaryFile template.
  static QString temporaryFileTemplate(const QString& folder);

  // Writes `bytes` as `destination`, replacing the file there, if any, only once all of it is on
  // the disk. The destination's folder must exist.
  static std::optional<Error> write(const QString& destination, const QByteArray& bytes);

  // Puts the complete file at `temporaryPath`, which lies in the destination's folder, in place of
  // `destination`: synced to the disk, given the umask's mode, renamed over the old file. On failure
  // the temporary file stays where it was and the old file is untouched.
  static std::optional<Error> replace(const QString& temporaryPath, const QString& destination);

  // The mode a new file gets: 0666 less the process's umask (0644 with umask 022). The temporary
  // files of QTemporaryFile are 0600, which other programs of the user may not be able to read.
  static mode_t defaultMode();
  // Gives the open file `fd` that mode.
  static std::optional<Error> applyDefaultMode(int fd);

  // Removes the temporary files (by `kTemporaryFileName`) below `folder`, at any depth, that were
  // last written more than `age` ago: what a crash or kill during a save left behind. Younger ones
  // may belong to a transfer still running in another copy of the app. Returns how many went.
  static int removeStaleTemporaryFiles(const QString& folder, std::chrono::seconds age);
};

}  // namespace platform
