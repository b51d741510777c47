/*
 * Answers a player's message to support and appends it to a list under a lock, of which Messages
 * hands out a copy.
 */
#include "tests/support/StandInSupportFeedback.h"

namespace fizzmere {

Ref<JsonMap> StandInSupportFeedback::Submit(const JsonMap& request)
{
    const Ref<JsonMap> message = request.GetMap("message");
    if (!message)
        return JsonMap::Of({{"returnCode", -400}, {"errorInfo", "No message"}});
    const Ref<JsonMap> context = request.GetMap("context");
    const std::string device = context ? context->GetString("deviceUid") : "";

    const std::lock_guard lock(mutex);
    messages.push_back(
        {device, message->GetString("body"), message->GetString("senderName"), message->GetString("context")});
    // The id is the count after the push, still under the lock, so the first message is
    // "message-1" and no two share one.
    return JsonMap::Of(
        {{"_id", "message-" + std::to_string(messages.size())}, {"conversationId", "support-" + device}});
}

std::vector<StandInSupportFeedback::Message> StandInSupportFeedback::Messages() const
{
    const std::lock_guard lock(mutex);
    return messages;
}

} // namespace fizzmere
