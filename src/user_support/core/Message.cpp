/*
 * Applies the rules of a support message and its gifts, files and backup, and builds messages from
 * the backend's JSON. RegisterMessageTypes ties JSON keys to fields, and DecodeMessages turns a
 * list of maps into messages and then settles their read state. The remaining methods derive their
 * answers from the fields on each call and store nothing, so they follow later changes, such as
 * gifts being filtered out.
 */
#include "user_support/core/Message.h"

#include "core/json/JsonSerializable.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::user_support {

namespace {

bool Contains(std::initializer_list<std::string_view> list, const std::string& value)
{
    // The match is exact, including case. An empty value is refused first, so an attachment
    // without a type counts neither as an image nor as a file.
    return !value.empty() && std::ranges::find(list, value) != list.end();
}

constexpr std::initializer_list<std::string_view> supportedImageTypes{
    FileAttachment::MimeTypes::JPG, FileAttachment::MimeTypes::JPEG, FileAttachment::MimeTypes::PNG};
constexpr std::initializer_list<std::string_view> supportedFileTypes{FileAttachment::MimeTypes::PDF,
                                                                     FileAttachment::MimeTypes::MP4};

} // namespace

std::vector<std::string> Attachment::GetNonRenderableNames()
{
    return {ADS_OFF};
}

AttachmentItem Attachment::ToAttachmentItem(const Attachment& attachment)
{
    // The gift's name serves as the item's id; whether it was claimed is not carried over.
    return {.ItemId = attachment.Name, .Amount = attachment.Amount};
}

bool FileAttachment::IsImage() const
{
    return Contains(supportedImageTypes, Type);
}

bool FileAttachment::IsFile() const
{
    return Contains(supportedFileTypes, Type);
}

std::string FileAttachment::GetIconPathForMimeType(const std::string& mimeType)
{
    if (mimeType == MimeTypes::MP4)
        return "UserSupportFileIcons/mp4";
    if (mimeType == MimeTypes::PDF)
        return "UserSupportFileIcons/pdf";
    // Image types end up here as well as unknown ones, so an empty path means that there is no
    // icon. A type added to supportedFileTypes also needs its own branch above.
    return "";
}

DateTime Backup::LastModified() const
{
    if (LastModifiedAsString.empty())
        return DateTime::MinValue();
    // A date that cannot be parsed gives the same result as a missing one, so callers have a
    // single value to test for.
    return DateTime::TryParse(LastModifiedAsString).value_or(DateTime::MinValue());
}

std::string Backup::GetPrettyFormattedDate() const
{
    const DateTime lastModified = LastModified();
    // MinValue stands for "no usable date", and showing it would present the player with a
    // meaningless day.
    if (lastModified == DateTime::MinValue())
        return "";
    return lastModified.ToString("dddd, dd MMMM yyyy");
}

void Message::SetIsRead(bool value)
{
    // The sender is looked at only at this moment: for USER, a value of false is stored as true,
    // but changing Sender afterwards does not update the flag.
    isRead = Sender == MessageSender::USER ? true : value;
}

bool Message::HasTranslatedMessageBody() const
{
    return !BodyTranslated.empty();
}

const std::string& Message::GetTranslatedMessageBodyOrDefault() const
{
    // Returns a reference into this message, so it must not outlive the message or a change to the
    // chosen field.
    return HasTranslatedMessageBody() ? BodyTranslated : Body;
}

bool Message::HasUnclaimedAdsOff() const
{
    return std::ranges::any_of(Attachments, [](const Attachment& attachment) {
        return attachment.Name == Attachment::ADS_OFF && !attachment.Claimed;
    });
}

bool Message::HasPendingBackup() const
{
    // A message may come without a backup, so the pointer is tested before its state is read.
    return Backup && Backup->State == Backup::PENDING;
}

std::vector<Attachment> Message::GetUnclaimedAttachments() const
{
    std::vector<Attachment> unclaimed;
    // The entries are copies; marking one as claimed leaves the message's own gift as it was.
    std::ranges::copy_if(Attachments, std::back_inserter(unclaimed),
                         [](const Attachment& attachment) { return !attachment.Claimed; });
    return unclaimed;
}

// Independent of HasFiles: a message with a PNG and a PDF answers true to both, and one whose
// types are all unsupported answers false to both.
bool Message::HasImages() const
{
    return std::ranges::any_of(FileAttachments, &FileAttachment::IsImage);
}

bool Message::HasFiles() const
{
    return std::ranges::any_of(FileAttachments, &FileAttachment::IsFile);
}

std::vector<Ref<Message>> DecodeMessages(const Ref<JsonList>& messages)
{
    std::vector<Ref<Message>> decoded;
    if (!messages)
        return decoded;
    // Entries that are not maps, or that do not become a Message, are skipped and the rest keep
    // their order. With one such entry among three, two messages come back, so positions need not
    // match the input.
    for (const Any& entry : *messages)
    {
        const Ref<JsonMap> map = AsJsonMap(entry);
        if (!map)
            continue;
        auto message = runtime::JsonSerializer::HashtableToObject<Message>(map);
        if (!message)
            continue;
        // The keys arrive in any order, so the rule that the player's own messages count as read is applied once the
        // sender is known.
        message->SetIsRead(message->IsRead());
        decoded.push_back(std::move(message));
    }
    return decoded;
}

void RegisterMessageTypes(TypeModule& module)
{
    // The strings are the keys of the backend's JSON and need not resemble the field names:
    // "fileType" fills Type and "lastModified" fills LastModifiedAsString. Renaming a field is
    // harmless to the format, while changing a key breaks the match.
    module.Add<Attachment>("VelmoraModules.UserSupport.Attachment")
        .Json("name", &Attachment::Name)
        .Json("amount", &Attachment::Amount)
        .Json("claimed", &Attachment::Claimed);
    module.Add<FileAttachment>("VelmoraModules.UserSupport.FileAttachment")
        .Json("url", &FileAttachment::Url)
        .Json("fileType", &FileAttachment::Type);
    module.Add<Backup>("VelmoraModules.UserSupport.Backup")
        .Json("state", &Backup::State)
        .Json("data", &Backup::Data)
        .Json("lastModified", &Backup::LastModifiedAsString);
    // The key "read" goes through SetIsRead instead of straight to a field, so the sender rule
    // takes part in decoding.
    module.Add<Message>("VelmoraModules.UserSupport.Message")
        .Constructor()
        .Json("_id", &Message::Id)
        .Json("ticketId", &Message::TicketId)
        .Json("createdAt", &Message::CreatedAt)
        .Json("updatedAt", &Message::UpdatedAt)
        .Json("subject", &Message::Subject)
        .Json("bodyTranslated", &Message::BodyTranslated)
        .Json("context", &Message::Context)
        .Property("IsRead", &Message::IsRead, &Message::SetIsRead, JsonSerializable{"read"})
        .Json("body", &Message::Body)
        .Json("sender", &Message::Sender)
        .Json("senderEmail", &Message::SenderEmail)
        .Json("senderName", &Message::SenderName)
        .Json("attachments", &Message::Attachments)
        .Json("fileAttachments", &Message::FileAttachments)
        .Json("backup", &Message::Backup);
}

} // namespace fizzmere::user_support
