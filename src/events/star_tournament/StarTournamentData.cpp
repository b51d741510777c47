/*
 * Keeps the tournament's group, own entry, pending stars and result on the device, and declares
 * the JSON form of its records. The group and the own entry form one signed record, loaded once
 * into a cache that callers edit through a reference; such edits outlast the run only after a
 * save. The star count is cached too, while the result and the final-status flag are read from the
 * preferences each time. UpdateState takes in received data: it replaces the lists, settles the
 * own entry, then saves.
 */
#include "events/star_tournament/StarTournamentData.h"

#include "accounts/account/IAccount.h"
#include "cloud/records/StarTournamentRecords.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::events {

using runtime::VelmoraPlayerPrefs;

void RegisterStarTournamentDataTypes(TypeModule& module)
{
    // The quoted keys are the stored names, independent of the members' names. Changing one would
    // leave values saved under the old key unread.
    module.Add<OldStartTournamentInfo>("VelmoraModules.RiroraVavas.StarTournament.OldStartTournamentInfo")
        .Json("fid", &OldStartTournamentInfo::featureId)
        .Json("nev", &OldStartTournamentInfo::needToShowEndedViewOldTournament)
        .Json("cot", &OldStartTournamentInfo::rewardForOldTournament);
    module
        .Add<StarTournamentInstanceCustomData>(
            "VelmoraModules.RiroraVavas.StarTournament.StarTournamentInstanceCustomData")
        .Base<liveops::FeatureInstanceCustomData>()
        .Json("svp", &StarTournamentInstanceCustomData::startedViewPresented)
        .Json("jid", &StarTournamentInstanceCustomData::joinedInstanceId);
    module.Add<StarTournamentTypeCustomData>("VelmoraModules.RiroraVavas.StarTournament.StarTournamentTypeCustomData")
        .Base<liveops::FeatureTypeCustomData>()
        .Json("ost", &StarTournamentTypeCustomData::oldTournamentInfo);
    module.Add<StarTournamentEntry>("VelmoraModules.RiroraVavas.StarTournament.Entry")
        .Json("userId", &StarTournamentEntry::userId)
        .Json("deviceId", &StarTournamentEntry::deviceId)
        .Json("stars", &StarTournamentEntry::stars)
        .Json("maxLevel", &StarTournamentEntry::maxLevel);
    module.Add<StarTournamentLocalState>("VelmoraModules.RiroraVavas.StarTournament.LocalPersistableState")
        .Json("en", &StarTournamentLocalState::entry)
        .Json("ens", &StarTournamentLocalState::entries)
        .Json("tcu", &StarTournamentLocalState::users);
}

StarTournamentEntry StarTournamentEntry::From(const cloud::StarTournamentEntryDTO& dto)
{
    // An absent id becomes an empty one, which IsOwnedByDeviceOrUser treats as no id at all.
    return {dto.userId.value_or(""), dto.deviceId.value_or(""), dto.stars, dto.maxLevel};
}

bool StarTournamentEntry::IsOwnedByDeviceOrUser(const std::string& ownDeviceId, const std::string& ownUserId) const
{
    // One matching id is enough, so an entry made on the user's other device still counts as own.
    // The emptiness checks keep an account without a cloud user from claiming entries that lack a
    // user id.
    return (!userId.empty() && userId == ownUserId) || (!deviceId.empty() && deviceId == ownDeviceId);
}

// The pointer leads into the users vector and dangles once that vector is replaced, which a save
// does as well.
const accounts::CloudUser* StarTournamentLocalState::GetUser(const std::string& userId) const
{
    for (const accounts::CloudUser& user : users)
        if (user.cloudId == userId)
            return &user;
    return nullptr;
}

StarTournamentLocalState& StarTournamentLocalPersistedState::LocalState()
{
    if (!cached)
        cached = runtime::LoadStoredRecord<StarTournamentLocalState>(
                     *New<runtime::PlayerPrefsSignedString>("", std::string(NetworkStateKey)))
                     .value_or(StarTournamentLocalState());
    return *cached;
}

void StarTournamentLocalPersistedState::SetLocalState(std::optional<StarTournamentLocalState> state)
{
    cached = std::move(state);
    VelmoraPlayerPrefs::SetSignedString(NetworkStateKey, cached ? runtime::JsonSerializer::Encode(*cached) : "");
    // With none given, a default state stays in the cache, so LocalState goes on from memory
    // instead of loading again.
    if (!cached)
        cached.emplace();
}

void StarTournamentLocalPersistedState::SaveLocalState()
{
    // The argument is a full copy of the cache, which is then moved back into it. A reference from
    // LocalState stays good, but the vectors get new storage, so pointers to their elements do
    // not.
    SetLocalState(LocalState());
}

void StarTournamentLocalPersistedState::ResetLocalState()
{
    SetHasReceivedFinalStatus(false);
    SetLocalState(StarTournamentLocalState());
}

int StarTournamentLocalPersistedState::PersistedUnsubmittedStars()
{
    // A negative cache means not read yet; 0 is a real count and is not read again.
    if (cachedUnsubmittedStars < 0)
        cachedUnsubmittedStars = VelmoraPlayerPrefs::GetInt(UnsubmittedStarsKey, 0);
    return cachedUnsubmittedStars;
}

void StarTournamentLocalPersistedState::SetPersistedUnsubmittedStars(int stars)
{
    cachedUnsubmittedStars = stars;
    VelmoraPlayerPrefs::SetInt(UnsubmittedStarsKey, stars);
}

int StarTournamentLocalPersistedState::ReceivedResult() const
{
    return VelmoraPlayerPrefs::GetInt(ResultReceivedKey, NoResult);
}

void StarTournamentLocalPersistedState::SetReceivedResult(int result)
{
    VelmoraPlayerPrefs::SetInt(ResultReceivedKey, result);
}

bool StarTournamentLocalPersistedState::HasReceivedFinalStatus() const
{
    return VelmoraPlayerPrefs::GetBool(ReceivedFinalStatusKey, false);
}

void StarTournamentLocalPersistedState::SetHasReceivedFinalStatus(bool received)
{
    VelmoraPlayerPrefs::SetBool(ReceivedFinalStatusKey, received);
}

// The group and the own entry stay; ResetLocalState clears those.
void StarTournamentLocalPersistedState::ForgetInstance()
{
    SetReceivedResult(NoResult);
    SetHasReceivedFinalStatus(false);
    SetPersistedUnsubmittedStars(0);
}

std::string StarTournamentLocalPersistedState::OwnDeviceId() const
{
    const auto device = account->GetCloudDevice();
    return device ? device->cloudId : std::string();
}

std::string StarTournamentLocalPersistedState::OwnUserId() const
{
    const auto user = account->GetCloudUser();
    return user ? user->cloudId : std::string();
}

void StarTournamentLocalPersistedState::UpdateState(const std::optional<std::vector<StarTournamentEntry>>& entries,
                                                    const std::optional<std::vector<accounts::CloudUser>>& users,
                                                    const std::optional<StarTournamentEntry>& ownEntry)
{
    StarTournamentLocalState& state = LocalState();
    if (entries)
    {
        state.entries = *entries;
        if (!ownEntry)
        {
            const std::string deviceId = OwnDeviceId();
            const std::string userId = OwnUserId();
            // There is no break: if the second entry matches the device and the fifth the user,
            // the fifth becomes the own entry.
            for (const StarTournamentEntry& entry : state.entries)
                if (entry.IsOwnedByDeviceOrUser(deviceId, userId))
                    state.entry = entry;
        }
    }
    if (users)
        state.users = *users;
    if (ownEntry)
        state.entry = *ownEntry;
    SaveLocalState();
}

} // namespace fizzmere::events
