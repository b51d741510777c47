/*
 * Draws a name and an avatar independently of each other from the lists in the asset, each pick
 * going through one helper.
 */
#include "accounts/profile/DefaultProfileData.h"

#include "core/Checked.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Random.h"

namespace fizzmere::accounts {

namespace {

const std::string& AnyOf(const std::vector<std::string>& choices)
{
    // Relies on Range leaving out its upper bound: three choices give an index from 0 to 2. An
    // empty list has no valid index.
    return At(choices, Random::Range(0, static_cast<int>(choices.size())));
}

} // namespace

std::string DefaultProfileData::GetDefaultProfileName() const
{
    return AnyOf(defaultProfileNames);
}

Avatar DefaultProfileData::GetDefaultProfileAvatar() const
{
    return {.id = AnyOf(defaultProfileAvatarIds), .type = defaultProfileAvatarType};
}

void DefaultProfileData::Describe(TypeBuilder<DefaultProfileData>& type)
{
    type.Name("VelmoraModules.ProfileSynchronization.DefaultProfileData")
        .Field("defaultProfileAvatarType", &DefaultProfileData::defaultProfileAvatarType)
        .Field("defaultProfileAvatarIds", &DefaultProfileData::defaultProfileAvatarIds)
        .Field("defaultProfileNames", &DefaultProfileData::defaultProfileNames);
}

} // namespace fizzmere::accounts
