/*
 * Converts the backend's dash entries into the form kept on the device, answers questions about
 * ownership, users and reward status, and binds the saved state to its JSON keys. Entries refer to
 * their users by id, so a name or other detail is found through the user list saved beside them.
 */
#include "events/level_dash/LevelDashData.h"

#include "cloud/records/LevelDashRecords.h"
#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::events {

// True for the three statuses listed; Default, Unknown and TournamentActive count as no result
// yet.
bool LevelDashInstanceCustomData::IsReceivedValidResultResponse() const
{
    return receivedRewardStatus == LevelDashRewardStatus::NoValidEntry ||
           receivedRewardStatus == LevelDashRewardStatus::Presented ||
           receivedRewardStatus == LevelDashRewardStatus::PreviouslyPresented;
}

std::optional<LevelDashEntry> LevelDashEntry::From(const std::optional<cloud::LevelDashEntryDTO>& dto)
{
    if (!dto)
        return std::nullopt;
    // Absent ids become empty strings, which IsOwnedByDeviceOrUser treats as no id. The tournament
    // id keeps its low 32 bits, read as signed: 4294967295 would become -1.
    return LevelDashEntry{.userId = dto->userId.value_or(""),
                          .deviceId = dto->deviceId.value_or(""),
                          .maxLevel = dto->maxLevel,
                          .tournamentId = static_cast<std::int32_t>(static_cast<std::uint32_t>(dto->tournamentId))};
}

// Either id is enough for a match. The checks for empty ids matter: without them, an entry lacking
// a user id would match a player who has none either.
bool LevelDashEntry::IsOwnedByDeviceOrUser(const std::string& localDeviceId, const std::string& localUserId) const
{
    return (!userId.empty() && userId == localUserId) || (!deviceId.empty() && deviceId == localDeviceId);
}

const accounts::CloudUser* LevelDashLocalPersistableState::GetUser(const std::string& userId) const
{
    const auto found = std::ranges::find(users, userId, &accounts::CloudUser::cloudId);
    // The pointer leads into the users vector and is valid only until that vector changes. Null
    // means no user has this id.
    return found != users.end() ? &*found : nullptr;
}

void RegisterLevelDashDataTypes(TypeModule& module)
{
    module.Add<LevelDashRewardStatus>("VelmoraModules.RiroraVavas.LevelDash.RewardStatus")
        .Values({{"Default", LevelDashRewardStatus::Default},
                 {"Unknown", LevelDashRewardStatus::Unknown},
                 {"NoValidEntry", LevelDashRewardStatus::NoValidEntry},
                 {"TournamentActive", LevelDashRewardStatus::TournamentActive},
                 {"Presented", LevelDashRewardStatus::Presented},
                 {"PreviouslyPresented", LevelDashRewardStatus::PreviouslyPresented}});
    // The retired "irjr" is skipped like any unknown key.
    module.Add<LevelDashInstanceCustomData>("VelmoraModules.RiroraVavas.LevelDash.LevelDashInstanceCustomData")
        .Base<liveops::FeatureInstanceCustomData>()
        .Json("jid", &LevelDashInstanceCustomData::joinedInstanceId)
        .Json("sl", &LevelDashInstanceCustomData::startLevel)
        .Json("rr", &LevelDashInstanceCustomData::receivedRewardStatus)
        .Json("hrfs", &LevelDashInstanceCustomData::hasReceivedFinalStatus);
    module.Add<LevelDashTypeCustomData>("VelmoraModules.RiroraVavas.LevelDash.LevelDashTypeCustomData")
        .Base<liveops::FeatureTypeCustomData>()
        .Json("mrpld", &LevelDashTypeCustomData::myRankForPreviousLevelDash);
    module.Add<LevelDashEntry>("VelmoraModules.RiroraVavas.LevelDash.Entry")
        .Json("userId", &LevelDashEntry::userId)
        .Json("deviceId", &LevelDashEntry::deviceId)
        .Json("maxLevel", &LevelDashEntry::maxLevel)
        .Json("tournamentId", &LevelDashEntry::tournamentId);
    // Entries and users are saved together, so GetUser can still resolve an entry's user after a
    // reload.
    module.Add<LevelDashLocalPersistableState>("VelmoraModules.RiroraVavas.LevelDash.LocalPersistableState")
        .Json("en", &LevelDashLocalPersistableState::entry)
        .Json("ens", &LevelDashLocalPersistableState::entries)
        .Json("tcu", &LevelDashLocalPersistableState::users);
}

} // namespace fizzmere::events
