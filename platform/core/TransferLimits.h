#pragma once

#include <QtGlobal>
#include <optional>

namespace platform {

// What a URL task fetches. Every task is given its kind when it is made; the kind fixes the
// largest body the task accepts and the time it may take, so that no server can fill memory or
// disk, or keep a screen waiting, whatever it sends.
enum class TransferKind {
  RemoteConfiguration,  // the remote configuration document
  List,                 // the catalogue list and the font lists
  Thumbnail,            // thumbnails shown in cells, popups and panels
  Image,                // shapes, backgrounds and design images placed on the canvas
  DesignFile,           // PNG and SVG files of designs saved for sharing
  Font,                 // font files
};

struct TransferLimits {
  qint64 maximumBytes = 0;  // the largest body, decoded
  // The whole transfer ends within this many milliseconds (0: no such deadline).
  int deadlineMs = 0;
  // A transfer that brings fewer than minimumBytesPerSecond over any window of rateWindowMs fails
  // (0: no such rule). Large files get this instead of a deadline: slow links still finish.
  int rateWindowMs = 0;
  qint64 minimumBytesPerSecond = 0;
};

namespace transfer {

inline constexpr qint64 kMB = 1024 * 1024;

// Sizes no real catalogue comes near.
inline constexpr qint64 kRemoteConfigurationBytes = 1 * kMB;
inline constexpr qint64 kListBytes = 32 * kMB;
inline constexpr qint64 kThumbnailBytes = 20 * kMB;
inline constexpr qint64 kImageBytes = 50 * kMB;
inline constexpr qint64 kDesignFileBytes = 200 * kMB;
inline constexpr qint64 kFontBytes = 50 * kMB;

inline constexpr int kListDeadlineMs = 30 * 1000;
inline constexpr int kThumbnailDeadlineMs = 30 * 1000;
inline constexpr int kRateWindowMs = 30 * 1000;
inline constexpr qint64 kMinimumBytesPerSecond = 1024;

// Any transfer that receives no byte at all for this long fails, whatever its kind.
inline constexpr int kNoProgressTimeoutMs = 60 * 1000;
// What a reply may hold before the session has taken it: the body never piles up in memory faster
// than it is written.
inline constexpr qint64 kReadBufferBytes = 256 * 1024;

constexpr TransferLimits defaultLimits(TransferKind kind) {
  switch (kind) {
    case TransferKind::RemoteConfiguration:
      return {kRemoteConfigurationBytes, kListDeadlineMs, 0, 0};
    case TransferKind::List:
      return {kListBytes, kListDeadlineMs, 0, 0};
    case TransferKind::Thumbnail:
      return {kThumbnailBytes, kThumbnailDeadlineMs, 0, 0};
    case TransferKind::Image:
      return {kImageBytes, 0, kRateWindowMs, kMinimumBytesPerSecond};
    case TransferKind::DesignFile:
      return {kDesignFileBytes, 0, kRateWindowMs, kMinimumBytesPerSecond};
    case TransferKind::Font:
      return {kFontBytes, 0, kRateWindowMs, kMinimumBytesPerSecond};
  }
  return {};
}

}  // namespace transfer

// The limits tasks of `kind` get: the defaults above unless a test has replaced them.
TransferLimits transferLimits(TransferKind kind);
// Replaces the limits of `kind` for tasks started from now on (none: back to the default), so that
// a test can shorten a deadline instead of waiting it out.
void setTransferLimitsForTesting(TransferKind kind, std::optional<TransferLimits> limits);

}  // namespace platform
