/*
 * Runs the real badge component on a small scene built from JSON and reads back what a player
 * would see: a number or nothing. The test feeds it from two sources, the list of newly available
 * messages and the loaded conversations, and checks after each change how they combine. Its steps
 * build on each other, since one badge lives through them all.
 */
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "tests/user_support/core/GrantingListener.h"
#include "ui/text/UILabel.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/ui/MessagesBadgeBehaviour.h"

namespace fizzmere::user_support {
namespace {

Ref<Message> MessageWith(std::optional<std::string> context, bool read = false)
{
    auto message = New<Message>();
    message->Sender = "support";
    message->Context = std::move(context);
    message->SetIsRead(read);
    return message;
}

struct MessagesBadge : ViewTest
{
    MessagesBadge()
    {
        const Weak<SceneObject> button = InstantiateJson(R"({"UIElement": {"size": [88, 88]},
            "UserSupport.MessagesBadgeBehaviour": {"badge": "#Badge", "label": "#Badge/Label"},
            "#Badge": {"base": "UI/Badge"}})");
        badge = button->GetComponent<MessagesBadgeBehaviour>();
        sprite = button->Find("Badge");
        Step(2);
    }

    std::string Shown() const
    {
        // Activity is checked first, so a number left in the label of a switched-off badge doesn't
        // count as shown.
        return sprite->IsActiveSelf() ? sprite->GetComponentInChildren<ui::UILabel>()->Text() : "hidden";
    }

    Weak<MessagesBadgeBehaviour> badge;
    Weak<SceneObject> sprite;
    Ref<Conversations> conversations = New<Conversations>(New<GrantingListener>(), New<DefaultSupportedAttachments>());
    Ref<UnreadMessages> unread = New<UnreadMessages>();
};

TEST_F(MessagesBadge, CountsNewMessagesUnlessTheyAreAllEngagementRewards)
{
    // Without the support services it finds nothing to show.
    EXPECT_EQ(Shown(), "hidden");

    unread->SetNewMessagesAvailable({MessageWith("facebook_engagement_reward")});
    badge->Initialize(conversations, unread);
    EXPECT_EQ(Shown(), "hidden");

    // One message that is no reward makes the whole list count, rewards included: 1 + 2 gives 3,
    // not 1.
    unread->SetNewMessagesAvailable({MessageWith("facebook_engagement_reward"), MessageWith(std::nullopt),
                                     MessageWith("facebook_engagement_reward")});
    EXPECT_EQ(Shown(), "3");

    // Falling back from 3 to two rewards must hide a badge that already shows.
    unread->SetNewMessagesAvailable(
        {MessageWith("facebook_engagement_reward"), MessageWith("facebook_engagement_reward")});
    EXPECT_EQ(Shown(), "hidden");

    // A context other than the reward's counts like none at all.
    unread->SetNewMessagesAvailable({MessageWith("support_message")});
    EXPECT_EQ(Shown(), "1");
    // A loaded conversation with nothing unread hides it, whatever the last check said.
    conversations->Set({New<Conversation>(std::vector<Ref<Message>>{MessageWith(std::nullopt, true)})});
    EXPECT_EQ(Shown(), "hidden");

    unread->SetNewMessagesAvailable({});
    EXPECT_EQ(Shown(), "hidden");
}

} // namespace
} // namespace fizzmere::user_support
