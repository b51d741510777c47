/*
 * Turns the backend's user records into CloudUser, with absent texts as empty strings, and maps
 * its fields to the JSON keys under which a user is stored.
 */
#include "accounts/user/CloudUser.h"

#include "cloud/records/UserRecords.h"
#include "core/text/Unicode.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::accounts {

// Leaves authSecret empty and pushEnabled false.
CloudUser CloudUser::From(const cloud::BasicCloudUserDTO& user)
{
    return {
        .cloudId = user.id.value_or(""),
        .externalId = user.externalId.value_or(""),
        .accountType = user.accountType.value_or(""),
        .displayName = user.displayName.value_or(""),
    };
}

CloudUser CloudUser::From(const cloud::CloudUserDTO& user)
{
    // The cast selects the overload for the basic fields; without it this function would call
    // itself without end.
    CloudUser full = From(static_cast<const cloud::BasicCloudUserDTO&>(user));
    full.authSecret = user.authSecret.value_or("");
    full.pushEnabled = user.pushEnabled;
    return full;
}

std::string CloudUser::GetFirstName(int maxLength) const
{
    // Without a blank, find gives npos and the whole name is kept. "Anna Maria" with a length of 3
    // gives "Ann"; a name that starts with a blank gives an empty text.
    return CutToUtf16Length(displayName.substr(0, displayName.find(' ')), static_cast<std::size_t>(maxLength));
}

void CloudUser::RegisterTypes(TypeModule& module)
{
    module.Add<CloudUser>("VelmoraModules.UserSynchronization.CloudUser")
        .Json("_id", &CloudUser::cloudId)
        .Json("externalId", &CloudUser::externalId)
        .Json("accountType", &CloudUser::accountType)
        .Json("displayName", &CloudUser::displayName)
        .Json("authSecret", &CloudUser::authSecret)
        .Json("pushEnabled", &CloudUser::pushEnabled);
}

} // namespace fizzmere::accounts
