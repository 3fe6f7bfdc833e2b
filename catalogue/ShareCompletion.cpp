/*
 * Requests a review after a completed share; otherwise prints a cancellation line, naming the
 * activity as Unknown when none is given.
 */
#include "catalogue/ShareCompletion.h"

#include "platform/core/Console.h"
#include "platform/ui/ReviewPrompt.h"

void shareCompletionHandler(std::optional<QString> activityType, bool completed,
                            std::optional<QList<platform::ActivityItem>>, std::optional<platform::Error>) {
  if (completed) {
    platform::ReviewPrompt::requestReview();
    return;
  }
  platform::Console::print(QStringLiteral("Sharing was canceled or failed for activity type: ") +
                           activityType.value_or(QStringLiteral("Unknown")));
}
