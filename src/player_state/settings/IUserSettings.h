#pragma once

#include "core/json/JsonTree.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "player_state/settings/SettingsPart.h"

// All saved state that follows the player from device to device.

namespace fizzmere::accounts {
struct CloudUser;
}

namespace fizzmere::player_state {

/// The two halves of a settings document, each a map from part keys to the parts' JSON. Either may be missing.
struct SettingsTables
{
    /// From a JSON object with the keys "privateSettings" and "publicSettings".
    static SettingsTables Parse(std::string_view json);

    /// That JSON object.
    Ref<JsonMap> ToJson() const;

    Ref<JsonMap> privateSettings;
    Ref<JsonMap> publicSettings;
};

/// All saved state that follows the player from device to device. A module changes its own part in place, then saves.
class IUserSettings : public virtual Object
{
public:
    Event<> SettingsSynced;
    Event<> SettingsSaved;

    /// The live part, which stays the same object for the whole run. Empty when T is no part.
    template <class T>
    Ref<T> GetSettings() const
    {
        return Cast<T>(GetPart(TypeOf<T>()));
    }
    virtual OrderedMap<std::string, Ref<IPersistableState>> GetAllSettings() const = 0;

    /// A new copy of a friend's public part, as last downloaded. Empty when there is none.
    template <class T>
    Ref<T> GetFriendSettings(const accounts::CloudUser& user) const
    {
        return Cast<T>(GetFriendPart(TypeOf<T>(), user));
    }

    /// A part of some other document; a fresh one when the document lacks it.
    template <class T>
    Ref<T> GetSettingsFromRawData(const SettingsTables& tables) const
    {
        return Cast<T>(DecodePart(TypeOf<T>(), tables));
    }

    /// Makes the live part a fresh one, without saving.
    template <class T>
    void ResetSettings()
    {
        ResetPart(TypeOf<T>());
    }

    virtual void SaveLocalSettings() = 0;
    virtual SettingsTables UserSettingsToHashTable() const = 0;

    /// Replaces both halves and saves. Changes nothing when either is missing or cannot be decoded.
    virtual bool Restore(const SettingsTables& tables) = 0;

    /// Starts a synchronization with the backend and returns at once.
    virtual void SyncUserSettings() = 0;
    virtual Routine SyncUserSettingsAndWaitForFinish() = 0;

protected:
    virtual Ref<IPersistableState> GetPart(const Type& type) const = 0;
    virtual Ref<IPersistableState> GetFriendPart(const Type& type, const accounts::CloudUser& user) const = 0;
    virtual Ref<IPersistableState> DecodePart(const Type& type, const SettingsTables& tables) const = 0;
    virtual void ResetPart(const Type& type) = 0;
};

/// For a class that needs one part, and nothing else of the document.
template <class T>
class IUserSettingsGetter : public virtual Object
{
public:
    virtual Ref<T> Get() const = 0;
    virtual Ref<T> GetFriend(const accounts::CloudUser& user) const = 0;
};

template <class T>
class UserSettingsGetter : public IUserSettingsGetter<T>
{
public:
    explicit UserSettingsGetter(Ref<IUserSettings> settings) : settings(std::move(settings)) {}

    Ref<T> Get() const override { return settings->GetSettings<T>(); }
    Ref<T> GetFriend(const accounts::CloudUser& user) const override { return settings->GetFriendSettings<T>(user); }

private:
    Ref<IUserSettings> settings;
};

class IUserSettingsGetterFactory : public virtual Object
{
public:
    explicit IUserSettingsGetterFactory(Ref<IUserSettings> settings) : settings(std::move(settings)) {}

    template <class T>
    Ref<IUserSettingsGetter<T>> GetUserSettings() const
    {
        return New<UserSettingsGetter<T>>(settings);
    }

private:
    Ref<IUserSettings> settings;
};

} // namespace fizzmere::player_state
