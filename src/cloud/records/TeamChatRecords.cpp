#include "cloud/records/TeamChatRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterTeamChatRecords(TypeModule& module)
{
    AddRecord<GetTeamChatParameters>(module, "GetTeamChatParameters")
        .Json("lastReceivedMessageId", &GetTeamChatParameters::lastReceivedMessageId)
        .Json("lastReceivedMessageTimestamp", &GetTeamChatParameters::lastReceivedMessageTimestamp)
        .Json("limit", &GetTeamChatParameters::limit);
    AddRecord<ChatMessageDTO>(module, "ChatMessageDTO")
        .Json("_id", &ChatMessageDTO::id)
        .Json("text", &ChatMessageDTO::text)
        .Json("meta", &ChatMessageDTO::meta)
        .Json("sender", &ChatMessageDTO::sender)
        .Json("team", &ChatMessageDTO::team)
        .Json("type", &ChatMessageDTO::type)
        .Json("createdAt", &ChatMessageDTO::createdAt);
    AddRecord<GetTeamChatResult>(module, "GetTeamChatResult")
        .Json("messages", &GetTeamChatResult::messages)
        .Json("lifeRequests", &GetTeamChatResult::lifeRequests)
        .Json("helpRequests", &GetTeamChatResult::helpRequests)
        .Json("tierHelpRequests", &GetTeamChatResult::tierHelpRequests)
        .Json("levelHelpRequests", &GetTeamChatResult::levelHelpRequests)
        .Json("fullRefresh", &GetTeamChatResult::fullRefresh)
        .Json("onlineMembersCount", &GetTeamChatResult::onlineMembersCount);
    AddRecord<SendTeamChatMessageParameters>(module, "SendTeamChatMessageParameters")
        .Json("text", &SendTeamChatMessageParameters::text);
}

} // namespace fizzmere::cloud
