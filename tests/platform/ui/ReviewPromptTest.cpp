/*
 * Tests of how often the review prompt appears. The fixture clears the three stored keys it keeps
 * and replaces the prompt's clock with one that reads now_, so a test moves time simply by setting
 * that member. requestOnDay asks for the prompt on a day after the start, checks that a true
 * answer matches a presented prompt, and closes it with "Not Now". TearDown closes any prompt left
 * open and restores the real clock.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/core/UserDefaults.h"
#include "platform/ui/ReviewPrompt.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace platform;
using sharing_test::HostWindow;

namespace {

const QDateTime kStart(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

// A clean throttle history and a clock the test moves by days.
class ReviewPromptTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* key : {"ReviewPromptShownDates", "ReviewPromptRatedVersion", "ReviewPromptRating"})
      UserDefaults::standard().removeObject(key);
    // The lambda reads now_ at each call, so later assignments move the clock.
    ReviewPrompt::setClock([this] { return now_; });
  }
  void TearDown() override {
    // Closes a prompt a test left open, so it cannot carry into the next test.
    if (ReviewPrompt* prompt = ReviewPrompt::presentedPrompt()) prompt->notNow();
    ReviewPrompt::setClock(nullptr);
    testenv::drainEvents();
  }
  // Asks for the prompt on `day` and closes it with "Not Now" when it came.
  bool requestOnDay(int day) {
    now_ = kStart.addDays(day);
    const bool shown = ReviewPrompt::requestReview();
    EXPECT_EQ(shown, ReviewPrompt::presentedPrompt() != nullptr);
    if (shown) ReviewPrompt::presentedPrompt()->notNow();
    testenv::drainEvents();
    return shown;
  }
  QDateTime now_ = kStart;
};

}  // namespace

TEST_F(ReviewPromptTest, ShowsAtMostThreeTimesAYearAndNeverSoonAfterTheLastTime) {
  HostWindow host;
  const QList<std::pair<int, bool>> days = {
      {0, true},    {1, false}, {29, false},
      {30, true},   {60, true}, {90, false},  // three within the last 365 days
      {364, false},                           // day 0 still counts
      {365, true},                            // day 0 has dropped out
      {394, false},                           // within 30 days of day 365
      {396, true},                            // days 60, 365 and now: three in the year
  };
  // E.g. day 90 is refused because days 0, 30 and 60 all lie within the last 365 days.
  for (const auto& [day, expected] : days) EXPECT_EQ(requestOnDay(day), expected) << "day " << day;
}

TEST_F(ReviewPromptTest, OnlyOnePromptAtATimeAndNoneWithoutAWindow) {
  const int asked = ReviewPrompt::requestCount();
  // No host window exists yet, so there is nothing to show the prompt on.
  EXPECT_FALSE(ReviewPrompt::requestReview()) << "no window to show it on";
  EXPECT_EQ(ReviewPrompt::requestCount(), asked + 1) << "every request is counted, shown or not";
  EXPECT_TRUE(ReviewPrompt::throttleAllows(now_)) << "an unseen prompt does not count";

  HostWindow host;
  ASSERT_TRUE(ReviewPrompt::requestReview());
  EXPECT_EQ(ReviewPrompt::presentedPrompt()->parentWidget(), &host.window);
  EXPECT_FALSE(ReviewPrompt::requestReview());

  // Escape goes to the window, not to the prompt.
  QTest::keyClick(&host.window, Qt::Key_Escape);
  EXPECT_EQ(ReviewPrompt::presentedPrompt(), nullptr) << "Escape is \"Not Now\"";
  // Dismissing without a rating stores 0.
  EXPECT_EQ(UserDefaults::standard().integerForKey("ReviewPromptRating"), 0);
}

TEST_F(ReviewPromptTest, ARatingIsKeptAndEndsPromptsForThisVersion) {
  HostWindow host;
  ASSERT_TRUE(ReviewPrompt::requestReview());
  ReviewPrompt* prompt = ReviewPrompt::presentedPrompt();
  EXPECT_FALSE(prompt->submitButton()->isEnabled()) << "nothing to submit before a star is chosen";
  // The star with index 3 gives a rating of 4.
  QTest::mouseClick(prompt->starButton(3), Qt::LeftButton);
  EXPECT_EQ(prompt->rating(), 4);
  testenv::saveScreen(&host.window, "review_prompt");
  QTest::mouseClick(prompt->submitButton(), Qt::LeftButton);
  EXPECT_EQ(ReviewPrompt::presentedPrompt(), nullptr);
  EXPECT_EQ(UserDefaults::standard().integerForKey("ReviewPromptRating"), 4);
  // On day 400 the one prompt shown, on day 0, is well outside both limits, so only the stored
  // rating can account for the refusal.
  EXPECT_FALSE(requestOnDay(400)) << "rated: no more prompts for this version";
}
