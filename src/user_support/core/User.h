#pragma once

#include "core/object/Ref.h"

#include <map>
#include <optional>
#include <string>

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::user_support {

/// The player's support identity, stored per external account.
struct UserDetails
{
    std::optional<std::string> Name;
    std::optional<std::string> StoredMessage;
    bool PrefersTranslation = true;
};

class IUserStorageFactory : public virtual Object
{
public:
    /// The same handle for the same domain and key.
    virtual Ref<runtime::ILocalStorageObject<UserDetails>> GetStorage(const std::string& domain,
                                                                      const std::string& key) = 0;
};

class UserStorageFactory : public IUserStorageFactory
{
public:
    Ref<runtime::ILocalStorageObject<UserDetails>> GetStorage(const std::string& domain,
                                                              const std::string& key) override;

private:
    std::map<std::string, Ref<runtime::ILocalStorageObject<UserDetails>>> storages;
};

/// Who writes to support.
class IUser : public virtual Object
{
public:
    /// The account's display name when it has one, else the name the player gave; none when neither exists.
    virtual std::optional<std::string> GetName() const = 0;
    /// Stored at once.
    virtual void SetName(const std::optional<std::string>& name) = 0;
    /// Always empty: the game asks for no address.
    virtual std::string GetEmail() const = 0;
    virtual void SetEmail(const std::string& email) = 0;
    /// A message waiting for the player's name. Kept in memory; it reaches storage with the next save.
    virtual std::optional<std::string> GetStoredMessage() const = 0;
    virtual void SetStoredMessage(const std::optional<std::string>& message) = 0;
    virtual void Clear() = 0;
    virtual bool GetPrefersTranslation() const = 0;
    /// Stored at once.
    virtual void SetPrefersTranslation(bool prefersTranslation) = 0;
};

class User : public IUser
{
public:
    static constexpr const char* PLAYER_PREFS_DOMAIN = "UserSupport";
    static constexpr const char* PLAYER_PREFS_USER_KEY = "_User";

    /// Chooses the record of the external account signed in now, for the whole run.
    User(Ref<IUserStorageFactory> storageFactory, Ref<accounts::IAccount> account);

    std::optional<std::string> GetName() const override;
    void SetName(const std::optional<std::string>& name) override;
    std::string GetEmail() const override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> GetStoredMessage() const override { return userData.StoredMessage; }
    void SetStoredMessage(const std::optional<std::string>& message) override { userData.StoredMessage = message; }
    void Clear() override;
    bool GetPrefersTranslation() const override { return userData.PrefersTranslation; }
    void SetPrefersTranslation(bool prefersTranslation) override;

    std::string ToString() const override;

private:
    Ref<IUserStorageFactory> storageFactory;
    Ref<accounts::IAccount> account;
    int maxUserNameLenght = 50;
    UserDetails userData;
    Ref<runtime::ILocalStorageObject<UserDetails>> storage;
};

void RegisterUserTypes(TypeModule& module);

} // namespace fizzmere::user_support
