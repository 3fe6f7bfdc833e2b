#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <string>
#include <string_view>

#include "models/CategoryModal.h"
#include "models/FontListMapper.h"

// Files of the bundled resources and of the generated asset tree, read the way the app reads them.
namespace samples {

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::string_view view(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

inline QString resource(const QString& name) {
  return QDir(QStringLiteral(TAVRIN_RESOURCES_DIR)).filePath(name);
}
inline QString asset(const QString& relative) {
  return QDir(QStringLiteral(TAVRIN_ASSETS_DIR)).filePath(relative);
}

// The asset base URL of the default remote configuration.
inline QString loadUrl() {
  return QJsonDocument::fromJson(readFile(asset(QStringLiteral("RemoteConfig.json"))))
      .object()
      .value(QStringLiteral("loadUrl"))
      .toString();
}

// Where a file URL the app builds points on disk ("+" stays literal, as a static server serves it).
inline QString pathOf(const QString& url) { return QUrl(url).toLocalFile(); }

inline QString plus(QString text) { return text.replace(QLatin1Char(' '), QLatin1Char('+')); }

inline CategoryModal catalogue(const QString& path) {
  const QByteArray bytes = readFile(path);
  auto decoded = CategoryModal::decode(view(bytes));
  EXPECT_TRUE(decoded.has_value()) << path.toStdString() << ": "
                                   << (decoded ? std::string() : decoded.error().text());
  return decoded ? *decoded : CategoryModal{};
}

inline FontListMapper fontList(const QString& path) {
  const QByteArray bytes = readFile(path);
  auto decoded = FontListMapper::decode(view(bytes));
  EXPECT_TRUE(decoded.has_value()) << path.toStdString() << ": "
                                   << (decoded ? std::string() : decoded.error().text());
  return decoded ? *decoded : FontListMapper{};
}

inline QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace samples
