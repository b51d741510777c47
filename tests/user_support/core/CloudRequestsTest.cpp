#include "user_support/core/CloudRequests.h"

#include "cloud/api/RequestFactory.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "platform/device/Device.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/user_support/core/GrantingListener.h"
#include "user_support/core/CloudRequestsSequence.h"
#include "user_support/core/ConversationRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/MessageMetaData.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/core/User.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Support = StandInUserSupport;

// Ends in a slash, so a bare request name can be appended both for looking up calls and for
// queueing faults.
const std::string root = "/game/v1/user-support-conversations/";

struct GameAttachments : ISupportedAttachments
{
    // Coin is the one kind the game itself names. Gem appears in the tests as a kind nobody
    // supports.
    std::vector<std::string> GetSupportedAttachments() override { return {"Coin"}; }
    const std::vector<AttachmentData>& GetAttachmentData() override { return data; }

    std::vector<AttachmentData> data{AttachmentData{.GameEnum = "Coin"}};
};

/// What the game would tell the agent, reduced to one key.
struct FixedMetaData : IMessageMetaData
{
    Ref<JsonMap> CreateMetaData() override
    {
        // Counts creations, which shows whether metadata is built anew or reused between messages.
        ++made;
        return JsonMap::Of({{"appVersion", "1.2.3"}});
    }
    int made = 0;
};

class SupportRequests : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        OnlineGameTest::SetUp();
        BootOnline();
        // The online services have to be booted first, since the cloud request factory is taken
        // from them; ConversationRequests in turn needs the finished factory.
        factory = New<CloudRequestFactory>(conversations, Built<cloud::IRequestFactory>());
        requests = New<ConversationRequests>(factory, conversations, New<User>(New<UserStorageFactory>(), TheAccount()),
                                             unread, metaData);
        requests->RequestsFailed.Subscribe([this](const Ref<ICloudRequestsSequence>& sequence) {
            // Adds one entry per failed sequence, holding how many of its requests were invalid.
            // Two sequences with one bad request each give {1, 1}, not {2}.
            failures.push_back(sequence->InvalidRequests().size());
        });
        conversations->Loaded.Subscribe([this] { ++loads; });
    }

    static std::string Device() { return platform::Device::Id(); }
    // Takes the name without the common path, for example "get-all".
    std::vector<StandInBackend::Call> Calls(const std::string& name) const { return backend.Calls(root + name); }

    // Must stay declared above conversations, whose initialiser takes it: members are initialised
    // in the order of declaration.
    Ref<GrantingListener> listener = New<GrantingListener>();
    Ref<Conversations> conversations =
        New<Conversations>(listener, New<DefaultSupportedAttachments>(New<GameAttachments>()));
    Ref<UnreadMessages> unread = New<UnreadMessages>();
    Ref<FixedMetaData> metaData = New<FixedMetaData>();
    Ref<CloudRequestFactory> factory;
    Ref<ConversationRequests> requests;
    std::vector<std::size_t> failures;
    int loads = 0;
};

TEST_F(SupportRequests, LoadingKeepsTheVisibleGiftsAndClaimsAdsOffOnce)
{
    // One gift of each sort: AdsOff is claimed by the load itself, Coin stays for the player to
    // claim, and Gem is dropped as unsupported.
    backend.UserSupport().Seed(
        {.body = "Hello", .attachments = {{"AdsOff", 1, false}, {"Coin", 100, false}, {"Gem", 3, false}}});
    RunToEnd(requests->LoadMessages());
    // The claim is not part of what RunToEnd waits for, so its call has to be awaited separately.
    // The 30 further frames give a repeated claim time to show up.
    ASSERT_TRUE(StepUntil([&] { return !Calls("claim-attachments").empty(); }));
    Step(30);

    ASSERT_EQ(conversations->GetConversation()->GetMessages().size(), 1u);
    const Ref<Message> message = conversations->GetConversation()->GetMessages().front();
    EXPECT_EQ(message->Body, "Hello");
    EXPECT_FALSE(message->IsRead());
    ASSERT_EQ(message->Attachments.size(), 1u);
    EXPECT_EQ(message->Attachments[0].Name, "Coin");
    EXPECT_EQ(listener->adsOff, 1);

    const std::vector<StandInBackend::Call> claims = Calls("claim-attachments");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].body->GetString("messageId"), message->Id);
    // The claim names AdsOff alone. Sending Coin as well would use up a gift that the player has
    // not accepted yet.
    EXPECT_EQ(WriteJson(claims[0].body->Get("attachmentNames")), R"(["AdsOff"])");
    EXPECT_TRUE(backend.UserSupport().Conversation(Device())[0].attachments[0].claimed);
    EXPECT_THAT(failures, IsEmpty());

    // Once the backend knows, the next load claims nothing.
    RunToEnd(requests->LoadMessages());
    Step(30);
    EXPECT_EQ(Calls("claim-attachments").size(), 1u);
    EXPECT_EQ(listener->adsOff, 1);
}

TEST_F(SupportRequests, AFailedLoadKeepsTheConversationAndIsReportedOncePerSequence)
{
    backend.UserSupport().Seed({.body = "First"});
    RunToEnd(requests->LoadMessages());
    ASSERT_EQ(loads, 1);

    // The fault is tied to one path and to the next call there, so other requests of the same
    // sequence still get through.
    backend.FailNext(root + "get-all", -500);
    RunToEnd(requests->LoadMessages());
    EXPECT_EQ(loads, 1);
    // The message from the first load is still there: a failed load must not replace the
    // conversation with an empty one.
    EXPECT_EQ(conversations->GetConversation()->GetMessages().size(), 1u);
    EXPECT_THAT(failures, ElementsAre(1u));

    // A lost connection takes the same route as an error code: one more entry in failures.
    backend.FailNext(root + "get-all", StandInBackend::Fault::ConnectionError);
    RunToEnd(requests->SubmitMessage("Where are my coins?"));
    EXPECT_THAT(failures, ElementsAre(1u, 1u)) << "submit went through, get-all did not";
    EXPECT_EQ(backend.UserSupport().Submitted().size(), 1u);
}

TEST_F(SupportRequests, AnEmptyConversationLoadsAsOneConversationWithoutMessages)
{
    RunToEnd(requests->LoadMessages());
    // Loaded but empty is one entry without messages, which differs from the state before a load,
    // where there are no entries.
    ASSERT_EQ(conversations->GetEntries().size(), 1u);
    EXPECT_THAT(conversations->GetEntries()[0]->GetMessages(), IsEmpty());
    EXPECT_EQ(loads, 1);
}

TEST_F(SupportRequests, ClaimAllHandsOverOnlyClaimedVisibleGiftsThenReloads)
{
    // Of the four entries one is handed over. Coin 7 is not claimed, AdsOff is not a gift to show,
    // and Gem is unsupported, which leaves Coin 100.
    backend.AnswerNext(root + "claim-all-attachments", R"({"returnCode": 0, "claimedAttachments": [
        {"name": "Coin", "amount": 100, "claimed": true}, {"name": "Coin", "amount": 7, "claimed": false},
        {"name": "AdsOff", "amount": 1, "claimed": true}, {"name": "Gem", "amount": 2, "claimed": true}]})");
    RunToEnd(requests->Claim());
    ASSERT_EQ(listener->claimed.size(), 1u);
    EXPECT_THAT(listener->claimed[0], ElementsAre(AttachmentItem{"Coin", 100}));
    EXPECT_EQ(Calls("get-all").size(), 1u);

    // A refused claim still reloads, and nothing is handed over.
    backend.FailNext(root + "claim-all-attachments", -3);
    RunToEnd(requests->Claim());
    EXPECT_EQ(listener->claimed.size(), 1u);
    EXPECT_EQ(Calls("get-all").size(), 2u);
    // Just the refused claim counts as invalid; the reload after it succeeded.
    EXPECT_THAT(failures, ElementsAre(1u));
}

TEST_F(SupportRequests, ClaimingOneMessagesGiftsKeepsThemWithoutHandingThemOver)
{
    backend.UserSupport().Seed({.body = "Gifts",
                                .context = "facebook_engagement_reward",
                                .attachments = {{"Coin", 50, false}, {"AdsOff", 1, false}, {"Gem", 1, false}}});
    const std::string id = backend.UserSupport().Conversation(Device())[0].id;
    // The Id is the one field filled in here, and it is enough for the request to find the seeded
    // message and its gifts.
    const auto message = New<Message>();
    message->Id = id;

    const auto claim = factory->Create<ClaimMessageAttachmentsCloudRequest>();
    claim->Message = message;
    claim->AttachmentNames = {"Coin", "AdsOff"};
    RunToEnd(claim->Execute());
    ASSERT_TRUE(claim->GetResponse()->WasSuccessful());
    // The two results are kept apart: AdsOff shows up in ClaimedAdsOff and not in the list.
    // Passing the list on to the listener is left to the caller.
    EXPECT_THAT(claim->GetClaimedAttachments(), ElementsAre(AttachmentItem{"Coin", 50}));
    EXPECT_TRUE(claim->ClaimedAdsOff());
    EXPECT_THAT(listener->claimed, IsEmpty());

    const auto again = factory->Create<ClaimMessageAttachmentsCloudRequest>();
    // This message has no Id set, so the claim is refused. The list must then be empty, although
    // the request still names Coin.
    again->Message = New<Message>();
    again->AttachmentNames = {"Coin"};
    RunToEnd(again->Execute());
    EXPECT_FALSE(again->GetResponse()->WasSuccessful());
    EXPECT_THAT(again->GetClaimedAttachments(), IsEmpty());
}

TEST_F(SupportRequests, SubmitSendsTheMessageItsFilesAndFreshMetadataThenReloads)
{
    SubmitMessageData data;
    data.Name = "Perrin";
    data.Email = "";
    data.Message = "See the picture";
    data.Context = UserSupportMessageContext::SupportMessage;
    data.Files = {{"https://example.com/p.png", "image/png", "p-1"}};
    // The first call passes full data and the second the bare text; both must go through the same
    // submit and reload.
    RunToEnd(requests->SubmitMessage(data));
    RunToEnd(requests->SubmitMessage("And another"));

    const std::vector<StandInBackend::Call> submits = Calls("submit");
    ASSERT_EQ(submits.size(), 2u);
    const Ref<JsonMap> sent = submits[0].body->GetMap("message");
    EXPECT_EQ(sent->GetString("body"), "See the picture");
    EXPECT_EQ(sent->GetString("senderName"), "Perrin");
    EXPECT_EQ(sent->GetString("context"), "support_message");
    // Compared as text, so the order of the keys counts too: url, fileType, fileName.
    EXPECT_EQ(sent->GetList("fileAttachments")->ToString(),
              R"([{"url":"https://example.com/p.png","fileType":"image/png","fileName":"p-1"}])");
    EXPECT_EQ(sent->GetMap("meta")->GetString("appVersion"), "1.2.3");
    EXPECT_EQ(metaData->made, 2) << "metadata is made for each message";
    EXPECT_EQ(submits[1].body->GetMap("message")->GetString("body"), "And another");

    // One reload after each submit. The messages checked below come from those loads and not from
    // a local copy of what was sent.
    EXPECT_EQ(Calls("get-all").size(), 2u);
    const std::vector<Ref<Message>>& messages = conversations->GetConversation()->GetMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->Sender, "user");
    EXPECT_TRUE(messages[0]->IsRead());
    EXPECT_TRUE(messages[0]->HasImages());
}

TEST_F(SupportRequests, SetReadRefreshesTheUnreadListEvenWhenMarkingFails)
{
    backend.UserSupport().Seed({.body = "One"});
    backend.UserSupport().Seed({.body = "Two"});
    // Fails the marking but not the fetch of the unread list behind it. Both messages therefore
    // stay unread on the server, and the count becomes 2 instead of keeping its old value.
    backend.FailNext(root + "set-conversation-read", -500);
    RunToEnd(requests->SetRead());
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 2);
    EXPECT_THAT(failures, ElementsAre(1u));
    EXPECT_TRUE(Calls("set-conversation-read")[0].body->GetBool("read"));

    RunToEnd(requests->SetRead());
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 0);
    // The fault was used up by the first call, so the second marking succeeds and adds no entry.
    EXPECT_THAT(failures, ElementsAre(1u));
}

TEST_F(SupportRequests, DismissingABackupSetsItsStateAndReloads)
{
    backend.UserSupport().Seed({.body = "Your backup", .backup = Support::Backup{.data = "{}"}});
    RunToEnd(requests->LoadMessages());
    ASSERT_TRUE(conversations->HasPendingBackup());
    // The dismissal changes the state on the backend, and the reload brings it back. Without the
    // reload the local message would still hold the pending backup.
    RunToEnd(requests->BackupDismissed(conversations->GetPendingBackup()));
    EXPECT_EQ(backend.UserSupport().Conversation(Device())[0].backup->state, "dismissed");
    EXPECT_FALSE(conversations->HasPendingBackup());

    // Executed by itself, outside ConversationRequests, so the result is read from the backend's
    // record instead of from the conversations.
    const auto apply = factory->Create<ApplyBackupCloudRequest>();
    apply->Message = conversations->GetConversation()->GetMessages()[0];
    RunToEnd(apply->Execute());
    EXPECT_TRUE(apply->GetResponse()->WasSuccessful());
    EXPECT_EQ(backend.UserSupport().Conversation(Device())[0].backup->state, "applied");
}

TEST_F(SupportRequests, UploadParametersAreCopiedOnlyFromASuccess)
{
    // Created by runtime type and used through its interface, which checks that the factory's
    // result really implements it.
    const Ref<IGetUploadUrlRequest> request =
        Cast<IGetUploadUrlRequest>(factory->Create(TypeOf<UploadParametersRequest>()));
    RunToEnd(request->Execute());
    const std::optional<ImageUploadParameters> parameters = request->GetParameters();
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->PostUrl, backend.Url() + Support::uploadPath);
    EXPECT_EQ(parameters->PartialRequest.AWSAccessKeyId, "STANDINACCESSKEY");
    EXPECT_EQ(parameters->PartialRequest.Acl, "public-read");
    EXPECT_EQ(parameters->PartialRequest.CacheControl, "max-age=31536000");
    EXPECT_EQ(parameters->PartialRequest.Key, "user-support/" + Device() + "/1/");
    // Tests for presence alone, as the contents are up to the backend.
    EXPECT_TRUE(parameters->PartialRequest.Policy && parameters->PartialRequest.Signature);

    backend.FailNext(root + "generate-partial-upload-request", -500);
    const auto failed = factory->Create<UploadParametersRequest>();
    RunToEnd(failed->Execute());
    // A failed request still has a response, which carries the error. The parameters are absent
    // rather than half filled, so a caller must test them before use.
    EXPECT_FALSE(failed->GetResponse()->WasSuccessful());
    EXPECT_FALSE(failed->GetResponse()->GetErrorInfo().empty());
    EXPECT_EQ(failed->GetParameters(), std::nullopt);
}

TEST_F(SupportRequests, TheFactoryMakesOnlySupportRequests)
{
    EXPECT_NE(Cast<SubmitCloudRequestWithContext>(factory->Create(TypeOf<SubmitCloudRequestWithContext>())), nullptr);
    // A type that is no support request throws instead of giving null, so callers of Create need
    // no null check for it.
    EXPECT_THROW((void)factory->Create(TypeOf<Conversations>()), Error);
    EXPECT_EQ(factory->Create<GetAllCloudRequest>()->GetResponse(), nullptr) << "no response before it runs";
}

} // namespace
} // namespace fizzmere::user_support
