#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/ActivityViewController.h"

// The completion of the share sheets of the catalogue screens and the font preview: a share that
// completed asks for the rating prompt (which shows only when its throttle allows), any other close
// prints one console line naming the activity. The returned items and the error are not used.
void shareCompletionHandler(std::optional<QString> activityType, bool completed,
                            std::optional<QList<platform::ActivityItem>> returnedItems,
                            std::optional<platform::Error> error);
