/*
 * Turns the backend's optional-laden records into plain profile values, and names the JSON keys
 * under which those values are stored. The conversions replace a missing text with an empty one
 * and a missing map with an empty map, so code that works on a converted profile tests the id
 * rather than each field.
 */
#include "accounts/profile/Profile.h"

#include "cloud/records/ProfileRecords.h"
#include "core/types/TypeRegistry.h"

#include <fmt/format.h>

namespace fizzmere::accounts {

Avatar Avatar::From(const cloud::AvatarDTO& avatar)
{
    return {avatar.value.value_or(""), avatar.type.value_or(""), avatar.features ? avatar.features : New<JsonMap>()};
}

AvatarFeatures Avatar::DefaultFeatures() const
{
    // Features that don't decode give a default record, whose frame is empty.
    return GetAvatarFeatures<AvatarFeatures>().value_or(AvatarFeatures());
}

Profile Profile::From(const cloud::ProfileDTO& profile)
{
    return {
        .id = profile.id.value_or(""),
        .name = profile.userName.value_or(""),
        .avatar = profile.avatar ? Avatar::From(*profile.avatar) : Avatar(),
        .country = profile.country.value_or(""),
        .userId = profile.userId.value_or(""),
        .deviceId = profile.deviceId.value_or(""),
        .publicData = profile.publicData ? profile.publicData : New<JsonMap>(),
    };
}

std::string Profile::ToString() const
{
    // Stricter than IsValid, which looks at the id alone: a profile with an id but no name also
    // prints as invalid. Name Ann with id 7 gives 'Ann (ID: 7)', quotes included.
    return id.empty() || name.empty() ? "Invalid profile" : fmt::format("'{} (ID: {})'", name, id);
}

void Profile::RegisterTypes(TypeModule& module)
{
    module.Add<AvatarFeatures>("VelmoraModules.ProfileSynchronization.AvatarFeatures")
        .Json("frame", &AvatarFeatures::frame);
    module.Add<Avatar>("VelmoraModules.ProfileSynchronization.Avatar")
        .Json("_id", &Avatar::id)
        .Json("type", &Avatar::type)
        .Json("features", &Avatar::features);
    module.Add<Profile>("VelmoraModules.ProfileSynchronization.ProfileData")
        .Json("_id", &Profile::id)
        .Json("name", &Profile::name)
        .Json("avatar", &Profile::avatar)
        .Json("country", &Profile::country)
        .Json("userId", &Profile::userId)
        .Json("deviceId", &Profile::deviceId)
        .Json("publicData", &Profile::publicData);
}

} // namespace fizzmere::accounts
