/*
 * Sends each line to standard output or to the newest Capture, all under one process-wide mutex
 * that also guards the capture stack and every capture's lines. Captures form a stack through
 * previous_: construction pushes, destruction pops.
 */
#include "platform/core/Console.h"

#include <QMutex>
#include <cstdio>

namespace platform {

namespace {
QMutex& consoleMutex() {
  static QMutex mutex;
  return mutex;
}
Console::Capture*& activeCapture() {
  static Console::Capture* capture = nullptr;
  return capture;
}
}  // namespace

void Console::print(const QString& line) {
  QMutexLocker lock(&consoleMutex());
  if (Capture* capture = activeCapture()) {
    capture->append(line);
    return;
  }
  // One write per line so that lines printed from several threads never interleave.
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  std::fflush(stdout);
}

Console::Capture::Capture() {
  QMutexLocker lock(&consoleMutex());
  previous_ = activeCapture();
  activeCapture() = this;
}

Console::Capture::~Capture() {
  QMutexLocker lock(&consoleMutex());
  // Pops only when this capture is the newest.
  if (activeCapture() == this) activeCapture() = previous_;
}

QStringList Console::Capture::lines() const {
  QMutexLocker lock(&consoleMutex());
  return lines_;
}

// lines() returns a copy taken under the lock, so the search runs without it.
bool Console::Capture::contains(const QString& line) const { return lines().contains(line); }

void Console::Capture::clear() {
  QMutexLocker lock(&consoleMutex());
  lines_.clear();
}

// Only print calls this, already holding the mutex.
void Console::Capture::append(const QString& line) { lines_.append(line); }

}  // namespace platform
