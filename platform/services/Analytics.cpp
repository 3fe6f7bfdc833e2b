#include "platform/services/Analytics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

#include "platform/core/DocumentsFolder.h"

namespace platform {

std::optional<QString> Analytics::logFilePath() {
  const std::optional<QString> folder = AppDataFolder::path();
  if (!folder) return std::nullopt;
  return QDir(*folder).filePath(QStringLiteral("analytics.log"));
}

void Analytics::logEvent(const QString& name) {
  static QMutex mutex;
  const std::optional<QString> path = logFilePath();
  if (!path) return;
  // Event names are built from catalogue data; a line break in one must not start a forged line.
  QString event = name;
  event.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QByteArray line = (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char('\t') +
                           event + QLatin1Char('\n'))
                              .toUtf8();
  QMutexLocker lock(&mutex);
  QFile file(*path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(line);
}

}  // namespace platform
