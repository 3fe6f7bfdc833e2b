/*
 * Reads bundle information values, using empty text when a value is absent, and joins name, short
 * version and build into one display line.
 */
#include "common/AppVersion.h"

#include "platform/core/Bundle.h"

QString appName() { return platform::Bundle::infoValue("CFBundleName").value_or(QString()); }

QString infoString(const QString& key) { return platform::Bundle::infoValue(key).value_or(QString()); }

QString appVersionDescription() {
  return appName() + " v " + infoString("CFBundleShortVersionString") + " (Build " +
         infoString("CFBundleVersion") + ")";
}
