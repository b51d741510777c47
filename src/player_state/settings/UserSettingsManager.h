#pragma once

#include "cloud/records/UserSettingsRecords.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/json/TreeKey.h"

#include <array>
#include <string>

// The player's settings: kept on the device, and synchronized with the backend's copy.

namespace fizzmere::accounts {
class IFriendsCache;
}

namespace fizzmere::player_state {

class UserSettingsManager;

class IUserSettingsCloudSynchronizer : public virtual Object
{
public:
    /// Follows a synchronization whose result is true.
    Event<> SettingsSynced;

    /// During another synchronization it only waits for that one's end, and its own result stays false.
    virtual Routine Synchronize(Ref<EnumeratorResult<bool>> result) = 0;
};

/// Either function may be empty.
struct UserSettingsInitializationData
{
    /// Fills in a new player's values. It also runs for a returning player of whom something was lost, and then only
    /// what was lost keeps its values.
    std::function<void(UserSettingsManager&)> defaultSettingsHandler;

    /// Upgrades stored or downloaded halves in place, before they are decoded.
    std::function<void(const SettingsTables&)> versionConverter;
};

/// Holds the live parts, stores them on the device, and keeps the document as the backend last returned it.
class UserSettingsManager : public IUserSettings
{
public:
    /// Paths of keys joined by dots, with their new values or, to unset them, with true.
    struct Changes
    {
        Ref<JsonMap> valuesToSet = New<JsonMap>();
        Ref<JsonMap> valuesToUnset = New<JsonMap>();
    };

    /// Loads what the device has stored. Without a friends cache, no friend has any settings.
    explicit UserSettingsManager(UserSettingsInitializationData data = {},
                                 Ref<accounts::IFriendsCache> friendsCache = {}, int currentDataVersion = 0);

    /// The latest one made, for code that is not handed its dependencies.
    static Weak<UserSettingsManager> Instance();

    template <class T>
    static Ref<T> Get()
    {
        return Instance()->GetSettings<T>();
    }

    template <class T>
    static Ref<T> GetFriend(const accounts::CloudUser& user)
    {
        return Instance()->GetFriendSettings<T>(user);
    }

    static void SetDataVersionOnSettingsTable(const Ref<JsonMap>& table, int version);

    /// Until there is one, asking for a synchronization does nothing.
    void SetSynchronizer(const Weak<IUserSettingsCloudSynchronizer>& cloudSynchronizer);

    OrderedMap<std::string, Ref<IPersistableState>> GetAllSettings() const override;
    void SaveLocalSettings() override;
    SettingsTables UserSettingsToHashTable() const override;
    bool Restore(const SettingsTables& tables) override;
    void SyncUserSettings() override;
    Routine SyncUserSettingsAndWaitForFinish() override;

    /// Overwrites every live part, without saving. Throws, and changes nothing, when a part cannot be decoded.
    void ReplaceParts(const SettingsTables& tables);

    const std::optional<cloud::UserSettingsDTO>& CloudCopy() const { return cloudSettings; }
    void SetCloudCopy(std::optional<cloud::UserSettingsDTO> document);

    /// False without a cloud copy.
    bool AnyLocalChanges() const;

    /// What turns the cloud copy, which must exist, into the live document.
    Changes GetChanges() const;

    /// Merges the document into each live part, makes it the cloud copy and saves.
    void MergeLocalWithData(const cloud::UserSettingsDTO& document);

private:
    /// A part's text as the last save printed it, with the part's key at that save.
    struct Printed
    {
        std::string treeKey;
        std::string text;
    };

    struct Part
    {
        /// Empty when the document lacks the part.
        Ref<IPersistableState> DecodeFrom(const SettingsTables& tables) const;
        Ref<IPersistableState> DecodeOrCreate(const SettingsTables& tables) const;

        /// Copies the other object's described members into the live one.
        void Overwrite(const IPersistableState& other) const;

        const Type* type = nullptr;
        SettingsProviderAttribute provider;
        Ref<IPersistableState> live;
        /// The part's name in its half of the text, with its colon.
        std::string printedName;
        mutable Printed printed;
    };

    Ref<IPersistableState> GetPart(const Type& type) const override;
    Ref<IPersistableState> GetFriendPart(const Type& type, const accounts::CloudUser& user) const override;
    Ref<IPersistableState> DecodePart(const Type& type, const SettingsTables& tables) const override;
    void ResetPart(const Type& type) override;

    const Part* FindPart(const Type& type) const;
    /// A part of a lost half, or one that cannot be read, starts as a new player's.
    void LoadLocalSettings();
    /// Empty where the part's half is lost or the part cannot be read.
    Ref<IPersistableState> DecodeStoredPart(const Part& part, const SettingsTables& stored);
    void ApplyDefaultSettings();

    /// The texts of both halves as they are now, the same as those of UserSettingsToHashTable's tables. Each part is
    /// keyed again, as its module may have changed it without a word, and its tree is made and printed only if the
    /// key changed.
    std::array<std::string, 2> PrintHalves() const;

    /// Each part after those that it depends on. One whose dependencies cannot be met is left out.
    std::vector<const Part*> PartsInMergeOrder() const;

    UserSettingsInitializationData initialization;
    Ref<accounts::IFriendsCache> friendsCache;
    int currentDataVersion;
    Weak<IUserSettingsCloudSynchronizer> synchronizer;
    std::vector<Part> parts;
    /// Room for the key of a part's tree at a save.
    mutable runtime::TreeKey treeKey;
    /// False when two parts of a half share a name, so that a half's table holds fewer entries than it has parts.
    bool printsPartByPart = true;
    std::optional<cloud::UserSettingsDTO> cloudSettings;
};

} // namespace fizzmere::player_state
