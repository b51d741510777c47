/*
 * Follows the unread support messages from their two triggers, a push and a cloud synchronization,
 * to the list that the game reads. The first test feeds payloads to the push handler alone. The
 * others boot the game against a test backend, set off a trigger, and compare the calls to the
 * check-unread path with the list and the change events that result. Either trigger only starts a
 * check; the messages themselves come from the backend's answer.
 */
#include "accounts/sync/CloudSynchronizer.h"
#include "cloud/api/RequestFactory.h"
#include "device/push/IPushNotification.h"
#include "tests/support/OnlineGameTest.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/PushNotifications.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/core/UserSupportSynchronizer.h"

namespace fizzmere::user_support {
namespace {

using device::push::PushAdditionalData;
using device::push::PushNotificationData;
using testing::ElementsAre;

const std::string checkUnreadPath = "/game/v1/user-support-conversations/check-unread";

/// The push service, whose pushes the test sends.
struct Pushes : device::push::IPushNotification
{
    // Raises the event with just the additional data filled in, which is the part of a push that
    // these tests vary.
    void Send(PushAdditionalData data) { PushNotificationReceived.Raise({.payload = {.additionalData = data}}); }

    bool ShouldAskForPermission() const override { return false; }
    bool IsRegisteredForNotifications() const override { return true; }
    std::string GetPlayerId() const override { return {}; }
    void RegisterForPush() override {}
    void RegisterTagsProvider(Ref<device::push::IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}
    std::string GetToken() const override { return {}; }
};

// The event text needs to contain "newSupportMessage" with exactly this case, so
// "support.newSupportMessage.v2" passes and "NewSupportMessage" does not. The count has to be
// present and a whole number: "-1" passes, while "three" and "3.5" are refused.
TEST(SupportPushPayload, OnlyANewSupportMessageWithReadableFieldsIsRelevant)
{
    struct Case
    {
        std::optional<PushAdditionalData> data;
        bool relevant;
    };
    const std::vector<Case> cases{
        {PushAdditionalData{{"event", "newSupportMessage"}, {"unreadMessages", "3"}}, true},
        {PushAdditionalData{{"event", "support.newSupportMessage.v2"}, {"unreadMessages", "-1"}}, true},
        {PushAdditionalData{{"event", "newSupportMessage"}, {"unreadMessages", "three"}}, false},
        {PushAdditionalData{{"event", "newSupportMessage"}, {"unreadMessages", "3.5"}}, false},
        {PushAdditionalData{{"event", "newSupportMessage"}}, false},
        {PushAdditionalData{{"event", "newSupportMessage"}, {"unreadMessages", std::nullopt}}, false},
        {PushAdditionalData{{"unreadMessages", "3"}}, false},
        {PushAdditionalData{{"event", "NewSupportMessage"}, {"unreadMessages", "3"}}, false},
        {PushAdditionalData{{"event", ""}, {"unreadMessages", "3"}}, false},
        {std::nullopt, false},
    };
    const auto pushes = New<Pushes>();
    const auto handler = New<PushNoficationsHandler>(pushes);
    std::vector<int> received;
    handler->NotificationReceived.Subscribe(
        [&](const PushNotificationPayload& payload) { received.push_back(payload.UnreadMessages); });
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        received.clear();
        // Raised directly instead of through Send, whose parameter cannot express a push without
        // any additional data, as the last case needs.
        pushes->PushNotificationReceived.Raise({.payload = {.additionalData = cases[i].data}});
        EXPECT_EQ(received.size(), cases[i].relevant ? 1u : 0u) << "case " << i;
    }

    // Parse throws for the same payload that the handler above passed over in silence. The inner
    // catch checks the text and then rethrows, because EXPECT_THROW can check the type alone.
    EXPECT_THROW(
        {
            try
            {
                (void)PushNoficationsHandler::Parse(
                    {.payload = {.additionalData = PushAdditionalData{{"event", "newSupportMessage"}}}});
            }
            catch (const PushNotificationPayloadParseException& error)
            {
                EXPECT_STREQ(error.what(), "Could not parse payload, fields could not be cast correctly.");
                throw;
            }
        },
        PushNotificationPayloadParseException);
}

class SupportSynchronization : public OnlineGameTest
{
protected:
    // The boot has to come first, since the request factory and the cloud synchronizer are taken
    // from the booted game. The handler listens to this fixture's own push service, so Send
    // reaches the synchronizer built here.
    void SetUp() override
    {
        OnlineGameTest::SetUp();
        BootOnline();
        const auto conversations = New<Conversations>(nullptr, New<DefaultSupportedAttachments>());
        handler = New<PushNoficationsHandler>(pushes);
        synchronizer =
            New<UserSupportSynchronizer>(New<CloudRequestFactory>(conversations, Built<cloud::IRequestFactory>()),
                                         unread, Built<accounts::ICloudSynchronizer>(), handler);
        // Notes the list's size at each change event, so a test can tell an event that never came
        // from one that repeated the old number.
        unread->NewMessagesAvailable.Subscribe(
            [this](const std::vector<Ref<Message>>& messages) { counts.push_back(messages.size()); });
    }

    std::size_t CheckUnreadCalls() const { return backend.Calls(checkUnreadPath).size(); }

    Ref<Pushes> pushes = New<Pushes>();
    Ref<UnreadMessages> unread = New<UnreadMessages>();
    Ref<PushNoficationsHandler> handler;
    Ref<UserSupportSynchronizer> synchronizer;
    std::vector<std::size_t> counts;
};

// The push claims 3 unread messages while the backend holds 1. The list ends up with 1, which
// shows that the number in the push is not used as the count.
TEST_F(SupportSynchronization, APushRefreshesTheCountFromTheBackendNotFromThePush)
{
    backend.UserSupport().Seed({.body = "Hello"});
    pushes->Send({{"event", "newSupportMessage"}, {"unreadMessages", "3"}});
    ASSERT_TRUE(StepUntil([&] { return !counts.empty(); }));
    // More steps after the first result give a second check, if there were one, time to show up in
    // the call count.
    Step(30);
    EXPECT_EQ(CheckUnreadCalls(), 1u);
    EXPECT_THAT(counts, ElementsAre(1u));
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 1);
    EXPECT_EQ(unread->GetNewMessagesAvailableOnServer()[0]->Body, "Hello");

    // A count that cannot be read and an event of another kind both leave the number of calls at
    // 1.
    pushes->Send({{"event", "newSupportMessage"}, {"unreadMessages", "many"}});
    pushes->Send({{"event", "levelDashEnded"}, {"unreadMessages", "1"}});
    Step(60);
    EXPECT_EQ(CheckUnreadCalls(), 1u);
}

TEST_F(SupportSynchronization, OnlyANewSessionsSynchronizationChecksAndAFailureKeepsTheList)
{
    // The game's own synchronizer, which the boot registered, keeps the game's unread list.
    unread = Cast<UnreadMessages>(Built<IUnreadMessages>());
    unread->NewMessagesAvailable.Subscribe(
        [this](const std::vector<Ref<Message>>& messages) { counts.push_back(messages.size()); });
    Synchronize(false);
    EXPECT_EQ(CheckUnreadCalls(), 0u) << "a synchronization after a level is no new session";

    backend.UserSupport().Seed({.body = "One"});
    Synchronize(true);
    EXPECT_EQ(CheckUnreadCalls(), 1u);
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 1);

    // The failed check still counts as a call, hence 2 below. The message from the earlier check
    // stays in the list, and counts keeps its single entry because a failure raises no change
    // event.
    backend.FailNext(checkUnreadPath, -500);
    Synchronize(true);
    EXPECT_EQ(CheckUnreadCalls(), 2u);
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 1);
    EXPECT_THAT(counts, ElementsAre(1u));
}

} // namespace
} // namespace fizzmere::user_support
