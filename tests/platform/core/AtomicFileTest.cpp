/*
 * Tests AtomicFile::write, which returns an optional error that is empty on success, and
 * AtomicFile::replace. A failed write keeps the old file and leaves no temporary file, and written
 * or moved files take the mode the umask gives a new file. FileSizeLimit makes writes fail by
 * lowering RLIMIT_FSIZE for one scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "platform/core/AtomicFile.h"
#include "tests/support/FileModes.h"

using platform::AtomicFile;

namespace {

// Empty when the file cannot be opened.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files may grow to `bytes` at most while the scope lasts; a write beyond fails with "File too
// large", as one on a full disk fails with "No space left on device".
class FileSizeLimit {
 public:
  // Saves the old limit and ignores SIGXFSZ, because that signal's default action would kill the
  // process instead of letting the write fail. Only the soft limit is lowered.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &earlier_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = earlier_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back the limit and the earlier signal handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &earlier_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit earlier_{};
  void (*signal_)(int) = nullptr;
};

}  // namespace

TEST(AtomicFile, WriteReplacesTheFileOnlyOnceAllOfItReachedTheDisk) {
  QTemporaryDir dir;
  const QString path = dir.filePath("CategoriesV2.json");
  ASSERT_FALSE(AtomicFile::write(path, "earlier"));
  const QByteArray big(256 * 1024, 'x');
  {
    // A 64 KiB limit against 256 KiB of data makes the write fail partway through.
    FileSizeLimit limit(64 * 1024);
    const std::optional<platform::Error> error = AtomicFile::write(path, big);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->localizedDescription(), "File too large") << "the system's description";
  }
  EXPECT_EQ(contentsOf(path), "earlier");
  // Hidden is listed too, so a dot-named temporary file would be caught.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"CategoriesV2.json"})
      << "no temporary file is left";

  ASSERT_FALSE(AtomicFile::write(path, big));
  EXPECT_EQ(contentsOf(path), big);
  // A missing parent folder is not created, and the write fails.
  EXPECT_TRUE(AtomicFile::write(dir.filePath("missing/file.json"), "x").has_value())
      << "the folder is the caller's to make";
}

TEST(AtomicFile, FilesGetTheModeTheUmaskGivesANewFile) {
  QTemporaryDir dir;
  // A new file's mode is 0666 with the umask bits cleared: 0666 & ~027 = 0640.
  const struct {
    mode_t umask;
    int mode;
  } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    testenv::UmaskScope umask(c.umask);
    const QString written = dir.filePath("written");
    ASSERT_FALSE(AtomicFile::write(written, "bytes"));
    // The same path is rewritten in every case, so the mode follows the umask and not the mode of
    // the file it replaces.
    EXPECT_EQ(testenv::fileMode(written), c.mode) << "also when it replaces a file of another mode";

    // A download's temporary file is QTemporaryFile's, private to its owner until it is put in place.
    const QString temporary = dir.filePath(".tavrin-download-abcdef");
    QFile file(temporary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The source has mode 0600, yet the file it becomes takes the umask's mode.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();
    ASSERT_FALSE(AtomicFile::replace(temporary, dir.filePath("landed")));
    EXPECT_EQ(testenv::fileMode(dir.filePath("landed")), c.mode);
  }
}
