#include "user_support/ui/ClaimEngagementRewards.h"

#include "cloud/api/RequestFactory.h"
#include "platform/device/Device.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/user_support/core/GrantingListener.h"
#include "tests/user_support/ui/SupportViewsFixture.h"
#include "ui/shared/SpinnerViewController.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/UnreadMessages.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Failures and answers are prepared for this path and calls are counted on it, so it has to match
// the path that the claim request uses.
const std::string claimPath = "/game/v1/user-support-conversations/claim-attachments";
// Used both as the context of the messages and as the context the controller is asked to claim;
// the two must be equal for a message to be found.
constexpr const char* reward = "facebook_engagement_reward";

// Names the gifts the game can grant as items. AdsOff is not among them and reaches the listener
// separately.
struct Coins : ISupportedAttachments
{
    std::vector<std::string> GetSupportedAttachments() override { return {"Coin", "BoosterRocket"}; }
    const std::vector<AttachmentData>& GetAttachmentData() override { return data; }

    // A member because GetAttachmentData() returns a reference to it.
    std::vector<AttachmentData> data{AttachmentData{.GameEnum = "Coin"}, AttachmentData{.GameEnum = "BoosterRocket"}};
};

class ClaimEngagementRewards : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        OnlineGameTest::SetUp();
        BootOnline();
        // Made only after BootOnline(), since it needs the request factory of the booted game.
        factory = New<CloudRequestFactory>(conversations, Built<cloud::IRequestFactory>());
        // Replaces the mediator made with the fixture, so that it works with the view manager as
        // it is after booting.
        mediator = New<ConversationsViewMediator>(ui::UIViewManager::Instance(), templates);
    }

    /// A reward message on the backend and its copy in the unread list.
    void AddReward(const std::string& id, std::vector<std::pair<std::string, int>> gifts)
    {
        // The id must be the same in both copies, because the claim made for the unread one is
        // answered from the one on the backend.
        StandInUserSupport::Message message{.id = id, .body = "Thanks for connecting!", .context = reward};
        auto copy = New<Message>();
        copy->Id = id;
        copy->Body = message.body;
        copy->Context = reward;
        for (const auto& [name, amount] : gifts)
        {
            message.attachments.push_back({.name = name, .amount = amount});
            copy->Attachments.push_back(Attachment{.Name = name, .Amount = amount});
        }
        backend.UserSupport().Add(platform::Device::Id(), std::move(message));
        messages.push_back(copy);
        // The whole list is handed over each time, so after a second call both rewards are unread.
        unread->SetNewMessagesAvailable(messages);
    }

    /// The caller keeps it, as the popup does while it shows.
    Ref<ClaimEngagementRewardsViewController> Show()
    {
        const auto controller = New<ClaimEngagementRewardsViewController>(unread, mediator, listener, factory,
                                                                          Built<ui::ISpinnerViewController>(), reward);
        // Subscribed before ShowView(), since with nothing to claim the controller closes before
        // that call is over.
        controller->ViewClosed.Subscribe([this] { ++closes; });
        controller->ShowView();
        SettleViews();
        return controller;
    }

    Ref<GrantingListener> listener = New<GrantingListener>();
    Ref<Conversations> conversations = New<Conversations>(listener, New<DefaultSupportedAttachments>(New<Coins>()));
    Ref<UnreadMessages> unread = New<UnreadMessages>();
    Ref<CountingAssetModelFactory> templates = New<CountingAssetModelFactory>();
    Ref<ConversationsViewMediator> mediator = New<ConversationsViewMediator>(ui::UIViewManager::Instance(), templates);
    Ref<CloudRequestFactory> factory;
    // Shares its messages with the unread list, so a test can change a message after it was added.
    std::vector<Ref<Message>> messages;
    int closes = 0;
};

TEST_F(ClaimEngagementRewards, AFailedMessageDoesNotStopTheNextAndASecondPressSendsNothingMore)
{
    AddReward("reward-1", {{"Coin", 50}});
    AddReward("reward-2", {{"BoosterRocket", 2}});
    // Fails a single call. One of the two messages is refused and the other still goes through.
    backend.FailNext(claimPath, -500);
    const auto controller = Show();
    EXPECT_EQ(TextOf("ClaimEngagementRewardsView/Message"), "Thanks for connecting!");
    EXPECT_TRUE(controller->IsShowing());

    Tap("ClaimEngagementRewardsView/Claim");
    // Two calls are expected below, one for each message; a second press that counted would add
    // more.
    Tap("ClaimEngagementRewardsView/Claim");
    ASSERT_TRUE(StepUntil([&] { return closes > 0; }));
    SettleViews();
    EXPECT_THAT(listener->claimed, ElementsAre(ElementsAre(AttachmentItem{"BoosterRocket", 2})));
    EXPECT_EQ(backend.Calls(claimPath).size(), 2u);
    // One granted message is enough for the dialog to close without an alert, even though another
    // was refused.
    EXPECT_FALSE(IsOnScreen("AlertView"));
    EXPECT_FALSE(IsOnScreen("ClaimEngagementRewardsView"));
    EXPECT_FALSE(controller->IsShowing());
}

TEST_F(ClaimEngagementRewards, WhenEveryClaimFailsTheAlertTellsWhyAndClosesTheDialog)
{
    AddReward("reward-1", {{"Coin", 50}});
    AddReward("reward-2", {{"Coin", 20}});
    // One claim is refused with an empty text and the other with the text that FailNext gives. The
    // alert has to pass over the empty one.
    backend.AnswerNext(claimPath, R"({"returnCode": -500, "errorInfo": ""})");
    backend.FailNext(claimPath, -404);
    const auto controller = Show();
    Tap("ClaimEngagementRewardsView/Claim");
    ASSERT_TRUE(StepUntil([] { return IsOnScreen("AlertView"); }));
    SettleViews();
    // The first text that a refusal gives, untranslated.
    EXPECT_EQ(TextOf("AlertView/Message"), "Failed on demand");
    // The dialog stays beneath the alert and closes once Ok is tapped.
    EXPECT_TRUE(controller->IsShowing());
    Tap("AlertView/Ok");
    SettleViews();
    EXPECT_EQ(closes, 1);
    EXPECT_THAT(listener->claimed, IsEmpty());
    EXPECT_FALSE(IsOnScreen("ClaimEngagementRewardsView"));

    // With no text at all the alert says so in the player's words.
    backend.AnswerNext(claimPath, R"({"returnCode": -500, "errorInfo": ""})");
    // Leaves one message for the one prepared refusal. With both still unread, the second claim
    // would be answered normally and no alert would appear.
    messages.pop_back();
    unread->SetNewMessagesAvailable(messages);
    const auto again = Show();
    Tap("ClaimEngagementRewardsView/Claim");
    ASSERT_TRUE(StepUntil([] { return IsOnScreen("AlertView"); }));
    EXPECT_EQ(TextOf("AlertView/Message"), "Something went wrong");
}

TEST_F(ClaimEngagementRewards, AClaimedAdsOffMakesThePlayerPayingAndCountsAsAGift)
{
    AddReward("reward-1", {{"AdsOff", 1}});
    const auto controller = Show();
    Tap("ClaimEngagementRewardsView/Claim");
    ASSERT_TRUE(StepUntil([&] { return closes > 0; }));
    EXPECT_EQ(listener->adsOff, 1);
    // The listener gets one grant with no items in it, because AdsOff is counted on its own. That
    // empty grant is still a success, so no alert follows.
    EXPECT_THAT(listener->claimed, ElementsAre(IsEmpty()));
    EXPECT_FALSE(IsOnScreen("AlertView"));
}

TEST_F(ClaimEngagementRewards, WithNoMessageOfItsContextOrOnlyClaimedGiftsItClosesWithoutAView)
{
    AddReward("reward-1", {{"Coin", 50}});
    // Set on the shared message, so the unread list now holds a reward with nothing left to claim.
    messages.front()->Attachments.front().Claimed = true;
    const auto controller = Show();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(controller->IsShowing());
    // The dialog must decide before making a view, or the player would see it flash up and vanish.
    EXPECT_EQ(templates->viewsMade, 0);
    EXPECT_THAT(backend.Calls(claimPath), IsEmpty());
}

} // namespace
} // namespace fizzmere::user_support
