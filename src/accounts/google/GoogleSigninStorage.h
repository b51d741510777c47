#pragma once

#include "accounts/google/GoogleSignin.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::accounts {

/// The signed-in Google user and whether their session counts as valid. Every change is saved at once.
class IGoogleSigninStorage : public virtual Object
{
public:
    virtual void SetUser(GoogleUser user) = 0;

    /// Takes each member that is not blank into the stored user; never creates one.
    virtual void UpdateUser(std::optional<GoogleUser> user) = 0;
    virtual std::optional<GoogleUser> GetUser() const = 0;

    /// Forgets the user and ends the session.
    virtual void ResetUser() = 0;
    virtual void SetSessionValidity(bool valid) = 0;
    virtual bool GetSessionValidity() const = 0;
};

/// The record of the Google user, loaded once when made.
class GoogleSigninStorage : public IGoogleSigninStorage
{
public:
    struct StorageObject
    {
        std::optional<GoogleUser> currentUser;
        bool sessionValidity = false;
    };

    explicit GoogleSigninStorage(Ref<runtime::ILocalStorageObject<StorageObject>> record);

    void SetUser(GoogleUser user) override;
    void UpdateUser(std::optional<GoogleUser> user) override;
    std::optional<GoogleUser> GetUser() const override { return state.currentUser; }
    void ResetUser() override;
    void SetSessionValidity(bool valid) override;
    bool GetSessionValidity() const override { return state.sessionValidity; }

    static void RegisterTypes(TypeModule& module);

private:
    void Save() { record->Save(state); }

    Ref<runtime::ILocalStorageObject<StorageObject>> record;
    StorageObject state;
};

} // namespace fizzmere::accounts
