/*
 * Keeps one conversation per device in memory and answers the game's support calls from it.
 * ConversationOf creates a conversation on first use and fills it with the seeds, so a call that
 * only reads one can also create it; Append gives a message its missing id and time. Player
 * messages come in through Submit, which may add an automatic reply, and the read, claim and
 * backup calls change the stored messages, which later answers then show. The public methods take
 * the mutex; ConversationOf and Append take none and need the caller to hold it.
 */
#include "tests/support/StandInUserSupport.h"

#include <algorithm>

namespace fizzmere {

namespace {

Ref<JsonMap> NotFound(const std::string& what)
{
    return JsonMap::Of({{"returnCode", -404}, {"errorInfo", what}});
}

// A null list gives no names, so a claim without them takes nothing.
std::vector<std::string> Strings(const Ref<JsonList>& list)
{
    std::vector<std::string> strings;
    if (list)
        for (std::size_t i = 0; i < list->Count(); ++i)
            strings.push_back(list->GetString(i));
    return strings;
}

} // namespace

// Both functions are kept and called at each use, so a changed server address or clock shows in
// the next answer.
StandInUserSupport::StandInUserSupport(std::function<std::string()> serverUrl, std::function<DateTime()> now)
    : serverUrl(std::move(serverUrl)), now(std::move(now))
{}

// Reaches the conversations that exist already and, through the stored seeds, those created later.
// Each gets its own copy, so a seed without an id gets a different one in each conversation, and a
// seed without a time gets that of the moment it is added there.
void StandInUserSupport::Seed(Message message)
{
    const std::lock_guard lock(mutex);
    for (auto& [device, conversation] : conversations)
        Append(conversation, message);
    seeds.push_back(std::move(message));
}

void StandInUserSupport::Add(const std::string& deviceUid, Message message)
{
    const std::lock_guard lock(mutex);
    Append(ConversationOf(deviceUid), std::move(message));
}

void StandInUserSupport::AnswerPlayers(bool answer)
{
    const std::lock_guard lock(mutex);
    answersPlayers = answer;
}

void StandInUserSupport::OfferBackups(BackupSource source)
{
    const std::lock_guard lock(mutex);
    backups = std::move(source);
}

// Not const, as asking for an unknown device creates its conversation. The result is a copy, which
// later calls leave unchanged.
std::vector<StandInUserSupport::Message> StandInUserSupport::Conversation(const std::string& deviceUid)
{
    const std::lock_guard lock(mutex);
    return ConversationOf(deviceUid);
}

std::vector<StandInUserSupport::PlayerMessage> StandInUserSupport::Submitted() const
{
    const std::lock_guard lock(mutex);
    return submitted;
}

Ref<JsonMap> StandInUserSupport::GetAll(const std::string& deviceUid)
{
    const std::lock_guard lock(mutex);
    const auto messages = New<JsonList>();
    for (const Message& message : ConversationOf(deviceUid))
        messages->Add(ToJson(deviceUid, message));
    return JsonMap::Of({{"messages", messages}});
}

// Leaves the messages unread, so the same ones come back until SetRead is called.
Ref<JsonMap> StandInUserSupport::CheckUnread(const std::string& deviceUid)
{
    const std::lock_guard lock(mutex);
    const auto messages = New<JsonList>();
    for (const Message& message : ConversationOf(deviceUid))
    {
        if (message.read || message.sender != "support")
            continue;
        const Ref<JsonMap> entry = ToJson(deviceUid, message);
        entry->Set("bulkMessage", false);
        messages->Add(entry);
    }
    return JsonMap::Of({{"messages", messages}, {"unread", static_cast<int>(messages->Count())}});
}

// Stores the player's message and, if answering is on, one reply right after it. The request is
// read and the backup fetched before the second lock, so the conversation and the list of
// submitted messages change together.
Ref<JsonMap> StandInUserSupport::Submit(const std::string& deviceUid, const JsonMap& request)
{
    const Ref<JsonMap> sent = request.GetMap("message");
    if (!sent)
        return JsonMap::Of({{"returnCode", -400}, {"errorInfo", "No message"}});

    PlayerMessage player{.deviceUid = deviceUid,
                         .body = sent->GetString("body"),
                         .senderName = sent->GetString("senderName"),
                         .context = sent->GetString("context")};
    if (const Ref<JsonList> files = sent->GetList("fileAttachments"))
        for (std::size_t i = 0; i < files->Count(); ++i)
            if (const Ref<JsonMap> file = files->GetMap(i))
                player.fileAttachments.push_back(
                    {file->GetString("url"), file->GetString("fileType"), file->GetString("fileName")});

    BackupSource source;
    {
        const std::lock_guard lock(mutex);
        source = backups;
    }
    // Asked before the conversation is locked: the source holds the backend's own lock.
    const std::optional<std::string> backup = source ? source(deviceUid) : std::nullopt;

    const std::lock_guard lock(mutex);
    std::vector<Message>& conversation = ConversationOf(deviceUid);
    Message message{.sender = "user",
                    .senderName = player.senderName,
                    .body = player.body,
                    .read = true,
                    .fileAttachments = player.fileAttachments};
    // A missing or null context stays unset and goes out as null, while a given one, even empty,
    // is kept as text.
    if (sent->Contains("context") && !sent->Get("context").IsNone())
        message.context = player.context;
    Append(conversation, std::move(message));
    // Copied now, because the reply below becomes the new last element and may move the others.
    const std::string id = conversation.back().id;
    submitted.push_back(std::move(player));
    // One open offer at a time: while a backup is pending, a further message gets the plain reply.
    // Once SetBackupState has changed that state, the next message can bring a backup again.
    const bool holdsPendingBackup = std::ranges::any_of(
        conversation, [](const Message& sent) { return sent.backup && sent.backup->state == "pending"; });
    if (answersPlayers && backup && !holdsPendingBackup)
        Append(conversation,
               {.body = "Thanks for your message! We found a backup of your progress: tap it to get it "
                        "back.",
                .backup = Backup{.data = *backup, .lastModified = now().ToUniversalTime().ToString("s") + "Z"}});
    else if (answersPlayers)
        Append(conversation, {.body = "Thanks for your message! We will get back to you soon."});
    return JsonMap::Of({{"_id", id}, {"conversationId", "support-" + deviceUid}});
}

Ref<JsonMap> StandInUserSupport::SetRead(const std::string& deviceUid)
{
    const std::lock_guard lock(mutex);
    for (Message& message : ConversationOf(deviceUid))
        message.read = true;
    return JsonMap::Of({});
}

Ref<JsonMap> StandInUserSupport::ClaimAll(const std::string& deviceUid)
{
    const std::lock_guard lock(mutex);
    std::vector<Attachment> claimed;
    for (Message& message : ConversationOf(deviceUid))
        for (Attachment& attachment : message.attachments)
            if (!attachment.claimed)
            {
                // The flag is set before the copy, so the answer shows the attachment as claimed.
                // A second call finds nothing left and answers with an empty list.
                attachment.claimed = true;
                claimed.push_back(attachment);
            }
    return JsonMap::Of({{"claimedAttachments", ToJson(claimed)}});
}

Ref<JsonMap> StandInUserSupport::Claim(const std::string& deviceUid, const JsonMap& request)
{
    const std::string messageId = request.GetString("messageId");
    const std::vector<std::string> names = Strings(request.GetList("attachmentNames"));
    const std::lock_guard lock(mutex);
    for (Message& message : ConversationOf(deviceUid))
    {
        if (message.id != messageId)
            continue;
        std::vector<Attachment> claimed;
        // Unknown names and attachments claimed before are passed over without an error. With "a"
        // and "b" attached, asking for "a" and "c" answers with "a", and asking again answers with
        // an empty list.
        for (Attachment& attachment : message.attachments)
            if (!attachment.claimed && std::ranges::find(names, attachment.name) != names.end())
            {
                attachment.claimed = true;
                claimed.push_back(attachment);
            }
        return JsonMap::Of({{"claimedAttachments", ToJson(claimed)}});
    }
    return NotFound("No message " + messageId);
}

// The state is stored as given, whatever the earlier one was. A message that exists without a
// backup gets the same -404 as an unknown id.
Ref<JsonMap> StandInUserSupport::SetBackupState(const std::string& deviceUid, const JsonMap& request,
                                                const std::string& state)
{
    const std::string messageId = request.GetString("messageId");
    const std::lock_guard lock(mutex);
    for (Message& message : ConversationOf(deviceUid))
        if (message.id == messageId && message.backup)
        {
            message.backup->state = state;
            return JsonMap::Of({});
        }
    return NotFound("No backup in message " + messageId);
}

Ref<JsonMap> StandInUserSupport::GenerateUploadRequest(const std::string& deviceUid)
{
    int number = 0;
    {
        const std::lock_guard lock(mutex);
        number = ++uploadNumber;
    }
    // The number goes into the signature and the key, so two requests of one device do not share a
    // key.
    const auto form = JsonMap::Of({{"AWSAccessKeyId", "STANDINACCESSKEY"},
                                   {"policy", "c3RhbmQtaW4gcG9saWN5"},
                                   {"signature", "stand-in-signature-" + std::to_string(number)},
                                   {"acl", "public-read"},
                                   {"Cache-Control", "max-age=31536000"},
                                   {"key", "user-support/" + deviceUid + "/" + std::to_string(number) + "/"}});
    return JsonMap::Of({{"result", JsonMap::Of({{"partialRequest", form}, {"postUrl", serverUrl() + uploadPath}})}});
}

// The caller must hold the mutex for as long as it uses the reference. A new conversation is put
// in the map first and then filled from the seeds in the order they were given.
std::vector<StandInUserSupport::Message>& StandInUserSupport::ConversationOf(const std::string& deviceUid)
{
    const auto found = conversations.find(deviceUid);
    if (found != conversations.end())
        return found->second;
    std::vector<Message>& conversation = conversations[deviceUid];
    for (const Message& seed : seeds)
        Append(conversation, seed);
    return conversation;
}

void StandInUserSupport::Append(std::vector<Message>& conversation, Message message)
{
    // A given id is kept, so a seed with one has the same id in each conversation. Generated ids
    // take their number from one counter for all devices, so they differ across conversations too.
    if (message.id.empty())
        message.id = "support-message-" + std::to_string(++messageNumber);
    // The time is turned to UTC first, because the Z at the end says so. A time already set is
    // kept as it is.
    if (message.createdAt.empty())
        message.createdAt = now().ToUniversalTime().ToString("s") + ".000Z";
    conversation.push_back(std::move(message));
}

Ref<JsonMap> StandInUserSupport::ToJson(const std::string& deviceUid, const Message& message) const
{
    const auto files = New<JsonList>();
    for (const FileAttachment& file : message.fileAttachments)
        files->Add(JsonMap::Of({{"url", file.url}, {"fileType", file.fileType}, {"fileName", file.fileName}}));
    // "updatedAt" repeats the creation time, so reading or claiming does not show in it.
    const auto entry = JsonMap::Of({{"_id", message.id},
                                    {"createdAt", message.createdAt},
                                    {"updatedAt", message.createdAt},
                                    {"bodyTranslated", message.bodyTranslated},
                                    {"bodyLanguage", "en"},
                                    {"context", message.context ? Any(*message.context) : Any()},
                                    {"read", message.read},
                                    {"body", message.body},
                                    {"sender", message.sender},
                                    {"senderEmail", ""},
                                    {"senderName", message.senderName},
                                    {"conversationId", "support-" + deviceUid},
                                    {"attachments", ToJson(message.attachments)},
                                    {"device", deviceUid},
                                    {"fileAttachments", files}});
    if (message.backup)
        entry->Set("backup", JsonMap::Of({{"state", message.backup->state},
                                          {"data", message.backup->data},
                                          {"lastModified", message.backup->lastModified}}));
    return entry;
}

Ref<JsonList> StandInUserSupport::ToJson(const std::vector<Attachment>& attachments)
{
    const auto list = New<JsonList>();
    for (const Attachment& attachment : attachments)
        list->Add(
            JsonMap::Of({{"name", attachment.name}, {"amount", attachment.amount}, {"claimed", attachment.claimed}}));
    return list;
}

} // namespace fizzmere
