#include "tests/user_support/ui/SupportViewsFixture.h"

#include "core/Error.h"
#include "engine/resources/Resources.h"
#include "runtime/assets/TypeQuery.h"
#include "tools/drive/SceneSearch.h"
#include "ui/text/UILabel.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/ClaimEngagementRewards.h"
#include "user_support/ui/ImagePreviewViewController.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UrlsView.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {

template <class T>
Weak<T> TemplateViewMediator::Show(const std::string& name)
{
    shown.push_back(name);
    const Weak<SceneObject> copy = Instantiate(Resources::Require<SceneObject>("Views/UserSupport/" + name));
    const Weak<T> view = runtime::TypeQuery::FindImplementationOfTypeOnAsset<T>(copy);
    ui::UIViewManager::Instance()->ShowViewInstance(copy->GetComponent<ui::UIView>());
    return view;
}

Weak<IConversationView> TemplateViewMediator::ShowConversationView()
{
    throw Error("The dialogs' tests show no conversation");
}

Weak<IUserInformationInputView> TemplateViewMediator::ShowUserInformationInputView()
{
    return Show<IUserInformationInputView>("UserInformationInputView");
}

Weak<IAlertView> TemplateViewMediator::ShowAlertView()
{
    return Show<IAlertView>("AlertView");
}

Weak<IAvailableMessagesPopupView> TemplateViewMediator::ShowAvailableMessagesView()
{
    return Show<IAvailableMessagesPopupView>("AvailableMessagesView");
}

Weak<IBackupDialogueView> TemplateViewMediator::ShowBackupDialogueView()
{
    return Show<IBackupDialogueView>("BackupDialogueView");
}

Weak<IBackupRestoreResultView> TemplateViewMediator::ShowShutDownView()
{
    return Show<IBackupRestoreResultView>("BackupRestoreResultView");
}

Weak<IBackupRestoreResultView> TemplateViewMediator::ShowBackupFailed()
{
    return Show<IBackupRestoreResultView>("BackupRestoreResultView");
}

Weak<IBackupDismissConfirmationView> TemplateViewMediator::ShowBackupDismissConfirmation()
{
    return Show<IBackupDismissConfirmationView>("BackupDismissConfirmationView");
}

Weak<IClaimEngagementRewardsView> TemplateViewMediator::ShowClaimEngagementRewards()
{
    return Show<IClaimEngagementRewardsView>("ClaimEngagementRewardsView");
}

Weak<IImageUploadPreviewView> TemplateViewMediator::ShowImagePreviewView()
{
    return Show<IImageUploadPreviewView>("ImageUploadPreviewView");
}

Weak<IRejectedPermissionRequestView> TemplateViewMediator::ShowRejectedPermissionRequestView()
{
    return Show<IRejectedPermissionRequestView>("RejectedPermissionRequestView");
}

Weak<IUrlsView> TemplateViewMediator::ShowUrlsView()
{
    return Show<IUrlsView>("UrlsView");
}

std::string TextOf(std::string_view name)
{
    const std::vector<Weak<SceneObject>> found = drive::FindActive(name);
    if (found.empty())
        throw Error(fmt::format("Nothing called {} is on the screen", name));
    return found.front()->GetComponentInChildren<ui::UILabel>()->Text();
}

bool IsOnScreen(std::string_view name)
{
    return !drive::FindActive(name).empty();
}

} // namespace fizzmere::user_support
