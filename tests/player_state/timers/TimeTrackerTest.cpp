/*
 * Drives the timer tracker through simulated time and restarts. Launch builds a new tracker on the
 * same life cycle object, so a second call acts as the next start and finds only what the previous
 * tracker stored. Expired timers append their identifiers to one string, which shows their order
 * and any repeat. Time passes by stepping the engine or by moving its clock.
 */
#include "player_state/timers/TimeTracker.h"

#include "engine/time/Time.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::player_state {
namespace {

using runtime::VelmoraPlayerPrefs;

struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

class TimeTrackerTest : public EngineTest
{
protected:
    // The listener is attached before the boot event, because timers that ran out earlier are
    // reported at that event.
    void Launch()
    {
        tracker = New<TimeTracker>(*lifeCycle);
        tracker->TimerExpired.Subscribe([this](const Ref<ITimer>& timer) { expired += timer->GetIdentifier(); });
        lifeCycle->BootWasCompleted();
    }

    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    Ref<TimeTracker> tracker;
    std::string expired;
};

TEST_F(TimeTrackerTest, ReportsEachTimerOnceAndStoresEveryChange)
{
    Launch();
    tracker->AddTimer("a", 60);
    // Adding an existing timer replaces it: "a" runs out after 3 seconds, not 60.
    tracker->AddTimer("a", 3);
    tracker->AddTimer("b", 3);
    tracker->RemoveTimer(tracker->GetTimer("b"));
    tracker->AddTimer("c", 3);
    tracker->RemoveTimer(tracker->GetTimer("c"));
    EXPECT_FALSE(tracker->HasTimer("c"));

    // Every removal is stored, the last one too.
    Launch();
    EXPECT_FALSE(tracker->HasTimer("b"));
    EXPECT_FALSE(tracker->HasTimer("c"));
    StepSeconds(2.5f);
    EXPECT_EQ(expired, "");
    // 2.5 seconds were too short; 5.5 in all are enough. A second report would make the string
    // "aa".
    StepSeconds(3);
    EXPECT_EQ(expired, "a");
    EXPECT_EQ(VelmoraPlayerPrefs::GetSignedString("TimingTimers"), R"({"timers":[]})");
}

TEST_F(TimeTrackerTest, AListenerMayStartTheTimerAgain)
{
    Launch();
    // Adds under the same identifier while the expiry is being reported. The new timer must
    // survive the removal of the old one.
    tracker->TimerExpired.Subscribe([this](const Ref<ITimer>&) { tracker->AddTimer("a", 100); });
    tracker->AddTimer("a", 0);
    StepSeconds(1.5f);
    EXPECT_EQ(tracker->GetTimeLeftInSeconds("a"), 100);
}

TEST_F(TimeTrackerTest, TurningTheClockBackFreezesNothing)
{
    Launch();
    tracker->AddTimer("a", 60);
    Time::Skip(-3600);
    // The hour gained by the earlier clock is not added: the time left stays at the full 60
    // seconds.
    EXPECT_EQ(tracker->GetTimeLeftInSeconds("a"), 60);

    // Coming back to the foreground makes the timer count from the new clock, so it ends 60
    // seconds later rather than an hour later.
    lifeCycle->ApplicationWillEnterForeground.Raise();
    Time::Skip(59);
    Step(2);
    EXPECT_EQ(expired, "");
    StepSeconds(1);
    EXPECT_EQ(expired, "a");
}

TEST_F(TimeTrackerTest, TakesOverTheOlderStoreOnce)
{
    Launch();
    tracker->AddTimer("kept", 5);
    // Three cases: "old" is taken over, "kept" exists already and holds on to its 5 seconds
    // instead of 600, and "broken" has an unreadable time that must not stop the others.
    VelmoraPlayerPrefs::SetSignedString("PersistedTimeStampManager", R"({"timeStamps": {
        "old": {"ts": "2020-01-01 00:00:00", "du": 600, "do": false, "sp": 1.5},
        "kept": {"ts": "2020-01-01 00:00:00", "du": 600}, "broken": {"ts": "soon", "du": 1}}})");

    Launch();
    // Long over, so it runs out as soon as the game has booted.
    EXPECT_EQ(expired, "old");
    EXPECT_EQ(tracker->GetTimer("kept")->GetDuration(), 5);
    // Another start must not read the older store again, or "old" would return.
    Launch();
    EXPECT_FALSE(tracker->HasTimer("old"));
}

} // namespace
} // namespace fizzmere::player_state
