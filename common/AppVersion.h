#pragma once

#include <QString>

// The app's name from the bundle information ("CFBundleName"), or the empty text.
QString appName();
// The bundle information value for `key` when it is text, else the empty text.
QString infoString(const QString& key);
// "<name> v <version> (Build <build>)"; a missing value leaves its place empty.
QString appVersionDescription();
