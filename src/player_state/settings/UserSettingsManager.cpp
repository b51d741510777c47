/*
 * Owns the live settings parts and moves them between memory, local storage and the cached cloud
 * document. Construction creates a part for each described class and fills it from storage or from
 * defaults. Saving hands over closures that encode the parts later, while Restore decodes a whole
 * document before it overwrites anything. The cached cloud copy is the common base of the cloud
 * work: GetChanges compares the live parts with it, and MergeLocalWithData passes it to the parts
 * as the previous state and then replaces it.
 */
#include "player_state/settings/UserSettingsManager.h"

#include "accounts/friends/FriendsData.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberCtrl.h"
#include "player_state/settings/LogCategory.h"
#include "runtime/collections/HashtableDifference.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/TreeKey.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace fizzmere::player_state {

using runtime::HashtableDifference;
using runtime::JsonSerializer;
using runtime::VelmoraPlayerPrefs;

namespace {

constexpr std::string_view privateKey = "UserSettingsManagerLocalPrivateUserSettings";
constexpr std::string_view publicKey = "UserSettingsManagerLocalPublicUserSettings";
constexpr std::string_view cloudKey = "UserSettingsManagerCachedCloudUserSettings";
// Stands beside the parts in both halves, so it shares their space of names.
constexpr std::string_view versionKey = "_settingsVersion";

// Weak, so it does not keep the manager alive; the manager constructed last is the one it names.
Weak<UserSettingsManager> instance;

/// A save whose halves are encoded at the start of the next frame, so that the frame which saves, often a busy one,
/// does not pay for it, and a run of saves within a frame costs one encoding. A write or a read of a half before then
/// encodes them at once. Both halves come from the same moment.
class PendingSave
{
public:
    PendingSave(std::function<std::array<std::string, 2>()> print, int frame) : print(std::move(print)), frame(frame) {}

    // Half 0 is the private one and 1 the public one. The first call for either makes both.
    std::string Text(std::size_t half)
    {
        if (!texts)
        {
            texts = print();
            // Lets go of what the function captured, which includes a strong reference to the
            // manager.
            print = nullptr;
        }
        return (*texts)[half];
    }

    int Frame() const { return frame; }

private:
    std::function<std::array<std::string, 2>()> print;
    int frame;
    std::optional<std::array<std::string, 2>> texts;
};

// Only the closures handed to the preferences keep a save alive, so one that they have dropped is
// not encoded for nothing.
std::weak_ptr<PendingSave> pendingSave;

void EncodePendingSave()
{
    // A save made in frame 10 is left alone while the count is 10 and encoded once it is 11.
    if (const std::shared_ptr<PendingSave> save = pendingSave.lock(); save && Time::FrameCount() > save->Frame())
    {
        // Asking for one half is enough to encode both.
        save->Text(0);
        pendingSave.reset();
    }
}

/// A copy as the backend would hand it back. Numbers are compared by their text, which for a large float or integer
/// is not that of the double it is read as.
SettingsTables ThroughText(const SettingsTables& tables)
{
    return SettingsTables::Parse(WriteJson(tables.ToJson()));
}

// Missing halves become empty maps, as GetChanges dereferences both.
SettingsTables HalvesOf(const cloud::UserSettingsDTO& document)
{
    return {document.privateSettings ? document.privateSettings : New<JsonMap>(),
            document.publicSettings ? document.publicSettings : New<JsonMap>()};
}

// The result refers into the tables, which must outlive it, and may be a null half.
const Ref<JsonMap>& HalfFor(const SettingsProviderAttribute& provider, const SettingsTables& tables)
{
    return provider.IsPublic() ? tables.publicSettings : tables.privateSettings;
}

/// A cached copy of another kind is dropped: the next synchronization fetches the cloud's again.
std::optional<cloud::UserSettingsDTO> LoadCloudCopy()
{
    const std::string text = VelmoraPlayerPrefs::GetSignedString(cloudKey);
    try
    {
        return JsonSerializer::Decode<cloud::UserSettingsDTO>(text);
    }
    catch (const Error& error)
    {
        runtime::LogDroppedRecord(*New<runtime::PlayerPrefsSignedString>("", cloudKey), error.what());
        return std::nullopt;
    }
}

Ref<IPersistableState> CreatePart(const Type& type)
{
    return type.Create().Get<Ref<IPersistableState>>();
}

} // namespace

// Null when the half or the part's key is missing. JSON that is there but cannot be decoded
// throws.
Ref<IPersistableState> UserSettingsManager::Part::DecodeFrom(const SettingsTables& tables) const
{
    const Ref<JsonMap>& half = HalfFor(provider, tables);
    const Ref<JsonMap> json = half ? half->GetMap(provider.Name()) : nullptr;
    return json ? JsonSerializer::HashtableToObject(*type, json).Get<Ref<IPersistableState>>() : nullptr;
}

Ref<IPersistableState> UserSettingsManager::Part::DecodeOrCreate(const SettingsTables& tables) const
{
    const Ref<IPersistableState> decoded = DecodeFrom(tables);
    return decoded ? decoded : CreatePart(*type);
}

// Copies the described members one by one, so that references to the live object stay valid. The
// other object must be of the part's own class, because the same member descriptions are applied
// to both.
void UserSettingsManager::Part::Overwrite(const IPersistableState& other) const
{
    const ValueRef target = ValueRef::Of(*live);
    const ValueRef source = ValueRef::Of(other);
    for (const Member* member : type->Members())
    {
        if (member->IsStatic() || !member->CanSet())
            continue;
        // Fields are copied in place; other members go through their getter and setter.
        if (member->IsField())
            member->Locate(target).CopyFrom(member->Locate(source));
        else
            member->Set(target, member->Get(source));
    }
    if (const auto callback = As<runtime::IJsonSerializationCallback>(live))
        callback->PostDeserialize();
}

// The cloud copy is read in the initializer list, before LoadLocalSettings, which may have to drop
// it. The parts must also exist by then, since loading walks them.
UserSettingsManager::UserSettingsManager(UserSettingsInitializationData data, Ref<accounts::IFriendsCache> friendsCache,
                                         int currentDataVersion)
    : initialization(std::move(data)),
      friendsCache(std::move(friendsCache)),
      currentDataVersion(currentDataVersion),
      cloudSettings(LoadCloudCopy())
{
    instance = this;
    for (const Type* type : CollectSettingsParts(TypeRegistry::Global()))
    {
        const SettingsProviderAttribute& provider = *type->FindAttribute<SettingsProviderAttribute>();
        const auto isNamesake = [&](const Part& other) {
            return other.provider.Name() == provider.Name() && other.provider.IsPublic() == provider.IsPublic();
        };
        // Joining printed parts would write such a key twice in one half, while a map keeps a
        // single entry. PrintHalves then takes the slower way through whole tables.
        if (provider.Name() == versionKey || std::ranges::any_of(parts, isNamesake))
            printsPartByPart = false;
        // The key as it stands in the JSON, with its colon, is made once here, as it never
        // changes: gm becomes "gm": with the quotes.
        parts.push_back({type, provider, CreatePart(*type), WriteJson(provider.Name()) + ":"});
    }
    LoadLocalSettings();
}

// With neither half stored, the player gets the defaults. With one or both, the parts that can be
// read are kept and the others start from the defaults.
void UserSettingsManager::LoadLocalSettings()
{
    const SettingsTables stored{ParseJsonMap(VelmoraPlayerPrefs::GetSignedString(privateKey)),
                                ParseJsonMap(VelmoraPlayerPrefs::GetSignedString(publicKey))};

    // Against the old cloud copy, a lost half would pass for the player's own change and be patched into the cloud.
    if (cloudSettings && (!stored.privateSettings || !stored.publicSettings))
        SetCloudCopy(std::nullopt);

    if (!stored.privateSettings && !stored.publicSettings)
    {
        ApplyDefaultSettings();
        return;
    }

    for (const auto& [half, table] : {std::pair{"private", stored.privateSettings}, {"public", stored.publicSettings}})
        if (!table)
            EngineLog::Warning(fmt::format("The stored {} half of the player's settings is lost: its parts start "
                                           "with a new player's defaults",
                                           half));

    // Works on the stored maps in place, before any part is decoded. One half may be null here, so
    // the converter has to cope with that.
    if (initialization.versionConverter)
        initialization.versionConverter(stored);
    // Gets one entry for each part, in the same order, with null for a part that needs the
    // defaults.
    std::vector<Ref<IPersistableState>> decoded;
    for (const Part& part : parts)
        decoded.push_back(DecodeStoredPart(part, stored));

    // The defaults go into the fresh parts, and those that could be read then take their places.
    if (std::ranges::any_of(decoded, [](const Ref<IPersistableState>& part) { return !part; }))
        ApplyDefaultSettings();
    // This swaps the live objects themselves, which is possible only while the manager is being
    // constructed. The default handler runs before it and so must not hold on to a part.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (decoded[i])
            parts[i].live = decoded[i];
}

Ref<IPersistableState> UserSettingsManager::DecodeStoredPart(const Part& part, const SettingsTables& stored)
{
    // Null asks the caller for the defaults. A key missing from a half that is present is
    // different: DecodeOrCreate then gives a fresh part, which does not call for the default
    // handler.
    if (!HalfFor(part.provider, stored))
        return nullptr;
    try
    {
        return part.DecodeOrCreate(stored);
    }
    catch (const Error& error)
    {
        EngineLog::Warning(fmt::format("The stored part \"{}\" starts with a new player's defaults: {}",
                                       part.provider.Name(), error.Message()));
        // Without a cloud copy AnyLocalChanges reports nothing, so the defaults are not taken for
        // changes the player made.
        SetCloudCopy(std::nullopt);
        return nullptr;
    }
}

// The handler is optional. It runs inside the constructor, when the parts exist but the stored
// ones are not yet in place.
void UserSettingsManager::ApplyDefaultSettings()
{
    if (initialization.defaultSettingsHandler)
        initialization.defaultSettingsHandler(*this);
}

Weak<UserSettingsManager> UserSettingsManager::Instance()
{
    return instance;
}

void UserSettingsManager::SetDataVersionOnSettingsTable(const Ref<JsonMap>& table, int version)
{
    if (table)
        table->Set(std::string(versionKey), version);
}

void UserSettingsManager::SetSynchronizer(const Weak<IUserSettingsCloudSynchronizer>& cloudSynchronizer)
{
    // The synchronizer must not be null, as it is used at once. Its event is passed on, so
    // listeners need to know only the manager.
    synchronizer = cloudSynchronizer;
    synchronizer->SettingsSynced.Subscribe(this, [this] { SettingsSynced.Raise(); });
}

const UserSettingsManager::Part* UserSettingsManager::FindPart(const Type& type) const
{
    // Compares the addresses of the type descriptions, so only the exact class matches, not a base
    // of it.
    const auto found = std::ranges::find(parts, &type, &Part::type);
    return found == parts.end() ? nullptr : &*found;
}

Ref<IPersistableState> UserSettingsManager::GetPart(const Type& type) const
{
    const Part* part = FindPart(type);
    return part ? part->live : nullptr;
}

OrderedMap<std::string, Ref<IPersistableState>> UserSettingsManager::GetAllSettings() const
{
    OrderedMap<std::string, Ref<IPersistableState>> all;
    for (const Part& part : parts)
        all[part.provider.Name()] = part.live;
    return all;
}

Ref<IPersistableState> UserSettingsManager::GetFriendPart(const Type& type, const accounts::CloudUser& user) const
{
    const Part* part = FindPart(type);
    if (!part || !friendsCache)
        return nullptr;

    const auto& friends = friendsCache->GetFriendsSettings();
    const auto found = std::ranges::find(friends, user.cloudId, &accounts::UserSettingsForCloudUser::cloudId);
    // Only the public half is filled in, so asking for a private part gives null, just as for a
    // friend who is not in the cache.
    return found == friends.end() ? nullptr : part->DecodeFrom({.publicSettings = found->publicSettings});
}

Ref<IPersistableState> UserSettingsManager::DecodePart(const Type& type, const SettingsTables& tables) const
{
    const Part* part = FindPart(type);
    // GetPart answers null for an unknown type, but a caller that wants a part decoded gets an
    // error.
    if (!part)
        throw Error(ErrorKind::KeyNotFound, type.FullName() + " is no part of the user settings");
    return part->DecodeOrCreate(tables);
}

void UserSettingsManager::ResetPart(const Type& type)
{
    // Overwrites the live object with a fresh one's members, so references to it stay valid. An
    // unknown type is ignored.
    if (const Part* part = FindPart(type))
        part->Overwrite(*CreatePart(type));
}

// Builds new tables on each call, with the data version in both halves, and encodes the parts as
// they are at that moment.
SettingsTables UserSettingsManager::UserSettingsToHashTable() const
{
    const SettingsTables tables{New<JsonMap>(), New<JsonMap>()};
    SetDataVersionOnSettingsTable(tables.privateSettings, currentDataVersion);
    SetDataVersionOnSettingsTable(tables.publicSettings, currentDataVersion);
    for (const Part& part : parts)
        HalfFor(part.provider, tables)->Set(part.provider.Name(), JsonSerializer::ObjectToHashtable(*part.live));
    return tables;
}

// Gives the text of the private and the public half, reprinting only the parts whose tree key has
// changed since the last call. It updates the cached texts and the shared key buffer although it
// is const, so two calls must not overlap on different threads.
std::array<std::string, 2> UserSettingsManager::PrintHalves() const
{
    if (!printsPartByPart)
    {
        const SettingsTables tables = UserSettingsToHashTable();
        return {WriteJson(tables.privateSettings), WriteJson(tables.publicSettings)};
    }

    // Opens the object: for data version 3 this is {"_settingsVersion":3, and the closing brace
    // follows after the last part.
    const std::string version =
        fmt::format("{{{}:{}", WriteJson(std::string(versionKey)), WriteJson(currentDataVersion));
    std::array<std::string, 2> halves{version, version};
    for (const Part& part : parts)
    {
        treeKey.Clear();
        JsonSerializer::AddKey(*part.live, treeKey);
        if (treeKey.View() != part.printed.treeKey)
        {
            // Text and key are replaced together; a new key beside the old text would make later
            // saves write outdated values.
            part.printed.text = WriteJson(JsonSerializer::ObjectToHashtable(*part.live));
            part.printed.treeKey = treeKey.View();
        }
        std::string& half = halves[part.provider.IsPublic() ? 1 : 0];
        // The comma can always go first, because the version entry is in front of it.
        half.append(",").append(part.printedName).append(part.printed.text);
    }
    for (std::string& half : halves)
        half += '}';
    return halves;
}

// Encodes nothing itself. The parts are read when the text is first needed, so changes made
// between this call and that moment are saved too.
void UserSettingsManager::SaveLocalSettings()
{
    // Adds the frame step once for the whole process, however often or by whichever manager this
    // is called.
    [[maybe_unused]] static const bool isEncodedNextFrame = [] {
        Engine::AddFrameStep(FramePhase::Input, EncodePendingSave);
        return true;
    }();
    // Holds a strong reference, so the manager lives until the text is made or the save is
    // dropped.
    const auto save = std::make_shared<PendingSave>(
        [manager = Ref<const UserSettingsManager>(this)] { return manager->PrintHalves(); }, Time::FrameCount());
    pendingSave = save;
    // Both closures share one PendingSave, so the two halves are always from the same encoding.
    VelmoraPlayerPrefs::SetSignedStringLater(privateKey, [save] { return save->Text(0); });
    VelmoraPlayerPrefs::SetSignedStringLater(publicKey, [save] { return save->Text(1); });
    VelmoraPlayerPrefs::Save();
    // Listeners learn that the save was handed over; its text may not have been made yet.
    SettingsSaved.Raise();
}

void UserSettingsManager::ReplaceParts(const SettingsTables& tables)
{
    // From a copy, since a part may keep a piece of its JSON as it is and change it later.
    const SettingsTables copy = ThroughText(tables);
    // All parts are decoded before the first is overwritten, so an error in one of them leaves the
    // live settings as they were.
    std::vector<Ref<IPersistableState>> decoded;
    for (const Part& part : parts)
        decoded.push_back(part.DecodeOrCreate(copy));
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].Overwrite(*decoded[i]);
}

bool UserSettingsManager::Restore(const SettingsTables& tables)
{
    if (!tables.privateSettings || !tables.publicSettings)
        return false;
    try
    {
        ReplaceParts(tables);
    }
    catch (const Error& error)
    {
        // Nothing has been overwritten when decoding fails, so the old settings stay in use and
        // are not saved again.
        runtime::Log::Warning(UserSettingsLog, "The settings were not restored: " + error.Message());
        return false;
    }
    SaveLocalSettings();
    return true;
}

void UserSettingsManager::SyncUserSettings()
{
    FiberCtrl::Pool().Run(SyncUserSettingsAndWaitForFinish());
}

Routine UserSettingsManager::SyncUserSettingsAndWaitForFinish()
{
    // Without a synchronizer the routine ends at once and without an error.
    if (synchronizer)
        co_yield synchronizer->Synchronize(New<EnumeratorResult<bool>>());
}

void UserSettingsManager::SetCloudCopy(std::optional<cloud::UserSettingsDTO> document)
{
    cloudSettings = std::move(document);
    // Memory and storage are changed together. The member is encoded, as the parameter has been
    // moved from.
    VelmoraPlayerPrefs::SetSignedString(cloudKey, cloudSettings ? JsonSerializer::Encode(*cloudSettings) : "");
}

bool UserSettingsManager::AnyLocalChanges() const
{
    // Without a cloud copy there is nothing to compare with, and GetChanges may not be called.
    if (!cloudSettings)
        return false;
    const Changes changes = GetChanges();
    return !changes.valuesToSet->IsEmpty() || !changes.valuesToUnset->IsEmpty();
}

// Needs a cloud copy; value() throws without one. The paths start with the name of their half, so
// both halves can share the two result maps. The data version is compared as well, as it is part
// of the live tables.
UserSettingsManager::Changes UserSettingsManager::GetChanges() const
{
    const SettingsTables cached = HalvesOf(cloudSettings.value());
    const SettingsTables live = ThroughText(UserSettingsToHashTable());

    Changes changes;
    HashtableDifference::CollectDiffPaths(*cached.privateSettings, *live.privateSettings, "privateSettings.",
                                          *changes.valuesToSet, *changes.valuesToUnset);
    HashtableDifference::CollectDiffPaths(*cached.publicSettings, *live.publicSettings, "publicSettings.",
                                          *changes.valuesToSet, *changes.valuesToUnset);
    return changes;
}

// Goes over the parts repeatedly and places those whose dependencies are all placed. If the first
// of three parts needs the third, one pass places the second and third, and the next pass the
// first.
std::vector<const UserSettingsManager::Part*> UserSettingsManager::PartsInMergeOrder() const
{
    std::vector<const Part*> order;
    const auto isPlaced = [&](const Type* type) { return std::ranges::find(order, type, &Part::type) != order.end(); };

    // The flag is cleared as each pass begins, so the loop ends after a pass that places nothing.
    // Parts that depend on each other in a circle never qualify, and are left out of the result.
    for (bool placedAny = true; std::exchange(placedAny, false);)
    {
        for (const Part& part : parts)
        {
            if (isPlaced(part.type) || !std::ranges::all_of(part.provider.MergeDependencies(), isPlaced))
                continue;
            order.push_back(&part);
            placedAny = true;
        }
    }
    return order;
}

void UserSettingsManager::MergeLocalWithData(const cloud::UserSettingsDTO& document)
{
    // A copy of its own, so the converter below does not alter the document, which is cached as it
    // was received.
    const SettingsTables newest = ThroughText(HalvesOf(document));
    const SettingsTables last = cloudSettings ? HalvesOf(*cloudSettings) : SettingsTables();
    if (initialization.versionConverter)
        initialization.versionConverter(newest);

    // All are decoded first. A merge that stopped halfway would be repeated, and add the cloud's gains twice.
    struct Step
    {
        Ref<IPersistableState> live, newest, last;
    };
    std::vector<Step> steps;
    for (const Part* part : PartsInMergeOrder())
        steps.push_back({part->live, part->DecodeFrom(newest), part->DecodeFrom(last)});

    // A part that the new document lacks keeps its live value. The previous state is null when
    // there was no cloud copy or the part was not in it.
    for (const Step& step : steps)
        if (step.newest)
            step.live->Merge(*step.newest, step.last.Get());

    // Only now, after the merges, as the old copy was their previous state. From here on
    // GetChanges measures against the new document, so what the merge kept of the player's own
    // changes shows up as still to be sent.
    SetCloudCopy(document);
    SaveLocalSettings();
}

} // namespace fizzmere::player_state
