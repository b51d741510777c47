#pragma once

#include "cloud/records/Record.h"

// The player's profile and its inbox.

namespace fizzmere::cloud {

struct AvatarDTO
{
    std::optional<std::string> type;
    std::optional<std::string> value;
    Ref<JsonMap> features;
};

struct CreateOrUpdateProfileParameters
{
    std::optional<std::string> userName;
    std::optional<AvatarDTO> avatar;
    Ref<JsonMap> publicData;
};

struct ProfileDTO
{
    std::optional<std::string> id;
    std::optional<std::string> userName;
    std::optional<std::string> country;
    Ref<JsonMap> publicData;
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
    std::optional<AvatarDTO> avatar;
};

struct ProfileResult
{
    std::optional<ProfileDTO> profile;
};

struct InboxGetResultSender
{
    std::optional<AvatarDTO> avatar;
    std::optional<std::string> userName;
};

struct InboxGetResultProfileInbox
{
    std::optional<std::string> id;
    std::optional<std::string> type;
    std::optional<InboxGetResultSender> sender;
};

struct InboxGetResult
{
    std::optional<std::vector<InboxGetResultProfileInbox>> profileInbox;
};

struct InboxUseItemParameters
{
    std::optional<std::string> inboxItemId;
};

void RegisterProfileRecords(TypeModule& module);

} // namespace fizzmere::cloud
