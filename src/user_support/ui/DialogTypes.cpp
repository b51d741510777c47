/*
 * Enters the support dialogs into a type module in two groups, first the view interfaces under
 * explicit names and then the concrete components. Components such as ImageUploadPreviewView state
 * their own name, base class and interfaces in their Describe function.
 */
#include "user_support/ui/DialogTypes.h"

#include "core/types/TypeRegistry.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/BackupDetailsRenderer.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/BackupDismissConfirmationView.h"
#include "user_support/ui/BackupRestoreResultView.h"
#include "user_support/ui/ClaimEngagementRewards.h"
#include "user_support/ui/ImagePreviewViewController.h"
#include "user_support/ui/MessagesBadgeBehaviour.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UrlsView.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {

void RegisterDialogTypes(TypeModule& module)
{
    // These strings are written out separately from the C++ identifiers, so renaming an interface
    // class leaves its registered name as it was until the string is changed too.
    module.AddInterface<IAlertView>("UserSupport.IAlertView");
    module.AddInterface<IUserInformationInputView>("UserSupport.IUserInformationInputView");
    module.AddInterface<IUrlsView>("UserSupport.IUrlsView");
    module.AddInterface<IBackupDialogueView>("UserSupport.IBackupDialogueView");
    module.AddInterface<IBackupRestoreResultView>("UserSupport.IBackupRestoreResultView");
    module.AddInterface<IBackupDismissConfirmationView>("UserSupport.IBackupDismissConfirmationView");
    module.AddInterface<IAvailableMessagesPopupView>("UserSupport.IAvailableMessagesPopupView");
    module.AddInterface<IClaimEngagmentRewardsViewExtension>("UserSupport.IClaimEngagmentRewardsViewExtension");
    module.AddInterface<IClaimEngagementRewardsView>("UserSupport.IClaimEngagementRewardsView");
    module.AddInterface<IImageUploadPreviewView>("UserSupport.IImageUploadPreviewView");
    module.AddInterface<IRejectedPermissionRequestView>("UserSupport.IRejectedPermissionRequestView");

    // No name is passed here. For example, ImageUploadPreviewView gives
    // "UserSupport.ImageUploadPreviewView" in Describe and says there that it implements
    // IImageUploadPreviewView, which is in the group above. A component that implements a new view
    // interface needs an entry in both groups.
    module.Add<AlertView>();
    module.Add<UserInformationInputView>();
    module.Add<SubmitButton>();
    module.Add<UrlButton>();
    module.Add<UrlsView>();
    module.Add<BackupDetailsRenderer>();
    module.Add<BackupDialogueView>();
    module.Add<BackupRestoreResultView>();
    module.Add<BackupDismissConfirmationView>();
    module.Add<AvailableMessagesPopupView>();
    module.Add<ClaimEngagementRewardsView>();
    module.Add<ImageUploadPreviewView>();
    module.Add<RejectedPermissionRequestView>();
    module.Add<MessagesBadgeBehaviour>();
}

} // namespace fizzmere::user_support
