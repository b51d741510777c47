#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::user_support {

struct FileAttachment;
class IAlertView;
class IAvailableMessagesPopupView;
class IBackupDialogueView;
class IBackupDismissConfirmationView;
class IBackupRestoreResultView;
class IClaimEngagementRewardsView;
class IConversationView;
class IImageUploadPreviewView;
class IRejectedPermissionRequestView;
class IUrlsView;
class IUserInformationInputView;

/// Makes one view per call, each a new copy of the template of its name in the app's resources:
/// "AlertView", "AvailableMessagesView", "BackupDialogueView", "BackupDismissConfirmationView",
/// "BackupRestoreResultView", "ClaimEngagementRewardsView", "ConversationView", "ImageUploadPreviewView",
/// "RejectedPermissionRequestView", "UserInformationInputView" and "UrlsView". Each template carries its view
/// component; the scene owns the copy.
class IAssetModel : public virtual Object
{
public:
    virtual Weak<IAlertView> CreateAlertView() = 0;
    virtual Weak<IAvailableMessagesPopupView> CreateAvailableMessagesView() = 0;
    virtual Weak<IBackupDialogueView> CreateBackupDialogueView() = 0;
    virtual Weak<IBackupDismissConfirmationView> CreateBackupDismissConfirmationView() = 0;
    virtual Weak<IBackupRestoreResultView> CreateBackupRestoreResultView() = 0;
    virtual Weak<IClaimEngagementRewardsView> CreateClaimEngagementRewardsView() = 0;
    virtual Weak<IConversationView> CreateConversationView() = 0;
    virtual Weak<IImageUploadPreviewView> CreateImageUploadPreviewView() = 0;
    virtual Weak<IRejectedPermissionRequestView> CreateRejectedPermissionRequestView() = 0;
    virtual Weak<IUserInformationInputView> CreateUserInformationInputView() = 0;
    virtual Weak<IUrlsView> CreateUrlsView() = 0;
};

class IAssetModelFactory : public virtual Object
{
public:
    [[nodiscard]] virtual Ref<IAssetModel> BuildAssetModel() = 0;
};

/// Presents every support view: each call makes a new one and shows it on a layer of its own, on top. The view
/// manager owns what it presents.
class IConversationsViewMediator : public virtual Object
{
public:
    virtual Weak<IConversationView> ShowConversationView() = 0;
    virtual Weak<IUserInformationInputView> ShowUserInformationInputView() = 0;
    virtual Weak<IAlertView> ShowAlertView() = 0;
    virtual Weak<IAvailableMessagesPopupView> ShowAvailableMessagesView() = 0;
    virtual Weak<IBackupDialogueView> ShowBackupDialogueView() = 0;
    /// The restore-and-quit notice; the caller fills in its texts.
    virtual Weak<IBackupRestoreResultView> ShowShutDownView() = 0;
    /// The restore-failed notice; the caller fills in its texts.
    virtual Weak<IBackupRestoreResultView> ShowBackupFailed() = 0;
    virtual Weak<IBackupDismissConfirmationView> ShowBackupDismissConfirmation() = 0;
    virtual Weak<IClaimEngagementRewardsView> ShowClaimEngagementRewards() = 0;
    virtual Weak<IImageUploadPreviewView> ShowImagePreviewView() = 0;
    virtual Weak<IRejectedPermissionRequestView> ShowRejectedPermissionRequestView() = 0;
    /// Shows no view: the file's address opens outside the game.
    virtual void ShowFileAttachmentView(const FileAttachment& fileAttachment) = 0;
    virtual Weak<IUrlsView> ShowUrlsView() = 0;
};

} // namespace fizzmere::user_support
