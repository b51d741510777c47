/*
 * Decodes support messages from JSON and checks the rules that sit on top of the plain fields: who
 * counts as having read a message, which gifts are still unclaimed, how file types are sorted and
 * how backup dates are shown. The decoding tests go through the list decoder that handles a
 * backend answer, and the others set up the objects directly. Broken or missing input is expected
 * to give empty values, not errors.
 */
#include "user_support/core/Message.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SupportMessage = EngineTest;

std::vector<Ref<Message>> Decode(std::string_view json)
{
    // Goes through the list conversion, so JSON that is no list, such as "{}", gives no messages
    // instead of failing.
    return DecodeMessages(AsJsonList(ParseJson(json)));
}

Ref<Message> DecodeOne(std::string_view json)
{
    const std::vector<Ref<Message>> messages = Decode("[" + std::string(json) + "]");
    // EXPECT and not ASSERT, because ASSERT returns without a value and so needs a void function.
    // The fallback message then keeps front() away from an empty vector.
    EXPECT_EQ(messages.size(), 1u);
    return messages.empty() ? New<Message>() : messages.front();
}

TEST_F(SupportMessage, TheSharedKeysCarryOverAndTheOthersAreDropped)
{
    const Ref<Message> message = DecodeOne(R"({
        "_id": "m1", "createdAt": "2021-03-05T10:00:00Z", "updatedAt": "2021-03-06T10:00:00Z",
        "bodyTranslated": "Hallo", "bodyLanguage": "de", "context": "support_message", "read": false,
        "body": "Hello", "sender": "support", "senderEmail": "help@example.com", "senderName": "Ada",
        "conversationId": "c1", "device": "d1", "bulkMessage": true,
        "attachments": [{"name": "Coin", "amount": 100, "claimed": false}],
        "fileAttachments": [{"url": "https://example.com/a.png", "fileType": "image/png", "fileName": "a.png"}],
        "backup": {"state": "pending", "data": "{}", "lastModified": "2021-03-05"}})");

    EXPECT_EQ(message->Id, "m1");
    EXPECT_EQ(message->CreatedAt, "2021-03-05T10:00:00Z");
    EXPECT_EQ(message->UpdatedAt, "2021-03-06T10:00:00Z");
    // The translated body is preferred over the plain "Hello" when there is one.
    EXPECT_EQ(message->GetTranslatedMessageBodyOrDefault(), "Hallo");
    EXPECT_EQ(message->Context, "support_message");
    EXPECT_FALSE(message->IsRead());
    EXPECT_EQ(message->Body, "Hello");
    EXPECT_EQ(message->SenderName, "Ada");
    EXPECT_EQ(message->SenderEmail, "help@example.com");
    // Keys missing from the JSON leave nullopt, which keeps "not sent" apart from an empty text.
    EXPECT_EQ(message->TicketId, std::nullopt);
    EXPECT_EQ(message->Subject, std::nullopt);
    ASSERT_EQ(message->Attachments.size(), 1u);
    EXPECT_EQ(message->Attachments[0].Name, "Coin");
    EXPECT_EQ(message->Attachments[0].Amount, 100);
    ASSERT_EQ(message->FileAttachments.size(), 1u);
    EXPECT_EQ(message->FileAttachments[0].Url, "https://example.com/a.png");
    EXPECT_TRUE(message->HasImages());
    EXPECT_FALSE(message->HasFiles());
    EXPECT_TRUE(message->HasPendingBackup());
    EXPECT_EQ(message->Backup->Data, "{}");
}

TEST_F(SupportMessage, AbsentAndNullPartsReadAsEmpty)
{
    // An explicit null has to read like a missing key. The null gift and the one without a name
    // are there to show that they do not break the message around them.
    const Ref<Message> message = DecodeOne(
        R"({"_id": "m2", "sender": "support", "fileAttachments": null, "attachments": [null, {"amount": 3}]})");
    EXPECT_THAT(message->FileAttachments, IsEmpty());
    EXPECT_FALSE(message->Backup);
    EXPECT_FALSE(message->HasPendingBackup());
    EXPECT_TRUE(message->IsRead()) << "a message without \"read\" counts as read";
    EXPECT_EQ(message->GetTranslatedMessageBodyOrDefault(), message->Body);
    // Entries that are no messages are skipped rather than failing the whole list.
    EXPECT_EQ(Decode(R"([1, "two", null, {"_id": "m3"}])").size(), 1u);
    EXPECT_THAT(Decode("{}"), IsEmpty());
}

TEST_F(SupportMessage, ThePlayersOwnMessagesAlwaysCountAsRead)
{
    // "read" comes before "sender", as the backend sends it.
    EXPECT_TRUE(DecodeOne(R"({"read": false, "sender": "user"})")->IsRead());
    EXPECT_FALSE(DecodeOne(R"({"read": false, "sender": "support"})")->IsRead());

    const auto message = New<Message>();
    message->Sender = MessageSender::USER;
    // Has no effect, because the sender is already the player.
    message->SetIsRead(false);
    EXPECT_TRUE(message->IsRead());
    message->Sender = MessageSender::SUPPORT;
    // Set again after the sender has changed, so the check does not depend on what became of the
    // earlier false.
    message->SetIsRead(false);
    EXPECT_FALSE(message->IsRead());
}

TEST_F(SupportMessage, AdsOffCountsOnlyWhileOneIsUnclaimed)
{
    const auto message = New<Message>();
    message->Attachments = {{"AdsOff", 1, true}, {"Coin", 5, false}};
    // The one AdsOff here is already claimed, and the unclaimed gift is a Coin, so neither counts.
    EXPECT_FALSE(message->HasUnclaimedAdsOff());
    message->Attachments.push_back({"AdsOff", 1, false});
    EXPECT_TRUE(message->HasUnclaimedAdsOff());
    const std::vector<Attachment> unclaimed = message->GetUnclaimedAttachments();
    // The claimed AdsOff is left out and the other two keep their order.
    ASSERT_EQ(unclaimed.size(), 2u);
    EXPECT_EQ(unclaimed[0].Name, "Coin");
    EXPECT_EQ(unclaimed[1].Name, "AdsOff");
}

TEST_F(SupportMessage, FileTypesAreExactAndCaseSensitive)
{
    struct Case
    {
        std::string type;
        bool image;
        bool file;
        std::string icon;
    };
    // Image and file are separate lists, and a type on neither, such as image/gif, is neither one.
    // Only the types that count as files have an icon; images get an empty path too.
    for (const Case& c : std::vector<Case>{{"image/jpeg", true, false, ""},
                                           {"image/jpg", true, false, ""},
                                           {"image/png", true, false, ""},
                                           {"IMAGE/PNG", false, false, ""},
                                           {"image/gif", false, false, ""},
                                           {"application/pdf", false, true, "UserSupportFileIcons/pdf"},
                                           {"video/mp4", false, true, "UserSupportFileIcons/mp4"},
                                           {"", false, false, ""}})
    {
        // The url is the same in each row, so the type alone decides the outcome.
        const FileAttachment attachment{.Url = "https://example.com/f", .Type = c.type};
        EXPECT_EQ(attachment.IsImage(), c.image) << c.type;
        EXPECT_EQ(attachment.IsFile(), c.file) << c.type;
        EXPECT_EQ(FileAttachment::GetIconPathForMimeType(c.type), c.icon) << c.type;
    }
}

TEST_F(SupportMessage, BackupDatesFormatInEnglishAndAnUnreadableOneIsEmpty)
{
    // The slashed form is read month first: 03/05 is 5 March, not 3 May. The last row has the
    // right shape but a month 13, and must come out empty like plain nonsense.
    for (const auto& [text, pretty] :
         std::vector<std::pair<std::string, std::string>>{{"2021-03-05", "Friday, 05 March 2021"},
                                                          {"2021-03-05T12:00:00Z", "Friday, 05 March 2021"},
                                                          {"03/05/2021 10:00:00", "Friday, 05 March 2021"},
                                                          {"", ""},
                                                          {"yesterday", ""},
                                                          {"2021-13-45", ""}})
    {
        // The state is applied throughout, so the date can be shown for a backup that is no longer
        // pending.
        const Backup backup{.State = Backup::APPLIED, .LastModifiedAsString = text};
        EXPECT_EQ(backup.GetPrettyFormattedDate(), pretty) << text;
    }
}

} // namespace
} // namespace fizzmere::user_support
