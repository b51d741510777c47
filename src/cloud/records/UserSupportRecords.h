#pragma once

#include "cloud/records/Record.h"

// Support conversations, their attachments and uploads.

namespace fizzmere::cloud {

struct UserSupportAttachmentDTO
{
    std::optional<std::string> name;
    int amount = 0;
    bool claimed = false;
};

struct UserSupportFileAttachmentDTO
{
    std::optional<std::string> url;
    std::optional<std::string> fileType;
    std::optional<std::string> fileName;
};

struct UserSupportBackupDTO
{
    std::optional<std::string> state;
    std::optional<std::string> data;
    std::optional<std::string> lastModified;
};

struct UserSupportMessageDTO
{
    std::optional<std::string> id;
    std::optional<std::string> createdAt;
    std::optional<std::string> updatedAt;
    std::optional<std::string> bodyTranslated;
    std::optional<std::string> bodyLanguage;
    std::optional<std::string> context;
    bool read = false;
    std::optional<std::string> body;
    std::optional<std::string> sender;
    std::optional<std::string> senderEmail;
    std::optional<std::string> senderName;
    std::optional<std::string> conversationId;
    std::optional<std::vector<UserSupportAttachmentDTO>> attachments;
    std::optional<std::string> device;
    std::optional<std::vector<UserSupportFileAttachmentDTO>> fileAttachments;
    std::optional<UserSupportBackupDTO> backup;
};

struct UserSupportMessagesResult
{
    std::optional<std::vector<UserSupportMessageDTO>> messages;
};

struct UserSupportVelmoraMessageDTO : UserSupportMessageDTO
{
    std::optional<bool> bulkMessage;
};

struct UserSupportConversationCheckUnreadResult
{
    std::optional<std::vector<UserSupportVelmoraMessageDTO>> messages;
    int unread = 0;
};

struct UserSupportConversationsSetConversationsReadParameters
{
    bool read = false;
};

struct UserSupportMessageCreateDTO
{
    std::optional<std::string> body;
    std::optional<std::string> senderEmail;
    std::optional<std::string> senderName;
    std::optional<std::string> context;
    std::optional<std::vector<UserSupportFileAttachmentDTO>> fileAttachments;
    Ref<JsonMap> meta;
};

struct UserSupportConversationsSubmitParameters
{
    std::optional<UserSupportMessageCreateDTO> message;
};

struct UserSupportConversationsSubmitResult
{
    std::optional<std::string> id;
    std::optional<std::string> conversationId;
};

struct PartialRequestDTO
{
    std::optional<std::string> awsAccessKeyId;
    std::optional<std::string> policy;
    std::optional<std::string> signature;
    std::optional<std::string> acl;
    std::optional<std::string> cacheControl;
    std::optional<std::string> key;
};

struct ImageUploadParameters
{
    std::optional<PartialRequestDTO> partialRequest;
    std::optional<std::string> postUrl;
};

struct UserSupportConversationsGeneratePartialUploadRequestResult
{
    std::optional<ImageUploadParameters> result;
};

struct UserSupportConversationsClaimAttachmentsParameters
{
    std::optional<std::string> messageId;
    std::optional<std::vector<std::string>> attachmentNames;
};

struct UserSupportConversationsClaimAttachmentsResult
{
    std::optional<std::vector<UserSupportAttachmentDTO>> claimedAttachments;
};

struct UserSupportConversationsClaimAllAttachmentsResult
{
    std::optional<std::vector<UserSupportAttachmentDTO>> claimedAttachments;
};

struct UserSupportBackupParameters
{
    std::optional<std::string> messageId;
};

void RegisterUserSupportRecords(TypeModule& module);

} // namespace fizzmere::cloud
