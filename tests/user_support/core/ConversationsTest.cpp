/*
 * Checks the local side of user support without a backend: conversations, the unread list and the
 * stored user record. Loading hands a whole conversation to Conversations, which claims AdsOff,
 * trims the gifts inside the messages and then announces the load. Listener calls and events go
 * into one shared log, so their order can be compared. The user tests simulate restarts by
 * building a new User on a new storage factory, while the account object lives on between them.
 */
#include "user_support/core/Conversations.h"

#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PlayerAccount.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/core/User.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Grants at once, and finishes its celebration when the test says so.
struct RecordingListener : IAttachmentsListener
{
    void AttachmentClaimed(std::vector<AttachmentItem> items, std::function<void()> callback) override
    {
        claimed.push_back(std::move(items));
        // Held back instead of called, so a test can look at the state while the celebration is
        // still running. A further claim replaces the callback.
        celebrationDone = std::move(callback);
    }
    void AdsOffClaimed() override { events.push_back("listener AdsOffClaimed"); }

    std::vector<std::vector<AttachmentItem>> claimed;
    std::function<void()> celebrationDone;
    // Also written by the fixture's subscriptions, which puts listener calls and events into one
    // sequence.
    std::vector<std::string> events;
};

/// The game's own gift kinds.
struct GameAttachments : ISupportedAttachments
{
    std::vector<std::string> GetSupportedAttachments() override { return {"Coin"}; }
    const std::vector<AttachmentData>& GetAttachmentData() override { return data; }

    std::vector<AttachmentData> data{AttachmentData{.GameEnum = "Coin", .Name = "Coins"}};
};

// Builds a message as if sent by support. The sender matters to the unread tests: a message from
// the player counts as read whatever SetIsRead is given.
Ref<Message> SupportMessage(std::string id, std::vector<Attachment> attachments = {},
                            std::optional<Backup> backup = std::nullopt)
{
    const auto message = New<Message>();
    message->Id = std::move(id);
    message->Sender = MessageSender::SUPPORT;
    message->Attachments = std::move(attachments);
    message->Backup = std::move(backup);
    return message;
}

class SupportConversations : public EngineTest
{
protected:
    SupportConversations()
    {
        // The members are initialised before this body runs, so the subscriptions are in place
        // ahead of the first Load.
        conversations->AdsOffClaimed.Subscribe(
            [this](const Ref<Message>& message) { listener->events.push_back("AdsOffClaimed " + message->Id); });
        conversations->Loaded.Subscribe([this] { listener->events.push_back("Loaded"); });
    }

    // Replaces whatever was loaded before with a single conversation made of these messages.
    void Load(std::vector<Ref<Message>> messages) { conversations->Set({New<Conversation>(std::move(messages))}); }

    Ref<RecordingListener> listener = New<RecordingListener>();
    Ref<Conversations> conversations =
        New<Conversations>(listener, New<DefaultSupportedAttachments>(New<GameAttachments>()));
};

TEST_F(SupportConversations, BeforeAnyLoadTheConversationIsEmpty)
{
    // Callers get an empty conversation and not null, even though GetEntries has nothing in it.
    EXPECT_THAT(conversations->GetConversation()->GetMessages(), IsEmpty());
    EXPECT_THAT(conversations->GetEntries(), IsEmpty());
    EXPECT_THAT(conversations->GetUnreadConversationMessages(), IsEmpty());
    EXPECT_FALSE(conversations->HasPendingBackup());
    EXPECT_EQ(conversations->GetPendingBackup(), nullptr);
}

TEST_F(SupportConversations, AdsOffIsClaimedBeforeLoadedAndOnlyVisibleSupportedGiftsStay)
{
    const Ref<Message> gift = SupportMessage("gift", {{"AdsOff", 1, false}, {"Coin", 100, false}, {"Gem", 5, false}});
    const Ref<Message> old = SupportMessage("old", {{"AdsOff", 1, true}});
    Load({gift, old});

    // The listener hears of AdsOff first, then the subscribers, and Loaded comes last. By then the
    // gifts are trimmed, so a screen that redraws on Loaded does not show AdsOff.
    EXPECT_THAT(listener->events, ElementsAre("listener AdsOffClaimed", "AdsOffClaimed gift", "Loaded"));
    // The trimming is done on the message object that was passed in. Of AdsOff, Coin and Gem only
    // Coin is left.
    ASSERT_EQ(gift->Attachments.size(), 1u);
    EXPECT_EQ(gift->Attachments[0].Name, "Coin");
    EXPECT_THAT(old->Attachments, IsEmpty()) << "a claimed AdsOff goes too, without a claim";

    // The backend has not recorded the claim yet, so loading the same messages claims again.
    listener->events.clear();
    Load({SupportMessage("gift", {{"AdsOff", 1, false}})});
    EXPECT_THAT(listener->events, ElementsAre("listener AdsOffClaimed", "AdsOffClaimed gift", "Loaded"));
}

TEST_F(SupportConversations, SupportedKindsStartWithAdsOff)
{
    const auto supported = New<DefaultSupportedAttachments>(New<GameAttachments>());
    // AdsOff is put in front of the game's own kinds, and the display data follows the same order,
    // so front() below is the AdsOff entry.
    EXPECT_THAT(supported->GetSupportedAttachments(), ElementsAre("AdsOff", "Coin"));
    const AttachmentData& adsOff = supported->GetAttachmentData().front();
    EXPECT_EQ(adsOff.MaxAmount, 1);
    EXPECT_EQ(adsOff.Type, AttachmentData::DisplayType::boolean);
    // AdsOff is supported even when the game supplies no list of its own.
    EXPECT_THAT(New<DefaultSupportedAttachments>()->GetSupportedAttachments(), ElementsAre("AdsOff"));
}

TEST_F(SupportConversations, UnreadMessagesAndTheLatestPendingBackup)
{
    const Ref<Message> first = SupportMessage("first", {}, Backup{.State = Backup::PENDING});
    const Ref<Message> applied = SupportMessage("applied", {}, Backup{.State = Backup::APPLIED});
    const Ref<Message> second = SupportMessage("second", {}, Backup{.State = Backup::PENDING});
    const Ref<Message> last = SupportMessage("last");
    // Just these two are marked unread; second and applied are left as created and count as read.
    first->SetIsRead(false);
    last->SetIsRead(false);
    // The backups come in the order pending, pending, applied. The search must pass over the
    // applied one and the message without a backup, and settle on second, not first.
    Load({first, second, applied, last});

    EXPECT_EQ(conversations->GetPendingBackup(), second);
    EXPECT_TRUE(conversations->HasPendingBackup());
    EXPECT_THAT(conversations->GetUnreadConversationMessages(), ElementsAre(first, last));

    // The conversation keeps the unread messages it saw first.
    const Ref<IConversation> conversation = conversations->GetConversation();
    EXPECT_THAT(conversation->GetUnreadMessages(), ElementsAre(first, last));
    first->SetIsRead(true);
    EXPECT_THAT(conversation->GetUnreadMessages(), ElementsAre(first, last));
    // Conversations goes by the current read flags, so first drops out here while the
    // conversation's own list still holds it.
    EXPECT_THAT(conversations->GetUnreadConversationMessages(), ElementsAre(last));
}

TEST_F(SupportConversations, ClaimedItemsReachTheGameAndTheEndOfItsCelebrationIsRaised)
{
    int claimedEvents = 0;
    conversations->AttachmentsClaimed.Subscribe([&] { ++claimedEvents; });
    // The game is told even when nothing was claimed, so a listener has to cope with an empty list
    // and still call back.
    conversations->NotifyClaimed({});
    conversations->NotifyClaimed({{"Coin", 100}});
    ASSERT_EQ(listener->claimed.size(), 2u) << "an empty list is handed over too";
    EXPECT_THAT(listener->claimed[1], ElementsAre(AttachmentItem{"Coin", 100}));
    // Handing over the items is not enough: AttachmentsClaimed waits until the listener calls
    // back.
    EXPECT_EQ(claimedEvents, 0);
    listener->celebrationDone();
    EXPECT_EQ(claimedEvents, 1);
}

TEST_F(SupportConversations, TheNullObjectsHoldNothing)
{
    const auto none = New<NullConversations>();
    // Set is given a pending backup that a real Conversations would report, so the empty answers
    // below show that the load was ignored.
    none->Set({New<Conversation>(std::vector<Ref<Message>>{SupportMessage("m", {}, Backup{.State = "pending"})})});
    EXPECT_THAT(none->GetEntries(), IsEmpty());
    EXPECT_FALSE(none->HasPendingBackup());
    EXPECT_FALSE(none->IsAttachmentSupported({"AdsOff", 1, false}));
    const auto noUnread = New<NullUnreadMessages>();
    noUnread->SetNewMessagesAvailable({SupportMessage("m")});
    EXPECT_EQ(noUnread->GetNumberOfUnreadMessagesAvailableOnServer(), 0);
}

TEST_F(SupportConversations, TheUnreadListIsReplacedAsAWhole)
{
    const auto unread = New<UnreadMessages>();
    std::vector<std::size_t> raised;
    unread->NewMessagesAvailable.Subscribe(
        [&](const std::vector<Ref<Message>>& list) { raised.push_back(list.size()); });
    unread->SetNewMessagesAvailable({SupportMessage("a"), SupportMessage("b")});
    unread->SetNewMessagesAvailable({});
    // The second list does not add to the first, and an empty list raises the event as well.
    // Without that, a badge showing 2 would not be told to clear.
    EXPECT_THAT(raised, ElementsAre(2u, 0u));
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 0);
}

class SupportUser : public EngineTest
{
protected:
    /// One run of the game: a new factory, so the record is read from storage.
    Ref<User> Start() { return New<User>(New<UserStorageFactory>(), account); }

    Ref<PlayerAccount> account = New<PlayerAccount>();
};

TEST_F(SupportUser, ALongStoredNameIsCutAndADisplayNameWins)
{
    // No record and no display name give nullopt, unlike the email, which reads as an empty
    // string.
    EXPECT_EQ(Start()->GetName(), std::nullopt);
    // That is 60 code points and 64 bytes. The accented letter and the emoji sit at the end, past
    // the 50 that are kept.
    const std::string sixty = std::string(58, 'a') + "\xC3\xA9\xF0\x9F\x98\x80"; // 58 + 1 + 2 UTF-16 units
    Start()->SetName(sixty);
    EXPECT_EQ(Start()->GetName(), std::string(50, 'a'));
    EXPECT_EQ(Start()->ToString(), "[VelmoraModules.UserSupport.User] Name: " + std::string(50, 'a'));

    account->displayName = "";
    EXPECT_EQ(Start()->GetName(), std::string(50, 'a')) << "an empty display name does not count";
    // The display name takes precedence when the name is read, over the 50 letters that are still
    // stored.
    account->displayName = "Perrin";
    EXPECT_EQ(Start()->GetName(), "Perrin");
    EXPECT_EQ(Start()->GetEmail(), "");
}

TEST_F(SupportUser, EachExternalAccountHasItsOwnRecord)
{
    Start()->SetName("Device player");
    // The id becomes part of the storage key: "UserSupport", then "fb-42", then "_User". Set it
    // before Start, so that the new User opens the right record.
    account->externalId = "fb-42";
    const Ref<User> signedIn = Start();
    EXPECT_EQ(signedIn->GetName(), std::nullopt);
    signedIn->SetName("Facebook player");
    EXPECT_FALSE(runtime::VelmoraPlayerPrefs::GetString("UserSupportfb-42_User").empty());

    account->externalId.reset();
    // Signing out leads back to the device's record, which the name set while signed in has not
    // overwritten.
    EXPECT_EQ(Start()->GetName(), "Device player");
}

TEST_F(SupportUser, AStoredMessageReachesStorageOnlyWithTheNextSave)
{
    const Ref<User> user = Start();
    EXPECT_TRUE(user->GetPrefersTranslation());
    user->SetStoredMessage("Where are my coins?");
    EXPECT_EQ(user->GetStoredMessage(), "Where are my coins?");
    // The text sits in the memory of this one User. SetStoredMessage does not write it, so a
    // restart at this point does not find it.
    EXPECT_EQ(Start()->GetStoredMessage(), std::nullopt) << "lost without a save";

    // This setter does save, and it writes the whole record, including the message set earlier.
    user->SetPrefersTranslation(false);
    const Ref<User> restarted = Start();
    EXPECT_EQ(restarted->GetStoredMessage(), "Where are my coins?");
    EXPECT_FALSE(restarted->GetPrefersTranslation());

    restarted->Clear();
    // Clear reaches storage without a further save: the next start sees the defaults again,
    // translation preferred and no message.
    EXPECT_TRUE(Start()->GetPrefersTranslation());
    EXPECT_EQ(Start()->GetStoredMessage(), std::nullopt);
}

TEST_F(SupportUser, OneHandlePerDomainAndKey)
{
    const auto factory = New<UserStorageFactory>();
    // Equal pairs give the same handle, so two users of one record share it instead of writing
    // over each other from separate copies.
    EXPECT_EQ(factory->GetStorage("UserSupport", "_User"), factory->GetStorage("UserSupport", "_User"));
    EXPECT_NE(factory->GetStorage("UserSupport", "_User"), factory->GetStorage("UserSupport", "a_User"));
}

} // namespace
} // namespace fizzmere::user_support
