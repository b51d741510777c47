/*
 * Runs the review-asking sequence against scripted views and checks when it asks, what it stores
 * and which answers end the asking. ScriptedReviews stands in for the real views: MarkRun drives
 * its overrides, which take their answers from queues and append to one list of steps, as do the
 * links sent to UrlOpener. The cases steer the outcome through a simulated clock and the stored
 * preferences. These preferences outlive a manager object, so a second manager in the same test
 * continues from what the first one left.
 */
#include "device/review/ReviewManagerBase.h"

#include "engine/time/Clock.h"
#include "platform/device/UrlOpener.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "tests/support/EngineTest.h"

#include <deque>

namespace fizzmere::device::review {
namespace {

using runtime::VelmoraPlayerPrefs;
using testing::ElementsAre;

/// Answers the rating and feedback questions from scripts, and notes what the sequence did in order.
class ScriptedReviews : public ReviewManagerBase
{
public:
    ScriptedReviews(int everyNthRun, int minIntervalSeconds)
        : ReviewManagerBase("1000000001", everyNthRun, minIntervalSeconds, nullptr, nullptr)
    {
        // Opened links go into the same list as the views, so a test can check that the store
        // opens between the rating and the reward. The subscription is keyed by this, which lets
        // UnsubscribeAll remove it.
        platform::UrlOpener::Requested.Subscribe(this, [this](const std::string& url) { steps.push_back(url); });
    }

    using ReviewManagerBase::UpdateConfig;

    // One entry per rating view, taken from the front: the result, then whether the
    // don't-ask-again choice was made.
    std::deque<std::pair<AskForReviewViewResult, bool>> ratings;
    std::deque<FeedbackResult> feedback;
    std::vector<std::string> steps;

    /// Runs MarkRun to its end; true when it asked.
    bool Run()
    {
        // Stays empty until the callback runs, which keeps "reported false" apart from "never
        // reported".
        std::optional<bool> shown;
        EngineTest::RunToEnd(MarkRun([&shown](bool didShow) { shown = didShow; }));
        EXPECT_TRUE(shown.has_value()) << "MarkRun always reports";
        return shown.value_or(false);
    }

protected:
    // With no script left the answer is never called, which plays a view that closes without a
    // choice.
    Routine ShowAskForReviewView(ReviewAnswer answer) override
    {
        steps.push_back("rating");
        if (!ratings.empty())
        {
            answer(ratings.front().first, ratings.front().second);
            ratings.pop_front();
        }
        co_return;
    }

    Routine ShowRewardForReviewView() override
    {
        steps.push_back("reward");
        co_return;
    }

    Routine ShowAskForFeedbackView(FeedbackAnswer answer) override
    {
        steps.push_back("feedback");
        if (!feedback.empty())
        {
            answer(feedback.front());
            feedback.pop_front();
        }
        co_return;
    }

    Routine ShowThankYouView() override
    {
        steps.push_back("thanks");
        co_return;
    }
};

class ReviewManagerBaseTest : public EngineTest
{
protected:
    // Sets the clock to a fixed start plus the seconds, so calls are absolute and do not add up.
    static void At(int seconds) { Clock::Simulate(DateTime(2026, 3, 1) + TimeSpan::FromSeconds(seconds)); }
};

TEST_F(ReviewManagerBaseTest, AsksOnTheNthRunOnlyOnceMoreThanTheIntervalHasPassed)
{
    const auto reviews = New<ScriptedReviews>(3, 100);
    std::vector<int> asked;
    // The third run, at 2, asks and resets the count. The run at 5 is the third since then but
    // only 3 s after the ask, and 102 is exactly 100 s after it. At 103 the gap is 101 s, so that
    // run asks.
    for (const int second : {0, 1, 2, 3, 4, 5, 102, 103})
    {
        At(second);
        if (reviews->Run())
            asked.push_back(second);
    }
    EXPECT_THAT(asked, ElementsAre(2, 103)) << "exactly the interval is not enough; a later run past it asks";
    EXPECT_EQ(reviews->RunsCount(), 0);
    EXPECT_TRUE(reviews->ShouldAskAgain()) << "leaving without the don't-ask-again choice keeps asking";
}

TEST_F(ReviewManagerBaseTest, TheLastAskIsStoredAsUtcTicks)
{
    At(0);
    const auto reviews = New<ScriptedReviews>(0, 0);
    ASSERT_TRUE(reviews->Run()) << "a new install asks at once with a count of 0";
    const std::string stored = VelmoraPlayerPrefs::GetString(ReviewManagerBase::PREFS_LAST_ASK_TIME);
    const std::int64_t binary = std::stoll(stored);
    // The top two bits hold the kind and the lower 62 the ticks. The raw number therefore differs
    // from Ticks(), and AskTimeTicks has to strip the kind before the comparison below.
    EXPECT_EQ(binary >> 62, 1) << "kind bits say UTC";
    EXPECT_EQ(AskTimeTicks(stored), DateTime(2026, 3, 1).Ticks());
    // Text that is no number reads as 0 ticks instead of throwing.
    EXPECT_EQ(AskTimeTicks("not a number"), 0);
}

TEST_F(ReviewManagerBaseTest, ANegativeThresholdNeitherAsksNorCounts)
{
    const auto reviews = New<ScriptedReviews>(-1, 0);
    // A count other than 0 shows both that the run adds nothing and that it does not reset the
    // count.
    VelmoraPlayerPrefs::SetInt(ReviewManagerBase::PREFS_PERSISTED_RUNS_COUNT, 4);
    EXPECT_FALSE(reviews->Run());
    EXPECT_EQ(reviews->RunsCount(), 4);

    reviews->UpdateConfig(0, 0);
    EXPECT_TRUE(reviews->Run()) << "a new configuration applies at once";
    reviews->UpdateConfig(-1, 0);
    EXPECT_FALSE(reviews->Run());
}

TEST_F(ReviewManagerBaseTest, EachAnswerDecidesWhetherToAskAgain)
{
    struct Case
    {
        std::string name;
        AskForReviewViewResult rating;
        bool dontAskAgain;
        // Empty where the feedback view is not expected to open.
        std::optional<FeedbackResult> feedback;
        bool asksAgain;
        std::vector<std::string> steps;
    };
    // The expected link is built from the bundle identifier, not from the id handed to the
    // constructor.
    const std::string store = "market://details?id=" + runtime::SystemInfoHelper::BundleIdentifier();
    const std::vector<Case> cases{
        {"exit", AskForReviewViewResult::EXIT, false, {}, true, {"rating"}},
        {"exit for good", AskForReviewViewResult::EXIT, true, {}, false, {"rating"}},
        {"five stars", AskForReviewViewResult::FIVE_STARS, false, {}, false, {"rating", store, "reward"}},
        {"not now", AskForReviewViewResult::FOUR_OR_LESS, false, FeedbackResult::NOT_NOW, true, {"rating", "feedback"}},
        {"never", AskForReviewViewResult::FOUR_OR_LESS, false, FeedbackResult::NEVER, false, {"rating", "feedback"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Every case starts over at second 0, while the case before may have asked at second 10. A
        // last ask left in place would lie in the future and hold this one back.
        VelmoraPlayerPrefs::DeleteKey(ReviewManagerBase::PREFS_SHOULD_ASK_AGAIN);
        VelmoraPlayerPrefs::DeleteKey(ReviewManagerBase::PREFS_LAST_ASK_TIME);
        const auto reviews = New<ScriptedReviews>(0, 0);
        reviews->ratings.emplace_back(test.rating, test.dontAskAgain);
        if (test.feedback)
            reviews->feedback.push_back(*test.feedback);
        At(0);
        ASSERT_TRUE(reviews->Run());
        // Compared before the second run, which would append another "rating" when it asks.
        EXPECT_EQ(reviews->steps, test.steps);
        EXPECT_EQ(reviews->ShouldAskAgain(), test.asksAgain);
        // Ten seconds exceed the interval of 0, so only the stored answer can stop the second run.
        At(10);
        EXPECT_EQ(reviews->Run(), test.asksAgain);
        // The handler captures this, so it is removed before the object goes out of scope.
        platform::UrlOpener::Requested.UnsubscribeAll(reviews.Get());
    }
}

TEST_F(ReviewManagerBaseTest, ViewsThatNeverAnswerCountAsExitAndNotNow)
{
    const auto reviews = New<ScriptedReviews>(0, 0);
    ASSERT_TRUE(reviews->Run());
    EXPECT_TRUE(reviews->ShouldAskAgain());

    // Without a stored last ask the interval cannot hold back the next run, so the clock need not
    // move.
    VelmoraPlayerPrefs::DeleteKey(ReviewManagerBase::PREFS_LAST_ASK_TIME);
    // A threshold of 1 lets the very next run ask, as the count is back at 0 after the first ask.
    reviews->UpdateConfig(1, 0);
    reviews->ratings.emplace_back(AskForReviewViewResult::FOUR_OR_LESS, false);
    ASSERT_TRUE(reviews->Run());
    EXPECT_EQ(reviews->steps.back(), "feedback");
    EXPECT_TRUE(reviews->ShouldAskAgain());
    EXPECT_EQ(reviews->RunsCount(), 0);
}

TEST_F(ReviewManagerBaseTest, ANewVersionCodeLetsTheGameAskAgain)
{
    // The stored version is an integer, so the bundle version has to parse as one here.
    const int current = std::stoi(runtime::SystemInfoHelper::BundleVersion());
    {
        // The first start stores the version even though nothing was stored before.
        const auto reviews = New<ScriptedReviews>(6, 0);
        ASSERT_TRUE(VelmoraPlayerPrefs::HasKey(ReviewManagerBase::PREFS_LAST_VERSION));
        EXPECT_EQ(VelmoraPlayerPrefs::GetInt(ReviewManagerBase::PREFS_LAST_VERSION), current);
        reviews->NeverReview();
        // Below the threshold of 6 and not 0, so a kept count can be told from a reset one.
        VelmoraPlayerPrefs::SetInt(ReviewManagerBase::PREFS_PERSISTED_RUNS_COUNT, 4);
    }
    {
        // A new manager over the same preferences plays a restart of the game.
        const auto sameVersion = New<ScriptedReviews>(6, 0);
        EXPECT_FALSE(sameVersion->ShouldAskAgain());
        EXPECT_EQ(sameVersion->RunsCount(), 4);
    }
    // Winding back the stored version makes the unchanged build look like an update.
    VelmoraPlayerPrefs::SetInt(ReviewManagerBase::PREFS_LAST_VERSION, current - 1);
    const auto updated = New<ScriptedReviews>(6, 0);
    EXPECT_TRUE(updated->ShouldAskAgain());
    EXPECT_EQ(updated->RunsCount(), 0);
    EXPECT_EQ(VelmoraPlayerPrefs::GetInt(ReviewManagerBase::PREFS_LAST_VERSION), current);
}

} // namespace
} // namespace fizzmere::device::review
