#pragma once

#include "core/json/JsonTree.h"

#include <mutex>
#include <string>
#include <vector>

namespace fizzmere {

/// What players write to support from the rating prompt: the stand-in backend keeps it and answers with the new
/// message's ids.
class StandInSupportFeedback
{
public:
    struct Message
    {
        std::string deviceUid;
        std::string body;
        std::string senderName;
        std::string context;
    };

    /// "/game/v1/user-support-conversations/submit": -400 without a message, else its "_id" and "conversationId".
    Ref<JsonMap> Submit(const JsonMap& request);

    std::vector<Message> Messages() const;

private:
    mutable std::mutex mutex;
    std::vector<Message> messages;
};

} // namespace fizzmere
