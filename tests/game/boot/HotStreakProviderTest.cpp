/*
 * Checks the hot streak feature as the booted game sets it up: the text of its reminder, its
 * sample configuration, and the progress popup with its tiers. The fixture boots the game and
 * fetches the manager, which the tests then question directly or through its provider. The popup's
 * routine runs on a fiber, so a test can look at the open view, dismiss it and see the routine
 * end.
 */
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "popups/rewards/FZMHotStreakProgressView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/HotStreaks.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::game {
namespace {

using liveops::hot_streak::HotStreakManager;

class HotStreakProviderTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        BootGame();
        // The handler is fetched after the boot has set it up. If it is null, the fatal check here
        // keeps the test's body from running, so the tests use it without asking again.
        streak = liveops::FeatureManager::GetFeatureHandler<HotStreakManager>();
        ASSERT_TRUE(streak);
    }

    Ref<HotStreakManager> streak;
};

TEST_F(HotStreakProviderTest, TheReminderCountsTheWholeHoursLeft)
{
    struct Case
    {
        TimeSpan left;
        std::string_view hours;
    };
    // The whole span is counted in hours and rounded down. 26 hours give "26" and not a day and 2,
    // 23 hours 59 minutes give "23", and 59 minutes give "0".
    for (const Case& test : {Case{TimeSpan::FromHours(26), "26"},
                             {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "23"},
                             {TimeSpan::FromHours(24), "24"},
                             {TimeSpan::FromMinutes(59), "0"}})
        EXPECT_EQ(streak->GetNotificationText(test.left, nullptr),
                  fmt::format("Only {} hours left till Hot Streaks fizzles out!", test.hours));
}

TEST_F(HotStreakProviderTest, TheSampleConfigurationOffersTiersAtTwoFourAndSixWins)
{
    const auto config = streak->Provider()->Config();
    EXPECT_TRUE(config->featureEnabled);
    EXPECT_EQ(config->levelRequiredLocal, 4);
    // The size is a fatal check because the tiers are indexed right after it.
    ASSERT_EQ(config->tiers.size(), 3u);
    EXPECT_EQ(config->tiers[0].requiredWins, 2);
    EXPECT_EQ(config->tiers[2].bonuses.size(), 3u);
    ASSERT_TRUE(streak->GetFeatureNotificationSettings());
    EXPECT_EQ(streak->GetFeatureNotificationSettings()->GetNotificationTimes(), (std::vector<int>{3600, 10800}));
}

TEST_F(HotStreakProviderTest, TheProgressPopupEndsWhenItsViewCloses)
{
    const auto fiber = New<Fiber>(streak->Provider()->ShowProgressViewAndWait());
    SettleViews();
    const auto view = ui::UIViewManager::Instance()->FindView<popups::FZMHotStreakProgressView>();
    ASSERT_TRUE(view);
    // The popup is open but not dismissed, so the routine must still be waiting. Ending early
    // would let the caller go on behind the popup.
    EXPECT_FALSE(fiber->IsTerminated());
    view->Dismiss();
    SettleViews();
    EXPECT_TRUE(fiber->IsTerminated());
}

TEST_F(HotStreakProviderTest, APopupWithFewerDisplaysThanTiersShowsThoseItHas)
{
    // A tier more than the popup has room for.
    StartExtraMovesHotStreak(4);
    ASSERT_TRUE(streak->IsHotStreakActive());
    // Eight wins fill all four tiers and leave the index, which counts from 0, at 3.
    for (int win = 0; win < 8; ++win)
        streak->IncreaseProgress(10 + win);
    ASSERT_EQ(streak->CurrentTierIndex(), 3);

    const auto fiber = New<Fiber>(streak->ShowProgressViewAndWait());
    SettleViews();
    const auto view = ui::UIViewManager::Instance()->FindView<popups::FZMHotStreakProgressView>();
    ASSERT_TRUE(view);
    std::vector<std::string> moves;
    // The bonus texts begin with a plus sign, which tells them from the popup's other labels.
    for (const auto& label : view->Owner()->GetComponentsInChildren<ui::UILabel>())
        if (label->Text().starts_with("+"))
            moves.push_back(label->Text());
    // Four tiers but three texts: the tier without a display is left out, and the popup still
    // opens and closes as usual.
    EXPECT_EQ(moves, (std::vector<std::string>{"+2", "+3", "+4"}));
    view->Dismiss();
    SettleViews();
    EXPECT_TRUE(fiber->IsTerminated());
}

} // namespace
} // namespace fizzmere::game
