/*
 * Checks when a new game session begins: at boot after certain version changes, and on return from
 * a long enough absence while on a map. The fixture counts NewSessionStarted events, and moves
 * focus and time to play an absence. Other cases cover the pending mark that each recipient clears
 * for itself, and the text form of the stored minimise time.
 */
#include "device/session/GameSessionManager.h"

#include "core/Error.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "platform/device/Device.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"

namespace fizzmere::device {
namespace {

struct Provider : GameSessionManager::IGameSessionManagerProvider
{
    // The pause in seconds that an absence has to exceed; exactly 1800 starts nothing.
    GameSessionConfig Configuration() const override { return {1800}; }
    bool IsOnAMap() const override { return onAMap; }

    bool onAMap = true;
};

class GameSession : public EngineTest
{
protected:
    // The subscription comes before the step, so that the session started at boot is counted.
    void Start()
    {
        manager = GameSessionManager::CreateInstance(provider);
        manager->NewSessionStarted.Subscribe([this] { ++sessions; });
        Step();
    }

    // Counts from zero and demands exactly one start, so a session raised twice for one absence
    // fails too.
    bool AbsenceStartsSession(double seconds)
    {
        sessions = 0;
        Engine::SetFocused(false);
        Time::Skip(seconds);
        Engine::SetFocused(true);
        return sessions == 1;
    }

    Ref<Provider> provider = New<Provider>();
    Ref<GameSessionManager> manager;
    int sessions = 0;
};

TEST_F(GameSession, StartsAfterALongerPauseButOnlyOnAMap)
{
    Start();
    EXPECT_EQ(sessions, 1);
    EXPECT_FALSE(AbsenceStartsSession(1800));
    EXPECT_TRUE(AbsenceStartsSession(1801));

    provider->onAMap = false;
    EXPECT_FALSE(AbsenceStartsSession(9999));
    // Only one manager may exist at a time; creating a second throws.
    EXPECT_THROW(GameSessionManager::CreateInstance(provider), Error);
}

TEST_F(GameSession, StartsAtBootAfterAMinorOrPatchUpdate)
{
    // The order matters, as each launch is compared with the version before it. From 1.52.3 to
    // 2.52.3 only the major number changes, which starts nothing; 2.52.4 and 2.53.4 each start a
    // session.
    const std::pair<const char*, int> launches[] = {
        {"1.52.3", 1}, {"1.52.3", 0}, {"2.52.3", 0}, {"2.52.4", 1}, {"2.53.4", 1}};
    for (const auto& [version, expected] : launches)
    {
        // A process of its own lets each launch create its manager anew.
        RunInOwnProcess([&] {
            platform::Device::Profile().versionName = version;
            Start();
            EXPECT_EQ(sessions, expected) << version;
            EXPECT_EQ(manager->HasPendingSessionForRecipient(provider), expected == 1);
            Engine::Shutdown();
        });
    }
}

TEST_F(GameSession, EachRecipientConsumesASessionForItself)
{
    Start();
    manager->ConsumeSessionForRecipient(provider);
    EXPECT_FALSE(manager->HasPendingSessionForRecipient(provider));
    // The manager serves here merely as a second recipient, one that has consumed nothing.
    EXPECT_TRUE(manager->HasPendingSessionForRecipient(manager));

    manager->StartNewSession();
    EXPECT_TRUE(manager->HasPendingSessionForRecipient(provider));
}

TEST_F(GameSession, KeepsItsOddTimeFormatAndSurvivesAnUnreadableTime)
{
    // Single digits throughout show the padding: day and month go without it, day first, while the
    // time has two digits each.
    const DateTime time(2027, 1, 5, 7, 3, 9);
    GameSessionManager::SetLastMinimise(time);
    EXPECT_EQ(runtime::VelmoraPlayerPrefs::GetString("DirectorLastMinimise"), "0:5/1/2027 07:03:09");
    EXPECT_EQ(GameSessionManager::LastMinimise(), time);

    runtime::VelmoraPlayerPrefs::SetString("DirectorLastMinimise", "yesterday");
    // Text that cannot be read yields this fixed early date instead of an error.
    EXPECT_EQ(GameSessionManager::LastMinimise(), DateTime(2000, 1, 1));
}

} // namespace
} // namespace fizzmere::device
