#pragma once

#include "tests/support/ViewTest.h"
#include "user_support/ui/ConversationsViewMediator.h"

#include <gmock/gmock.h>

namespace fizzmere::user_support {

/// Presents the support views from their shipped templates, and counts what it was asked for.
class TemplateViewMediator : public IConversationsViewMediator
{
public:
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
    void ShowFileAttachmentView(const FileAttachment&) override {}
    Weak<IUrlsView> ShowUrlsView() override;

    /// The resource names of the views shown, in order.
    std::vector<std::string> shown;

private:
    template <class T>
    Weak<T> Show(const std::string& name);
};

/// The text of the first label below the first active object of that name or class.
std::string TextOf(std::string_view name);
bool IsOnScreen(std::string_view name);

/// The real view manager with the support views' templates.
class SupportViewsTest : public ViewTest
{
protected:
    Ref<TemplateViewMediator> mediator = New<TemplateViewMediator>();
};

} // namespace fizzmere::user_support
