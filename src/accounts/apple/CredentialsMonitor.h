#pragma once

#include "accounts/apple/AppleSignin.h"

// Keeps the Apple sign-in honest: a player who withdraws the game's access there is signed out here.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::platform {
class IAppleAuthManager;
}

namespace fizzmere::accounts::apple {

class IPersistableStateHandler;

class ICredentialsMonitor : public virtual Object
{
public:
    /// Listens for the player withdrawing the game's access.
    virtual void StartMonitoring() = 0;
    virtual void StopMonitoring() = 0;

    /// Asks the phone whether the user's credential still holds and keeps the answer as the credential's validity.
    virtual Routine UpdateCredentials(std::string userId) = 0;
};

/// Follows the player's Apple credential: checks it on each return to the foreground and forgets the player when they
/// withdraw the game's access.
class CredentialsMonitor : public ICredentialsMonitor, public IAppleEvents
{
public:
    CredentialsMonitor(Ref<platform::IAppleAuthManager> authManager, Ref<IPersistableStateHandler> state,
                       foundation::IApplicationLifeCycleEvents& lifeCycle);

    void StartMonitoring() override;
    void StopMonitoring() override;
    Routine UpdateCredentials(std::string userId) override;

private:
    void OnWillEnterForeground();
    void OnCredentialsRevoked(const std::string& message);

    Ref<platform::IAppleAuthManager> authManager;
    Ref<IPersistableStateHandler> state;

    /// Runs one check at a time.
    Ref<Fiber> checkFiber;
};

} // namespace fizzmere::accounts::apple
