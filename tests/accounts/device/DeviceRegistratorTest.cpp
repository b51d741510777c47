/*
 * Checks when the game registers its device with the backend and what it sends. Registers runs one
 * CreateOrUpdateDevice and tells whether a request went out, so false means that the stored
 * registration was still good. BootOnline already registers the device, so a test that wants
 * another request first moves the clock, changes the device or resets the state.
 */
#include "accounts/device/DeviceRegistrator.h"

#include "cloud/records/DeviceRecords.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "device/push/IPushNotification.h"
#include "engine/time/Clock.h"
#include "platform/device/Device.h"
#include "platform/push/PushService.h"
#include "runtime/install/InstallId.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::accounts {

namespace {

using namespace testing;

const std::string path = "/devices/v1/create-or-update";

struct DeviceRegistration : OnlineGameTest
{
    bool Registers()
    {
        // Drops the calls recorded by the boot or by an earlier round, so that only this round's
        // request can count.
        backend.ClearCalls();
        RunToEnd(Built<IDeviceRegistrator>()->CreateOrUpdateDevice(cloud::RequestPriority::Default));
        return !backend.Calls(path).empty();
    }
};

TEST_F(DeviceRegistration, IsRepeatedAfterThirtyDaysOrAChangeOfLanguage)
{
    BootOnline();
    EXPECT_EQ(TheAccount()->GetCloudDevice().value().countryCode, "DK");
    // The limit is taken from the stored registration and is inclusive: one second before it
    // nothing is sent, at the exact time a request goes out, and that request starts a new period.
    const DateTime due = Cast<DeviceCache>(Built<IDeviceCache>())->GetRegistration().refreshedAt.AddDays(30);

    Clock::Simulate(due.AddSeconds(-1));
    EXPECT_FALSE(Registers());
    Clock::Simulate(due);
    EXPECT_TRUE(Registers());
    EXPECT_FALSE(Registers());

    platform::Device::Profile().locale = "de_DE";
    EXPECT_TRUE(Registers());
    EXPECT_FALSE(Registers());
}

// The device allows notifications already, so the push subscription is known from the start.
TEST_F(DeviceRegistration, NamesThePushSubscription)
{
    platform::PushServiceStandIn::Instance().ChangePermission(platform::PushPermission::Authorized);
    BootOnline();
    const std::string pushId = Built<device::push::IPushNotification>()->GetPlayerId();
    EXPECT_FALSE(pushId.empty());
    // Forgets the registration made during the boot; otherwise nothing would have changed and no
    // request would follow.
    Built<IDeviceState>()->ResetDevice();
    ASSERT_TRUE(Registers());
    const std::vector<StandInBackend::Call> calls = backend.Calls(path);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().body->GetMap("device")->GetString("gameThriveId"), pushId);
}

TEST_F(DeviceRegistration, GoesOnUntilAnAnswerHasADeviceWithAPlayerId)
{
    BootOnline();
    Built<IDeviceState>()->ResetDevice();
    // Success without a device leaves nothing valid to keep, so the next round asks again.
    backend.AnswerNext(path, R"({"returnCode":0})");
    EXPECT_TRUE(Registers());
    EXPECT_FALSE(TheAccount()->HasValidCloudDevice());

    backend.AnswerNext(path, R"({"returnCode":0,"device":{"_id":"d","playerId":"","pushEnabled":true}})");
    EXPECT_TRUE(Registers());
    // A device with an empty playerId already counts as valid but does not stop the requests. Only
    // the following round, answered by the backend's usual reply, does.
    EXPECT_TRUE(TheAccount()->HasValidCloudDevice());
    EXPECT_TRUE(Registers());
    EXPECT_FALSE(Registers());
}

TEST_F(DeviceRegistration, IsReportedOnlyWhileTheInstallIdIsMissing)
{
    BootOnline();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    // With the id gone the first request is reported. The second goes out too but is not, hence
    // one event of each name for two requests.
    Built<runtime::IInstallId>()->Delete();
    EXPECT_TRUE(Registers());
    Built<IDeviceState>()->ResetDevice();
    EXPECT_TRUE(Registers());

    EXPECT_THAT(analytics->Names(),
                AllOf(Contains("createOrUpdateRequest").Times(1), Contains("createOrUpdateResponse").Times(1)));
    EXPECT_THAT(analytics->Last("createOrUpdateResponse").Get("ResponseHeaders").ToString(), HasSubstr("install-id"));
}

TEST(DeviceHash, KeepsItsStoredForm)
{
    // The fields are joined without separators, the flag is written as "True" or "False", and a
    // fixed "2" ends the text. Empty fields add nothing, which leaves "False2" below. Another form
    // would no longer match hashes already stored.
    EXPECT_EQ(DeviceRegistrator::BuildHash({"uid", "Android", "google", "German", true, "push"}),
              ToHex(Sha1("uidAndroidgoogleGermanTruepush2")));
    EXPECT_EQ(DeviceRegistrator::BuildHash({}), ToHex(Sha1("False2")));
}

} // namespace

} // namespace fizzmere::accounts
