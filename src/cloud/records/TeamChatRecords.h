#pragma once

#include "cloud/records/LevelHelpRecords.h"
#include "cloud/records/ProfileRecords.h"
#include "cloud/records/Record.h"
#include "cloud/records/TeamHelpRecords.h"

// A team's chat, which also carries its open requests.

namespace fizzmere::cloud {

struct GetTeamChatParameters
{
    std::optional<std::string> lastReceivedMessageId;
    std::optional<std::string> lastReceivedMessageTimestamp;
    std::optional<int> limit;
};

struct ChatMessageDTO
{
    std::optional<std::string> id;
    std::optional<std::string> text;
    Ref<JsonMap> meta;
    std::optional<ProfileDTO> sender;
    std::optional<std::string> team;
    std::optional<std::string> type;
    std::optional<std::string> createdAt;
};

struct GetTeamChatResult
{
    std::optional<std::vector<ChatMessageDTO>> messages;
    std::optional<std::vector<LivesRequestDTO>> lifeRequests;
    std::optional<std::vector<BoostersRequestDTO>> helpRequests;
    std::optional<std::vector<TierBoostersRequestDTO>> tierHelpRequests;
    std::optional<std::vector<LevelHelpRequestDTO>> levelHelpRequests;
    bool fullRefresh = false;
    int onlineMembersCount = 0;
};

struct SendTeamChatMessageParameters
{
    std::optional<std::string> text;
};

void RegisterTeamChatRecords(TypeModule& module);

} // namespace fizzmere::cloud
