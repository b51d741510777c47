/*
 * Seeds the key-value store with the notifications an earlier run would have left, then lets the
 * service load them and watches what reaches the display. The first test follows entries through
 * loading, showing, reporting and tapping, with time moved on by stepping the engine. The second
 * calls the display directly to check how many notifications it holds.
 */
#include "platform/notifications/LocalNotificationService.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "platform/notifications/NotificationDisplay.h"
#include "tests/support/EngineTest.h"

#include <fmt/format.h>

namespace fizzmere::platform {
namespace {

using LocalNotificationServiceTest = EngineTest;

// What an earlier run left with the phone: one due while the game was closed, one still to come, one damaged.
TEST_F(LocalNotificationServiceTest, ANotificationThatFellDueWhileClosedIsShownAtStartAndNotReported)
{
    const std::int64_t past = Clock::UtcNow().AddSeconds(-60).Ticks();
    const std::int64_t future = Clock::UtcNow().AddSeconds(60).Ticks();
    // The stored data must be in place before the first call to Instance in this test. The last id
    // 7 is what makes the new notification below get 8.
    KeyValueStore::SetInt("LocalNotificationService.LastId", 7);
    KeyValueStore::SetString(
        "LocalNotificationService.Notifications",
        fmt::format(R"([{{"id":6,"channel":"unintrusive","title":"Lives","text":"Full again","fireTime":"{}",)"
                    R"("intentData":"{{\"id\":\"lives\"}}","autoCancel":true}},)"
                    R"({{"id":7,"channel":"unintrusive","title":"Quest","text":"Ends soon","fireTime":"{}",)"
                    R"("intentData":"{{\"id\":\"quest\"}}","autoCancel":true}},)"
                    R"({{"id":5,"fireTime":"soon"}}])",
                    past, future));

    LocalNotificationService& service = LocalNotificationService::Instance();
    int reported = 0;
    service.OnNotificationReceived([&](const NotificationIntent&) { ++reported; });
    // Of the three stored entries, the one whose fireTime is "soon" can't be read and is dropped
    // without costing the other two.
    ASSERT_EQ(service.Entries().size(), 2u);
    ASSERT_EQ(NotificationDisplay::Shown().size(), 1u);
    EXPECT_EQ(NotificationDisplay::Shown()[0].text, "Full again");
    EXPECT_TRUE(service.Entries()[0].shown);
    EXPECT_EQ(service.Find("quest")->id, 7);

    EXPECT_EQ(service.SendNotification({.title = "New", .fireTime = Clock::UtcNow().AddDays(1)}, "default"), 8);
    // One second past the 60 brings "Quest" due, while the new notification is still a day away.
    // The count of 1 also shows that "Lives", shown at start, was never reported.
    StepSeconds(61);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(NotificationDisplay::Shown().back().text, "Ends soon");

    ASSERT_TRUE(service.Tap("lives"));
    EXPECT_EQ(service.GetLastNotificationIntent()->id, 6);
    // A tap uses its entry up, so its id can't be found again.
    EXPECT_EQ(service.Find("lives"), nullptr);
    EXPECT_FALSE(service.Tap("unknown"));
}

// A game that runs for weeks shows a notification now and then; the display keeps only the latest.
TEST_F(LocalNotificationServiceTest, TheDisplayKeepsOnlyTheLatestNotifications)
{
    // Numbering starts from what is already shown. With 2 shown before, the texts run from 2 to
    // MostShown + 6, and the oldest one kept is 7.
    const std::size_t before = NotificationDisplay::Shown().size();
    for (std::size_t shown = 0; shown < NotificationDisplay::MostShown + 5; ++shown)
        NotificationDisplay::Show({"Lives", fmt::format("Full again {}", before + shown)});

    const std::vector<ShownNotification>& kept = NotificationDisplay::Shown();
    ASSERT_EQ(kept.size(), NotificationDisplay::MostShown);
    EXPECT_EQ(kept.front().text, fmt::format("Full again {}", before + 5));
    EXPECT_EQ(kept.back().text, fmt::format("Full again {}", before + NotificationDisplay::MostShown + 4));
}

} // namespace
} // namespace fizzmere::platform
