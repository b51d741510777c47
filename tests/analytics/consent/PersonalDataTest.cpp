/*
 * Checks that personal data is logged only when it changes, which is decided by comparing a stored
 * fingerprint with that of the current values. The encoder joins the values and its version into
 * one hash, PersonalData compares and stores it, the decorator logs an event when an update
 * reports a change, and the controller decides when to update. The first tests use values set by
 * hand. The last boots the whole game twice, in separate processes that share their storage.
 */
#include "analytics/consent/PersonalData.h"

#include "analytics/diagnostics/TieredPerformance.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/Md5Utilities.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::analytics {
namespace {

using PersonalDataTest = EngineTest;

/// The fourteen values, to be set at will.
struct Values : IPersonalProperties
{
    using Value = std::optional<std::string>;

    Value ProfileName() const override { return profileName; }
    Value ProfileCountry() const override { return profileCountry; }
    Value ExternalId() const override { return externalId; }
    Value Email() const override { return email; }
    // Stays unset, as do the other getters that return an empty optional; the tests thereby cover
    // values that are missing.
    Value FirstName() const override { return {}; }
    Value LastName() const override { return {}; }
    Value DisplayName() const override { return {}; }
    Value AccountType() const override { return accountType; }
    Value AdvertisingId() const override { return {}; }
    Value AdvertisingIdType() const override { return {}; }
    Value DeviceId() const override { return deviceId; }
    Value IdentifierForVendor() const override { return {}; }
    Value AppSetId() const override { return {}; }
    Value AndroidId() const override { return {}; }

    Value profileName = "Ada", profileCountry = "DE", externalId = "fb-1", email = "ada@example.com",
          accountType = "Facebook", deviceId = "device-1";
};

// Each call builds a new storage object over the same record, so a test can read what another
// object has saved.
auto Store()
{
    return New<PersonalPropertiesStorage>(
        New<runtime::PlayerPrefsSignedString>("personal-data", "personal-properties"));
}

TEST_F(PersonalDataTest, TheFingerprintRunsTheValuesTogetherWithTheVersion)
{
    const auto first = New<Values>(), second = New<Values>();
    // "ab" with "c" and "a" with "bc" both run together into "abc", as nothing separates the
    // values. The fingerprints are therefore equal, and only the different version tells the
    // encoders apart.
    first->profileName = "ab";
    first->profileCountry = "c";
    second->profileName = "a";
    second->profileCountry = "bc";
    const Encoder v1("v1");
    EXPECT_EQ(v1.Encode(*first), v1.Encode(*second));
    EXPECT_NE(v1.Encode(*first), Encoder("v2").Encode(*first));

    // ExternalId, Email, ProfileName, ..., ProfileCountry, AccountType, ..., DeviceId, then the version.
    const Values values;
    // Values that are unset add nothing to the text. The order is fixed by the encoder, so a
    // changed order would change every stored fingerprint.
    EXPECT_EQ(v1.Encode(values), runtime::Md5Utilities::CreateMd5("fb-1ada@example.comAdaDEFacebookdevice-1v1"));
    // An MD5 hash has 16 bytes, written as two hexadecimal digits each.
    EXPECT_EQ(v1.Encode(values).size(), 32u);
}

TEST_F(PersonalDataTest, AChangeIsLoggedOnceAndOnlyItsFingerprintIsKept)
{
    const auto values = New<Values>();
    const auto log = New<RecordingAnalytics>();
    // The inner object decides whether something changed; the decorator around it logs the event
    // with the values.
    const auto personalData =
        New<PersonalDataAnalyticsDecorator>(New<PersonalData>(values, Store(), New<Encoder>("v1")), log);
    EXPECT_TRUE(personalData->Update());
    EXPECT_FALSE(personalData->Update());
    ASSERT_EQ(log->Names(), std::vector<std::string>{"personalData"});
    EXPECT_EQ(log->Last("personalData").Get("ExternalId"), Any(std::string("fb-1")));
    EXPECT_EQ(log->Last("personalData").Get("DeviceId"), Any(std::string("device-1")));

    // Read through a separate storage object, which shows that the fingerprint was really saved
    // and that the values themselves were not.
    const std::string stored = Store()->GetValues();
    EXPECT_EQ(stored, Encoder("v1").Encode(*values));

    // Clearing values is a change like any other. The new event leaves the cleared ones out and
    // repeats those that are still set.
    values->externalId = values->email = values->accountType = std::nullopt;
    EXPECT_TRUE(personalData->Update());
    const LoggedEvent& loggedOut = log->Last("personalData");
    EXPECT_TRUE(loggedOut.Get("ExternalId").IsNone());
    EXPECT_TRUE(loggedOut.Get("Email").IsNone());
    EXPECT_EQ(loggedOut.Get("ProfileName"), Any(std::string("Ada")));
    EXPECT_EQ(log->events.size(), 2u);

    // A stored fingerprint of the same values means nothing to log, as at the next start.
    EXPECT_FALSE(New<PersonalData>(values, Store(), New<Encoder>("v1"))->Update());
    // The version is part of the fingerprint, so a new one makes unchanged values count as
    // changed.
    EXPECT_TRUE(New<PersonalData>(values, Store(), New<Encoder>("v2"))->Update());
}

TEST_F(PersonalDataTest, TheControllerUpdatesOnBootResumeAndChanges)
{
    // Only counts the updates; the controller is tested without any real personal data.
    struct Counting : IPersonalData
    {
        bool Update() override { return ++updates > 0; }
        Ref<IPersonalProperties> GetPersonalProperties() const override { return nullptr; }
        int updates = 0;
    };
    struct LifeCycle : foundation::IApplicationLifeCycleEvents
    {
        void BootWasCompleted() override {}
        bool DidCompleteBootstrappingPreviousSession() const override { return true; }
    };
    const auto counting = New<Counting>();
    const auto lifeCycle = New<LifeCycle>();
    const auto values = New<Values>();
    const auto controller = New<PersonalDataUpdateController>(lifeCycle, counting, values);
    // The controller listens only from this call on, so it has to come before the events are
    // raised.
    controller->Subscribe();
    lifeCycle->BootCompleted.Raise();
    lifeCycle->ApplicationWillEnterForeground.Raise();
    values->AnyValueUpdated.Raise();
    // One update for each of the three events: boot completed, return to the foreground, and a
    // changed value.
    EXPECT_EQ(counting->updates, 3);
}

} // namespace
} // namespace fizzmere::analytics

namespace fizzmere::analytics {
namespace {

/// Boots with a recorder on the client from the first frame on, so that it hears what the boot's end logs.
Ref<RecordingAnalytics> BootRecorded()
{
    BootedGameTest::StartBoot();
    // One frame has to pass after the boot begins before the client can be fetched. Waiting longer
    // could miss events logged at the end of the boot.
    EngineTest::Step();
    const auto log = New<RecordingAnalytics>(*BootedGameTest::Built<IAnalytics>());
    // The subscription is not removed and can outlive this function, so the handler shares
    // ownership of the flag. A reference to a local variable would dangle.
    const auto completed = std::make_shared<bool>(false);
    BootedGameTest::Built<foundation::IApplicationLifeCycleEvents>()->BootCompleted.Subscribe(
        [completed] { *completed = true; });
    EXPECT_TRUE(EngineTest::StepUntil([&] { return *completed; }));
    return log;
}

long CountOf(const RecordingAnalytics& log, std::string_view name)
{
    return std::ranges::count(log.Names(), name);
}

using BootedPersonalData = BootedGameTest;

TEST_F(BootedPersonalData, TheFirstBootLogsThePlayersDataAndTheNextDoesNot)
{
    // Each boot gets a process of its own, so the second one starts with nothing in memory and can
    // know of the first only through storage.
    RunInOwnProcess([] {
        const Ref<RecordingAnalytics> log = BootRecorded();
        EXPECT_EQ(CountOf(*log, "personalData"), 1);
        EXPECT_EQ(log->Last("personalData").Get("DeviceId"), Any(Built<runtime::ISystemInfo>()->GetDeviceId()));
        const std::string stored = runtime::PlayerPrefsSignedString("personal-data", "personal-properties").Load();
        EXPECT_EQ(stored.size(), 32u);
        // The fingerprint is written with capital hexadecimal digits. A change of case would no
        // longer match the stored text and would log the data again.
        EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);

        const auto tiers = Built<tiers::IDeviceTier>();
        EXPECT_EQ(tiers->GetTier().CurrentTier, tiers::TierType::Normal);
        // Asked a second time to show that the tier is logged once, not once per query.
        tiers->GetTier();
        EXPECT_EQ(CountOf(*log, "deviceTierSelected"), 1);
    });
    // The values have not changed since the first boot, so its stored fingerprint matches and no
    // event is logged.
    RunInOwnProcess([] { EXPECT_EQ(CountOf(*BootRecorded(), "personalData"), 0); });
}

} // namespace
} // namespace fizzmere::analytics
