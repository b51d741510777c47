/*
 * Checks the three queries that look up unread messages by their context. All of them share one
 * list object, which the test refills after they are built, so the answers have to come from the
 * list as it is at the time of the call.
 */
#include "user_support/core/SupportQueries.h"

#include "user_support/core/UnreadMessages.h"

#include <gmock/gmock.h>

namespace fizzmere::user_support {
namespace {

class ListedUnread : public IUnreadMessages
{
public:
    int GetNumberOfUnreadMessagesAvailableOnServer() override { return static_cast<int>(messages.size()); }
    const std::vector<Ref<Message>>& GetNewMessagesAvailableOnServer() override { return messages; }
    void SetNewMessagesAvailable(std::vector<Ref<Message>> value) override { messages = std::move(value); }

    std::vector<Ref<Message>> messages;
};

Ref<Message> WithContext(std::optional<std::string> context)
{
    auto message = New<Message>();
    message->Context = std::move(context);
    return message;
}

TEST(SupportQueries, CompareContextsExactlyAndAnAbsentOneDiffersFromAnyText)
{
    const auto unread = New<ListedUnread>();
    const ContextMessagesQuery messages(unread);
    const HasContextMessageQuery has(unread);
    const HasMessageWithDifferentContextQuery different(unread);
    const std::string reward = MessageContext::FACEBOOK;

    // With no unread messages both queries say no: "different" needs a message that differs, not
    // just the lack of a match.
    EXPECT_FALSE(has.HasMessageWithContext(reward));
    EXPECT_FALSE(different.HasMessageWithDifferentContext(reward));

    const auto first = WithContext(reward);
    unread->SetNewMessagesAvailable({first, WithContext(std::nullopt)});
    EXPECT_TRUE(has.HasMessageWithContext(reward));
    EXPECT_TRUE(different.HasMessageWithDifferentContext(reward));
    EXPECT_THAT(messages.GetMessagesWithContext(reward), testing::ElementsAre(first));
    // Asking for no context finds the one message that has none; it does not mean "any context".
    EXPECT_THAT(messages.GetMessagesWithContext(std::nullopt), testing::SizeIs(1));
    EXPECT_FALSE(has.HasMessageWithContext("Facebook_engagement_reward"));

    unread->SetNewMessagesAvailable({WithContext(reward)});
    EXPECT_FALSE(different.HasMessageWithDifferentContext(reward));
    // The single message left has a text, and that counts as different from no context.
    EXPECT_TRUE(different.HasMessageWithDifferentContext(std::nullopt));
}

} // namespace
} // namespace fizzmere::user_support
