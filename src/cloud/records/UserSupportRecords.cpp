#include "cloud/records/UserSupportRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterUserSupportRecords(TypeModule& module)
{
    AddRecord<UserSupportAttachmentDTO>(module, "UserSupportAttachmentDTO")
        .Json("name", &UserSupportAttachmentDTO::name)
        .Json("amount", &UserSupportAttachmentDTO::amount)
        .Json("claimed", &UserSupportAttachmentDTO::claimed);
    AddRecord<UserSupportFileAttachmentDTO>(module, "UserSupportFileAttachmentDTO")
        .Json("url", &UserSupportFileAttachmentDTO::url)
        .Json("fileType", &UserSupportFileAttachmentDTO::fileType)
        .Json("fileName", &UserSupportFileAttachmentDTO::fileName);
    AddRecord<UserSupportBackupDTO>(module, "UserSupportBackupDTO")
        .Json("state", &UserSupportBackupDTO::state)
        .Json("data", &UserSupportBackupDTO::data)
        .Json("lastModified", &UserSupportBackupDTO::lastModified);
    AddRecord<UserSupportMessageDTO>(module, "UserSupportMessageDTO")
        .Json("_id", &UserSupportMessageDTO::id)
        .Json("createdAt", &UserSupportMessageDTO::createdAt)
        .Json("updatedAt", &UserSupportMessageDTO::updatedAt)
        .Json("bodyTranslated", &UserSupportMessageDTO::bodyTranslated)
        .Json("bodyLanguage", &UserSupportMessageDTO::bodyLanguage)
        .Json("context", &UserSupportMessageDTO::context)
        .Json("read", &UserSupportMessageDTO::read)
        .Json("body", &UserSupportMessageDTO::body)
        .Json("sender", &UserSupportMessageDTO::sender)
        .Json("senderEmail", &UserSupportMessageDTO::senderEmail)
        .Json("senderName", &UserSupportMessageDTO::senderName)
        .Json("conversationId", &UserSupportMessageDTO::conversationId)
        .Json("attachments", &UserSupportMessageDTO::attachments)
        .Json("device", &UserSupportMessageDTO::device)
        .Json("fileAttachments", &UserSupportMessageDTO::fileAttachments)
        .Json("backup", &UserSupportMessageDTO::backup);
    AddRecord<UserSupportMessagesResult>(module, "UserSupportMessagesResult")
        .Json("messages", &UserSupportMessagesResult::messages);
    AddRecord<UserSupportVelmoraMessageDTO>(module, "UserSupportVelmoraMessageDTO")
        .Base<UserSupportMessageDTO>()
        .Json("bulkMessage", &UserSupportVelmoraMessageDTO::bulkMessage);
    AddRecord<UserSupportConversationCheckUnreadResult>(module, "UserSupportConversationCheckUnreadResult")
        .Json("messages", &UserSupportConversationCheckUnreadResult::messages)
        .Json("unread", &UserSupportConversationCheckUnreadResult::unread);
    AddRecord<UserSupportConversationsSetConversationsReadParameters>(
        module, "UserSupportConversationsSetConversationsReadParameters")
        .Json("read", &UserSupportConversationsSetConversationsReadParameters::read);
    AddRecord<UserSupportMessageCreateDTO>(module, "UserSupportMessageCreateDTO")
        .Json("body", &UserSupportMessageCreateDTO::body)
        .Json("senderEmail", &UserSupportMessageCreateDTO::senderEmail)
        .Json("senderName", &UserSupportMessageCreateDTO::senderName)
        .Json("context", &UserSupportMessageCreateDTO::context)
        .Json("fileAttachments", &UserSupportMessageCreateDTO::fileAttachments)
        .Json("meta", &UserSupportMessageCreateDTO::meta);
    AddRecord<UserSupportConversationsSubmitParameters>(module, "UserSupportConversationsSubmitParameters")
        .Json("message", &UserSupportConversationsSubmitParameters::message);
    AddRecord<UserSupportConversationsSubmitResult>(module, "UserSupportConversationsSubmitResult")
        .Json("_id", &UserSupportConversationsSubmitResult::id)
        .Json("conversationId", &UserSupportConversationsSubmitResult::conversationId);
    AddRecord<PartialRequestDTO>(module, "PartialRequestDTO")
        .Json("AWSAccessKeyId", &PartialRequestDTO::awsAccessKeyId)
        .Json("policy", &PartialRequestDTO::policy)
        .Json("signature", &PartialRequestDTO::signature)
        .Json("acl", &PartialRequestDTO::acl)
        .Json("Cache-Control", &PartialRequestDTO::cacheControl)
        .Json("key", &PartialRequestDTO::key);
    AddRecord<ImageUploadParameters>(module, "ImageUploadParameters")
        .Json("partialRequest", &ImageUploadParameters::partialRequest)
        .Json("postUrl", &ImageUploadParameters::postUrl);
    AddRecord<UserSupportConversationsGeneratePartialUploadRequestResult>(
        module, "UserSupportConversationsGeneratePartialUploadRequestResult")
        .Json("result", &UserSupportConversationsGeneratePartialUploadRequestResult::result);
    AddRecord<UserSupportConversationsClaimAttachmentsParameters>(module,
                                                                  "UserSupportConversationsClaimAttachmentsParameters")
        .Json("messageId", &UserSupportConversationsClaimAttachmentsParameters::messageId)
        .Json("attachmentNames", &UserSupportConversationsClaimAttachmentsParameters::attachmentNames);
    AddRecord<UserSupportConversationsClaimAttachmentsResult>(module, "UserSupportConversationsClaimAttachmentsResult")
        .Json("claimedAttachments", &UserSupportConversationsClaimAttachmentsResult::claimedAttachments);
    AddRecord<UserSupportConversationsClaimAllAttachmentsResult>(module,
                                                                 "UserSupportConversationsClaimAllAttachmentsResult")
        .Json("claimedAttachments", &UserSupportConversationsClaimAllAttachmentsResult::claimedAttachments);
    AddRecord<UserSupportBackupParameters>(module, "UserSupportBackupParameters")
        .Json("messageId", &UserSupportBackupParameters::messageId);
}

} // namespace fizzmere::cloud
