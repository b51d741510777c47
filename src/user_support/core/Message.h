#pragma once

#include "core/object/Ref.h"
#include "core/time/DateTime.h"

#include <optional>
#include <string>
#include <vector>

// A message of the player's conversation with support.

namespace fizzmere {
class JsonList;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::user_support {

/// Who wrote a message.
struct MessageSender
{
    static constexpr const char* USER = "user";
    static constexpr const char* SUPPORT = "support";
};

/// What a message is about.
struct MessageContext
{
    /// A gift for connecting an external account.
    static constexpr const char* FACEBOOK = "facebook_engagement_reward";
};

struct UserSupportMessageContext
{
    static constexpr const char* SupportMessage = "support_message";
    /// Feedback written in the store-review prompt.
    static constexpr const char* Review = "review";
};

/// The unit handed to the game when gifts are claimed.
struct AttachmentItem
{
    /// The attachment's name.
    std::string ItemId;
    int Amount = 0;

    bool operator==(const AttachmentItem&) const = default;
};

/// An item that support grants with a message. A nameless entry reads as an empty name.
struct Attachment
{
    static constexpr const char* ADS_OFF = "AdsOff";

    std::string Name;
    int Amount = 0;
    bool Claimed = false;

    /// Kinds that the player never sees as a gift of their own.
    static std::vector<std::string> GetNonRenderableNames();
    static AttachmentItem ToAttachmentItem(const Attachment& attachment);
};

/// A file or picture that support sends.
struct FileAttachment
{
    struct MimeTypes
    {
        static constexpr const char* JPG = "image/jpeg";
        static constexpr const char* JPEG = "image/jpg";
        static constexpr const char* PNG = "image/png";
        static constexpr const char* PDF = "application/pdf";
        static constexpr const char* MP4 = "video/mp4";
    };

    std::string Url;
    /// A mime type; the tests below are exact and case-sensitive.
    std::string Type;

    bool IsImage() const;
    bool IsFile() const;
    /// The resource path of the icon of a file type, or the empty string.
    static std::string GetIconPathForMimeType(const std::string& mimeType);
};

/// A settings backup that support offers for restore.
struct Backup
{
    static constexpr const char* PENDING = "pending";
    static constexpr const char* DISMISSED = "dismissed";
    static constexpr const char* APPLIED = "applied";

    std::string State;
    /// The backed-up settings document as text.
    std::string Data;
    std::string LastModifiedAsString;

    /// DateTime::MinValue() when the text is absent or is no date.
    DateTime LastModified() const;
    /// "Friday, 05 March 2021" in English, or the empty string when there is no readable date.
    std::string GetPrettyFormattedDate() const;
};

/// What the backup dialog shows of a settings document.
struct BackupSummary
{
    int MaxReachedLevel = 0;
    int Coins = 0;
};

/// One message of the conversation. Built from the backend's messages by its JSON keys, also on a worker thread, so
/// it touches nothing shared while being made.
class Message : public Object
{
public:
    std::string Id;
    /// Never filled from the backend.
    std::optional<std::string> TicketId;
    std::string CreatedAt;
    std::string UpdatedAt;
    /// Never filled from the backend.
    std::optional<std::string> Subject;
    std::string BodyTranslated;
    std::optional<std::string> Context;
    std::string Body;
    std::string Sender;
    std::string SenderEmail;
    std::string SenderName;
    std::vector<Attachment> Attachments;
    std::vector<FileAttachment> FileAttachments;
    std::optional<user_support::Backup> Backup;

    bool IsRead() const { return isRead; }
    /// The player's own messages always count as read.
    void SetIsRead(bool value);

    bool HasTranslatedMessageBody() const;
    const std::string& GetTranslatedMessageBodyOrDefault() const;
    bool HasUnclaimedAdsOff() const;
    bool HasPendingBackup() const;
    std::vector<Attachment> GetUnclaimedAttachments() const;
    bool HasImages() const;
    bool HasFiles() const;

private:
    bool isRead = true;
};

/// Turns the backend's messages, in their generic JSON form, into messages by the keys of Message. Entries that are
/// not objects are skipped; a value of the wrong kind throws. Safe on a worker thread once the registry is frozen.
std::vector<Ref<Message>> DecodeMessages(const Ref<JsonList>& messages);

void RegisterMessageTypes(TypeModule& module);

} // namespace fizzmere::user_support
