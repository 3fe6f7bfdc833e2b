#pragma once

#include <QString>
#include <optional>

namespace platform {

// Small typed settings by key, kept in the user's settings file (QSettings, organisation and
// application "Tavrin"). Missing keys read as false, 0, 0.0 or none. Safe from any thread.
class UserDefaults {
 public:
  static UserDefaults& standard();

  bool boolForKey(const QString& key) const;
  int integerForKey(const QString& key) const;
  double doubleForKey(const QString& key) const;
  std::optional<QString> stringForKey(const QString& key) const;
  bool contains(const QString& key) const;

  void setBool(const QString& key, bool value);
  void setInteger(const QString& key, int value);
  void setDouble(const QString& key, double value);
  void setString(const QString& key, const QString& value);
  void removeObject(const QString& key);
};

}  // namespace platform
