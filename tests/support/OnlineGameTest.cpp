#include "tests/support/OnlineGameTest.h"

#include "accounts/device/DeviceRegistrator.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "engine/workers/BackgroundOperation.h"
#include "platform/device/Device.h"
#include "runtime/prefs/LocalStorage.h"

#include <fmt/format.h>

namespace fizzmere {

using namespace accounts;

void OnlineGameTest::BootOnline()
{
    OverrideConfiguration("AccountTypes", R"({"AccountTypeConfigurations": [
        {"AccountType": "test", "Enabled": true}, {"AccountType": "google", "Enabled": true},
        {"AccountType": "apple", "Enabled": true}]})");
    BootGame();
    // The provider's account type is among those enabled above.
    Built<IExternalAccountRegistry>()->RegisterExternalAccount(provider);

    // Whatever the boot has started ends within this time.
    StepSeconds(3);
    backend.ClearCalls();
}

bool OnlineGameTest::LogIn()
{
    const auto result = New<EnumeratorResult<bool>>();
    RunToEnd(TheAccount()->DoLogin(provider->AccountType(), result));
    return result->value;
}

void OnlineGameTest::LeaveAFacebookUser()
{
    New<runtime::PlayerPrefsSignedString>("FacebookSyncronization", "PersistedStateKey")
        ->Save(R"({"cachedMe": {"id": "fb-ada", "name": "Ada"}, "cachedFriends": []})");
    // The backend creates the user first and its id goes into the saved state, so both sides name
    // the same user. The externalId repeats the cached Facebook id. Doubled braces are literal
    // ones to fmt.
    New<runtime::PlayerPrefsSignedString>("UserAccounts", "GeneralPersistedState")
        ->Save(fmt::format(R"({{"cloudUser": {{"_id": "{}", "externalId": "fb-ada", "accountType": "facebook"}}}})",
                           backend.AddUser("fb-ada", platform::Device::Id())));
}

void OnlineGameTest::Synchronize(bool isNewSession)
{
    const auto result = New<EnumeratorResult<bool>>();
    RunToEnd(Built<ICloudSynchronizer>()->Synchronize(result, isNewSession));
    // An expectation rather than an assertion, so the delivery below still runs after a refusal.
    EXPECT_TRUE(result->value) << "The synchronization was refused";
    Built<ICloudSynchronizableDataDistributor>()->Deliver();
}

void OnlineGameTest::StopWaitingForTheServer()
{
    BackgroundOperation::SetLockstep(std::chrono::milliseconds(500));
}

} // namespace fizzmere
