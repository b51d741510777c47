/*
 * Makes the support views from templates and puts them on screen. For a view, a Show call asks the
 * asset model, which copies the template and finds the wanted interface on the copy; Present then
 * hands the copy to the view manager. Callers get the interface back and fill the view in after
 * that. The mediator is given a factory for the asset model, so another set of views can be
 * supplied without a change here.
 */
#include "user_support/ui/ConversationsViewMediator.h"

#include "engine/resources/Resources.h"
#include "runtime/assets/TypeQuery.h"
#include "runtime/tools/URLHelper.h"
#include "ui/views/UIViewManager.h"
#include "user_support/core/Message.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/BackupDismissConfirmationView.h"
#include "user_support/ui/BackupRestoreResultView.h"
#include "user_support/ui/ClaimEngagementRewards.h"
#include "user_support/ui/ConversationView.h"
#include "user_support/ui/ImagePreviewViewController.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UrlsView.h"
#include "user_support/ui/UserInformationInputView.h"

namespace fizzmere::user_support {
namespace {

/// A new copy of the template, or none when it made nothing. Throws when the copy carries no T.
template <class T>
Weak<T> CreateView(const std::string& resourceName)
{
    // The name is completed to a resource path: "AlertView" loads "Views/UserSupport/AlertView".
    // The loaded template serves as the source, and the view is found on the copy.
    const Ref<SceneObject> loaded = Resources::Require<SceneObject>("Views/UserSupport/" + resourceName);
    const Weak<SceneObject> copy = Instantiate(loaded);
    if (!copy)
        return nullptr;
    // Searches for the requested type T, here an interface, so the template may carry any
    // implementation of it.
    return runtime::TypeQuery::FindImplementationOfTypeOnAsset<T>(copy);
}

} // namespace

// The string has to match the name of the template, and the type argument is what that template
// must carry. The compiler checks neither, so a mismatch shows only at run time. The other Create
// methods follow the same pattern.
Weak<IAlertView> AssetModel::CreateAlertView()
{
    return CreateView<IAlertView>("AlertView");
}

Weak<IAvailableMessagesPopupView> AssetModel::CreateAvailableMessagesView()
{
    return CreateView<IAvailableMessagesPopupView>("AvailableMessagesView");
}

Weak<IBackupDialogueView> AssetModel::CreateBackupDialogueView()
{
    return CreateView<IBackupDialogueView>("BackupDialogueView");
}

Weak<IBackupDismissConfirmationView> AssetModel::CreateBackupDismissConfirmationView()
{
    return CreateView<IBackupDismissConfirmationView>("BackupDismissConfirmationView");
}

Weak<IBackupRestoreResultView> AssetModel::CreateBackupRestoreResultView()
{
    return CreateView<IBackupRestoreResultView>("BackupRestoreResultView");
}

Weak<IClaimEngagementRewardsView> AssetModel::CreateClaimEngagementRewardsView()
{
    return CreateView<IClaimEngagementRewardsView>("ClaimEngagementRewardsView");
}

Weak<IConversationView> AssetModel::CreateConversationView()
{
    return CreateView<IConversationView>("ConversationView");
}

Weak<IImageUploadPreviewView> AssetModel::CreateImageUploadPreviewView()
{
    return CreateView<IImageUploadPreviewView>("ImageUploadPreviewView");
}

Weak<IRejectedPermissionRequestView> AssetModel::CreateRejectedPermissionRequestView()
{
    return CreateView<IRejectedPermissionRequestView>("RejectedPermissionRequestView");
}

Weak<IUserInformationInputView> AssetModel::CreateUserInformationInputView()
{
    return CreateView<IUserInformationInputView>("UserInformationInputView");
}

Weak<IUrlsView> AssetModel::CreateUrlsView()
{
    return CreateView<IUrlsView>("UrlsView");
}

Ref<IAssetModel> AssetModelFactory::BuildAssetModel()
{
    // Each call makes a new model; nothing is kept here.
    return New<AssetModel>();
}

// The view manager is held weakly and so is not kept alive by the mediator: it has to exist
// whenever a view is presented.
ConversationsViewMediator::ConversationsViewMediator(Weak<ui::UIViewManager> viewManager,
                                                     Ref<IAssetModelFactory> assetModelFactory)
    : viewManager(std::move(viewManager)), assetModelFactory(std::move(assetModelFactory))
{}

// An interface such as IConversationView does not derive from UIView, so the cast goes through
// Object to reach the class behind it. When the cast gives nothing, the view is returned as it
// came, without being shown.
template <class T>
Weak<T> ConversationsViewMediator::Present(Weak<T> view) const
{
    if (const Weak<ui::UIView> shown = As<ui::UIView>(Weak<Object>(view)))
        (void)viewManager->ShowViewInstance(shown);
    return view;
}

// The view has already been given to the view manager when it is returned;
// ConversationViewController::ShowView calls Init and renders after that.
Weak<IConversationView> ConversationsViewMediator::ShowConversationView()
{
    return Present(AssetModel()->CreateConversationView());
}

Weak<IUserInformationInputView> ConversationsViewMediator::ShowUserInformationInputView()
{
    return Present(AssetModel()->CreateUserInformationInputView());
}

// The result can be empty, which the conversation controller tests before it counts an alert as
// showing.
Weak<IAlertView> ConversationsViewMediator::ShowAlertView()
{
    return Present(AssetModel()->CreateAlertView());
}

Weak<IAvailableMessagesPopupView> ConversationsViewMediator::ShowAvailableMessagesView()
{
    return Present(AssetModel()->CreateAvailableMessagesView());
}

Weak<IBackupDialogueView> ConversationsViewMediator::ShowBackupDialogueView()
{
    return Present(AssetModel()->CreateBackupDialogueView());
}

// Uses the same template as ShowBackupFailed, so the caller has to fill in what sets the two
// results apart.
Weak<IBackupRestoreResultView> ConversationsViewMediator::ShowShutDownView()
{
    return Present(AssetModel()->CreateBackupRestoreResultView());
}

Weak<IBackupRestoreResultView> ConversationsViewMediator::ShowBackupFailed()
{
    return Present(AssetModel()->CreateBackupRestoreResultView());
}

Weak<IBackupDismissConfirmationView> ConversationsViewMediator::ShowBackupDismissConfirmation()
{
    return Present(AssetModel()->CreateBackupDismissConfirmationView());
}

Weak<IClaimEngagementRewardsView> ConversationsViewMediator::ShowClaimEngagementRewards()
{
    return Present(AssetModel()->CreateClaimEngagementRewardsView());
}

Weak<IImageUploadPreviewView> ConversationsViewMediator::ShowImagePreviewView()
{
    return Present(AssetModel()->CreateImageUploadPreviewView());
}

Weak<IRejectedPermissionRequestView> ConversationsViewMediator::ShowRejectedPermissionRequestView()
{
    return Present(AssetModel()->CreateRejectedPermissionRequestView());
}

// Creates no view: the attachment's address goes to URLHelper, so the caller gets nothing to
// follow or close.
void ConversationsViewMediator::ShowFileAttachmentView(const FileAttachment& fileAttachment)
{
    runtime::URLHelper::OpenURL(fileAttachment.Url);
}

Weak<IUrlsView> ConversationsViewMediator::ShowUrlsView()
{
    return Present(AssetModel()->CreateUrlsView());
}

} // namespace fizzmere::user_support
