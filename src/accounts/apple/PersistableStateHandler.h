#pragma once

#include "accounts/apple/AppleSignin.h"
#include "runtime/prefs/LocalStorage.h"

// What the device remembers of the player's Apple sign-in between runs.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts::apple {

struct PersistableState
{
    std::optional<AppleUser> appleUser;
    bool hasValidCredentials = false;
};

/// The signed-in Apple user and whether their credential held at its last check.
class IPersistableStateHandler : public virtual Object
{
public:
    virtual void SetAppleUser(std::optional<AppleUser> user) = 0;
    virtual std::optional<AppleUser> GetAppleUser() const = 0;
    virtual void SetCredentialValidity(bool valid) = 0;
    virtual bool HasValidCredentials() const = 0;
};

/// Loads the record once, when made, and saves it whole after each change.
class PersistableStateHandler : public IPersistableStateHandler
{
public:
    explicit PersistableStateHandler(Ref<runtime::ILocalStorageObject<PersistableState>> record);

    void SetAppleUser(std::optional<AppleUser> user) override;
    std::optional<AppleUser> GetAppleUser() const override { return state.appleUser; }
    void SetCredentialValidity(bool valid) override;
    bool HasValidCredentials() const override { return state.hasValidCredentials; }

    /// The record ("AppleSynchronization", "Persistence"), sealed because it holds the identity token.
    static Ref<runtime::ILocalStorageObject<PersistableState>> StoredRecord();

    static void RegisterTypes(TypeModule& module);

private:
    Ref<runtime::ILocalStorageObject<PersistableState>> record;
    PersistableState state;
};

} // namespace fizzmere::accounts::apple
