#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::ui {
class UIViewManager;
}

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

/// Copies the templates in Views/UserSupport/ of the app's resources.
class AssetModel : public IAssetModel
{
public:
    Weak<IAlertView> CreateAlertView() override;
    Weak<IAvailableMessagesPopupView> CreateAvailableMessagesView() override;
    Weak<IBackupDialogueView> CreateBackupDialogueView() override;
    Weak<IBackupDismissConfirmationView> CreateBackupDismissConfirmationView() override;
    Weak<IBackupRestoreResultView> CreateBackupRestoreResultView() override;
    Weak<IClaimEngagementRewardsView> CreateClaimEngagementRewardsView() override;
    Weak<IConversationView> CreateConversationView() override;
    Weak<IImageUploadPreviewView> CreateImageUploadPreviewView() override;
    Weak<IRejectedPermissionRequestView> CreateRejectedPermissionRequestView() override;
    Weak<IUserInformationInputView> CreateUserInformationInputView() override;
    Weak<IUrlsView> CreateUrlsView() override;
};

class AssetModelFactory : public IAssetModelFactory
{
public:
    Ref<IAssetModel> BuildAssetModel() override;
};

class ConversationsViewMediator : public IConversationsViewMediator
{
public:
    ConversationsViewMediator(Weak<ui::UIViewManager> viewManager, Ref<IAssetModelFactory> assetModelFactory);

    /// A new model at every read.
    Ref<IAssetModel> AssetModel() const { return assetModelFactory->BuildAssetModel(); }

    Weak<IConversationView> ShowConversationView() override;
    Weak<IUserInformationInputView> ShowUserInformationInputView() override;
    Weak<IAlertView> ShowAlertView() override;
    Weak<IAvailableMessagesPopupView> ShowAvailableMessagesView() override;
    Weak<IBackupDialogueView> ShowBackupDialogueView() override;
    Weak<IBackupRestoreResultView> ShowShutDownView() override;
    Weak<IBackupRestoreResultView> ShowBackupFailed() override;
    Weak<IBackupDismissConfirmationView> ShowBackupDismissConfirmation() override;
    Weak<IClaimEngagementRewardsView> ShowClaimEngagementRewards() override;
    Weak<IImageUploadPreviewView> ShowImagePreviewView() override;
    Weak<IRejectedPermissionRequestView> ShowRejectedPermissionRequestView() override;
    void ShowFileAttachmentView(const FileAttachment& fileAttachment) override;
    Weak<IUrlsView> ShowUrlsView() override;

private:
    template <class T>
    Weak<T> Present(Weak<T> view) const;

    Weak<ui::UIViewManager> viewManager;
    Ref<IAssetModelFactory> assetModelFactory;
};

} // namespace fizzmere::user_support
