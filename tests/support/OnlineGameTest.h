#pragma once

#include "accounts/account/IAccount.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/TestExternalAccount.h"

namespace fizzmere {

/// The real game with a stand-in backend and an identity provider.
class OnlineGameTest : public BootedGameTest
{
public:
    OnlineGameTest() { backend.TrustAccountType(provider->AccountType()); }

    /// Boots, lets the device register, and empties the backend's list of calls.
    void BootOnline();

    /// Logs in through `provider`.
    bool LogIn();

    /// Before the boot: a Facebook user and its backend user, as an earlier version left them on this device, so that
    /// the game starts detached.
    void LeaveAFacebookUser();

    /// One run of the cloud synchronizer and its delivery.
    static void Synchronize(bool isNewSession = true);

    /// The game's time-outs pass only once frames stop waiting for a server that hangs.
    static void StopWaitingForTheServer();

    static Ref<accounts::IAccount> TheAccount() { return Built<accounts::IAccount>(); }

    StandInBackend backend;
    const Ref<TestExternalAccount> provider = New<TestExternalAccount>("test");
};

} // namespace fizzmere
