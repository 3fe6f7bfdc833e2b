/*
 * Typed reads and writes by key, each going through a fresh QSettings object made for that one
 * call, so no settings object is shared between threads; getters pass a default to
 * QSettings::value, so a missing key reads as that default.
 */
#include "platform/core/UserDefaults.h"

#include <QSettings>

namespace platform {

namespace {
// A QSettings object per call: QSettings is reentrant but not thread-safe, while its backing store
// is shared and synchronised by Qt.
QSettings settings() { return QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")); }
}  // namespace

// A function-local static, built once on first use. It holds no state of its own.
UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

bool UserDefaults::boolForKey(const QString& key) const { return settings().value(key, false).toBool(); }

int UserDefaults::integerForKey(const QString& key) const { return settings().value(key, 0).toInt(); }

double UserDefaults::doubleForKey(const QString& key) const { return settings().value(key, 0.0).toDouble(); }

// An invalid QVariant means the key is absent. Any stored value is converted, so an integer 5
// reads as "5".
std::optional<QString> UserDefaults::stringForKey(const QString& key) const {
  const QVariant value = settings().value(key);
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

bool UserDefaults::contains(const QString& key) const { return settings().contains(key); }

void UserDefaults::setBool(const QString& key, bool value) { settings().setValue(key, value); }

void UserDefaults::setInteger(const QString& key, int value) { settings().setValue(key, value); }

void UserDefaults::setDouble(const QString& key, double value) { settings().setValue(key, value); }

void UserDefaults::setString(const QString& key, const QString& value) { settings().setValue(key, value); }

// QSettings::remove also drops every sub-key, so removing "a" removes "a/b" too.
void UserDefaults::removeObject(const QString& key) { settings().remove(key); }

}  // namespace platform
