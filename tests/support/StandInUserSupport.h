#pragma once

#include "core/json/JsonTree.h"
#include "core/time/DateTime.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {

/// The support team of the stand-in backend: one conversation per device, at the nine paths under
/// "/game/v1/user-support-conversations/". Messages are scripted by tests; the claims mark and return what they claim,
/// the backup calls set the backup's state, and an upload form points at the backend's own upload route.
class StandInUserSupport
{
public:
    /// Ends in "/", as an object store's address does, so that an object's address is this followed by its key.
    static constexpr const char* uploadPath = "/user-support-uploads/";

    struct Attachment
    {
        std::string name;
        int amount = 0;
        bool claimed = false;
    };

    struct FileAttachment
    {
        std::string url;
        std::string fileType;
        std::string fileName;
    };

    struct Backup
    {
        std::string state = "pending";
        std::string data;
        std::string lastModified;
    };

    struct Message
    {
        /// Given by the conversation when empty.
        std::string id;
        std::string sender = "support";
        std::string senderName = "Fizzmere Support";
        std::string body;
        std::string bodyTranslated;
        std::optional<std::string> context;
        bool read = false;
        /// The service's time when empty.
        std::string createdAt;
        std::vector<Attachment> attachments;
        std::vector<FileAttachment> fileAttachments;
        std::optional<Backup> backup;
    };

    /// What a player sent, with the device it came from.
    struct PlayerMessage
    {
        std::string deviceUid;
        std::string body;
        std::string senderName;
        std::string context;
        std::vector<FileAttachment> fileAttachments;
    };

    /// `serverUrl` is the backend's address, for the upload form; `now` its clock.
    StandInUserSupport(std::function<std::string()> serverUrl, std::function<DateTime()> now);

    /// Every conversation gets the message: those that exist now, and each new device's when it first asks.
    void Seed(Message message);
    /// Adds a message to one device's conversation, which is started with the seeds if it had none.
    void Add(const std::string& deviceUid, Message message);
    /// Support writes back a line to each player message from now on.
    void AnswerPlayers(bool answer);

    /// The text of the latest backup that the device uploaded, if any.
    using BackupSource = std::function<std::optional<std::string>(const std::string& deviceUid)>;

    /// From now on, an answer to a player whose device has uploaded a backup offers that backup back, as an agent
    /// does for a player who lost progress, unless the conversation holds a pending one still. Needs AnswerPlayers.
    void OfferBackups(BackupSource source);

    /// Starts the device's conversation with the seeds if it had none.
    std::vector<Message> Conversation(const std::string& deviceUid);
    std::vector<PlayerMessage> Submitted() const;

    /// Answers one authentic request to a support path, given the request's body and the device's uid.
    Ref<JsonMap> GetAll(const std::string& deviceUid);
    Ref<JsonMap> CheckUnread(const std::string& deviceUid);
    /// -400 without a message.
    Ref<JsonMap> Submit(const std::string& deviceUid, const JsonMap& request);
    Ref<JsonMap> SetRead(const std::string& deviceUid);
    Ref<JsonMap> ClaimAll(const std::string& deviceUid);
    /// -404 for a message that is not in the conversation.
    Ref<JsonMap> Claim(const std::string& deviceUid, const JsonMap& request);
    /// -404 for a message without a backup.
    Ref<JsonMap> SetBackupState(const std::string& deviceUid, const JsonMap& request, const std::string& state);
    Ref<JsonMap> GenerateUploadRequest(const std::string& deviceUid);

private:
    std::vector<Message>& ConversationOf(const std::string& deviceUid);
    void Append(std::vector<Message>& conversation, Message message);
    Ref<JsonMap> ToJson(const std::string& deviceUid, const Message& message) const;
    static Ref<JsonList> ToJson(const std::vector<Attachment>& attachments);

    const std::function<std::string()> serverUrl;
    const std::function<DateTime()> now;
    mutable std::mutex mutex;
    std::vector<Message> seeds;
    std::map<std::string, std::vector<Message>> conversations;
    std::vector<PlayerMessage> submitted;
    bool answersPlayers = false;
    BackupSource backups;
    int messageNumber = 0;
    int uploadNumber = 0;
};

} // namespace fizzmere
