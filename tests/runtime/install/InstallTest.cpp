/*
 * Checks that the install id is kept until deleted and that the time of the first install is
 * settled once. The time comes from records that older features left behind, which the tests write
 * before the boot. Time is then skipped by five seconds, so that an expected age is the age at
 * boot plus five.
 */
#include "engine/EngineLog.h"
#include "engine/time/Time.h"
#include "runtime/install/InstallId.h"
#include "runtime/install/InstallTime.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"

namespace fizzmere::runtime {
namespace {

using Install = BootedGameTest;

TEST_F(Install, TheIdIsStoredUntilItIsDeleted)
{
    BootGame();
    const auto id = Built<IInstallId>();
    int sets = 0;
    id->ValueSet.Subscribe([&] { ++sets; });

    id->Set("");
    EXPECT_FALSE(id->IsSet());
    id->Set("abc");
    EXPECT_TRUE(id->IsSet());
    // The id is stored inside a signed JSON object rather than as bare text.
    EXPECT_EQ(VelmoraPlayerPrefs::GetSignedString("installIdpersistedInstallId"), R"({"installId":"abc"})");

    id->Delete();
    EXPECT_EQ(id->Get(), std::nullopt);
    EXPECT_EQ(sets, 2);
}

TEST_F(Install, TheTimeIsTheEarliestKnownAndThenStaysFixed)
{
    // Starts a fresh process for one set of older records, while the preferences carry over from
    // the call before.
    const auto expectSeconds = [](int seconds, const char* legacyFeatures, const char* legacyAds) {
        RunInOwnProcess([=] {
            VelmoraPlayerPrefs::SetSignedString("FeatureManagerFirstInstallTime", legacyFeatures);
            VelmoraPlayerPrefs::SetSignedString("AdProviderManagerFirstInstallTime", legacyAds);
            BootGame();
            Time::Skip(5);
            EXPECT_EQ(Built<IInstallTime>()->GetSecondsSinceFirstInstall(), seconds + 5);
            Engine::Shutdown();
        });
    };
    // The record from 2027 is later than the other, so 11:00 wins. It lies 3600 seconds before the
    // start of the test clock.
    expectSeconds(3600, "2027-01-01 00:00:00", "2026-01-15 11:00:00");
    // The year 2020 would be earlier, but the first run has already stored its result, so the
    // answer remains 3600.
    expectSeconds(3600, "2020-01-01 00:00:00", "");
}

TEST_F(Install, ATimeThatIsNoTimeStartsAfreshAndTheOthersCount)
{
    VelmoraPlayerPrefs::SetSignedString("InstallTimeTrackingFirstInstallTime", "soon");
    VelmoraPlayerPrefs::SetSignedString("FeatureManagerFirstInstallTime", "later");
    VelmoraPlayerPrefs::SetSignedString("AdProviderManagerFirstInstallTime", "2026-01-15 11:00:00");
    std::string warnings;
    // Subscribing before the boot catches the warnings that are logged while it reads the records.
    EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) {
        if (entry.kind == EngineLogKind::Warning)
            warnings += entry.message + "\n";
    });
    BootGame();
    Time::Skip(5);
    // Two of the three records hold no time, so the remaining one counts: 3600 seconds plus the 5
    // skipped.
    EXPECT_EQ(Built<IInstallTime>()->GetSecondsSinceFirstInstall(), 3605);
    EXPECT_THAT(warnings, testing::HasSubstr("The saved record InstallTimeTrackingFirstInstallTime cannot be read"));
    EXPECT_THAT(warnings, testing::HasSubstr("The saved record FeatureManagerFirstInstallTime cannot be read"));
}

} // namespace
} // namespace fizzmere::runtime
