/*
 * Offers the gifts of unread messages that carry one context, claims them from the backend and
 * shows the result. The view turns a tap into a single Claim event; the controller answers it with
 * a routine that sends one request per message and then ends in Success or Failure. Both lead to
 * Close, which raises ViewClosed. The message list is fixed when the view opens, and the claim
 * works on that same list.
 */
#include "user_support/ui/ClaimEngagementRewards.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "ui/shared/SpinnerViewController.h"
#include "ui/text/UILabel.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/SupportQueries.h"
#include "user_support/core/UnreadMessages.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/ConversationsViewMediator.h"

namespace fizzmere::user_support {

void ClaimEngagementRewardsView::Initialize(const std::string& messageText)
{
    // With the flag off, the label keeps the text it already has.
    if (useMessageText)
        messageLabel->SetText(messageText);
    if (const auto extension = Extension())
        extension->Initialize();
}

void ClaimEngagementRewardsView::OnClaim()
{
    const auto extension = Extension();
    // A tap before the extension is ready is dropped without setting the flag, so the player can
    // tap again. After an accepted tap the flag blocks further ones, which would otherwise start a
    // second claim of the same gifts.
    if (clickedClaimed || (extension && !extension->IsInitialized()))
        return;
    clickedClaimed = true;
    Claim.Raise();
}

Routine ClaimEngagementRewardsView::PlayVisualRewardEffect()
{
    // Without an extension there is no effect, and the routine ends at once.
    if (const auto extension = Extension())
        co_yield extension->PlayVisualGiftEffect();
}

void ClaimEngagementRewardsView::Describe(TypeBuilder<ClaimEngagementRewardsView>& type)
{
    type.Name("UserSupport.ClaimEngagementRewardsView")
        .Base<ui::UIView>()
        .Implements<IClaimEngagementRewardsView>()
        .Field("messageLabel", &ClaimEngagementRewardsView::messageLabel)
        .Field("useMessageText", &ClaimEngagementRewardsView::useMessageText)
        .Method("OnClaim", &ClaimEngagementRewardsView::OnClaim);
}

ClaimEngagementRewardsViewController::ClaimEngagementRewardsViewController(
    Ref<IUnreadMessages> unreadMessages, Ref<IConversationsViewMediator> viewMediator,
    Ref<IAttachmentsListener> attachmentsListener, Ref<ICloudRequestFactory> requestFactory,
    Ref<ui::ISpinnerViewController> spinnerViewController, std::string context)
    : attachmentsListener(std::move(attachmentsListener)),
      viewMediator(std::move(viewMediator)),
      unreadMessages(std::move(unreadMessages)),
      requestFactory(std::move(requestFactory)),
      spinnerViewController(std::move(spinnerViewController)),
      context(std::move(context))
{}

void ClaimEngagementRewardsViewController::ShowView()
{
    rewards.clear();
    messages = ContextMessagesQuery(unreadMessages).GetMessagesWithContext(context);
    // A gift already claimed stays in the unread list until the conversation is read; offering it again would only
    // end in a failure.
    std::erase_if(messages, [](const Ref<Message>& message) { return message->GetUnclaimedAttachments().empty(); });
    // Close also serves when no view was opened: it raises ViewClosed, so a caller waiting for the
    // end isn't left hanging.
    if (messages.empty())
        return Close();
    view = viewMediator->ShowClaimEngagementRewards();
    // Only the first message's text is shown, though the claim covers all of them: with two gifts
    // waiting, one tap claims both.
    view->Initialize(messages.front()->GetTranslatedMessageBodyOrDefault());
    view->Claim.Subscribe(this, &ClaimEngagementRewardsViewController::StartClaim);
    isShowing = true;
}

void ClaimEngagementRewardsViewController::StartClaim()
{
    FiberCtrl::Pool().Run(ClaimRoutine());
}

Routine ClaimEngagementRewardsViewController::ClaimRoutine()
{
    std::vector<AttachmentItem> claimed;
    std::vector<std::string> errors;
    // Kept apart from the item list, because a message whose only gift is "AdsOff" succeeds with
    // no items.
    bool anyClaimed = false;
    const Weak<Object> spinner = spinnerViewController->ShowSpinnerView("");
    for (const Ref<Message>& message : messages)
    {
        const auto request = requestFactory->Create<ClaimMessageAttachmentsCloudRequest>();
        request->Message = message;
        for (const Attachment& attachment : message->Attachments)
            request->AttachmentNames.push_back(attachment.Name);
        co_yield request->Execute();
        const Ref<ICloudResponse> response = request->GetResponse();
        // A failed message doesn't stop the rest. If the first of two fails and the second brings
        // three items, the player sees a success with three items and the error is not shown.
        if (!response || !response->WasSuccessful())
        {
            // A missing response is noted as an empty text, which Failure skips when it looks for
            // something to show.
            errors.push_back(response ? response->GetErrorInfo() : std::string());
            continue;
        }
        // The items never list "AdsOff", which the backend has now marked claimed: it is granted here.
        if (request->ClaimedAdsOff())
        {
            attachmentsListener->AdsOffClaimed();
            anyClaimed = true;
        }
        const std::vector<AttachmentItem>& items = request->GetClaimedAttachments();
        claimed.insert(claimed.end(), items.begin(), items.end());
        anyClaimed = anyClaimed || !items.empty();
    }
    // The spinner goes before either outcome, so it doesn't stay up during the alert or the reward
    // effect.
    spinnerViewController->CloseSpinnerView(spinner);

    if (anyClaimed)
        co_yield Success(std::move(claimed));
    else
        co_yield Failure(std::move(errors));
}

Routine ClaimEngagementRewardsViewController::Failure(std::vector<std::string> errors)
{
    const Weak<IAlertView> alert = viewMediator->ShowAlertView();
    // Takes the first error that has a text. The list can also be empty, when requests succeeded
    // but brought nothing; the general text covers both cases.
    const auto firstError = std::find_if(errors.begin(), errors.end(), [](const std::string& e) { return !e.empty(); });
    alert->Show(firstError != errors.end() ? *firstError : L::Get("Something went wrong"));
    // Checks once per frame. The weak reference turns null if the alert is destroyed, which ends
    // the wait too.
    while (alert && alert->IsShowing())
        co_yield NextFrame;
    Close();
}

Routine ClaimEngagementRewardsViewController::Success(std::vector<AttachmentItem> claimed)
{
    rewards = claimed;
    // The view may have gone while the requests ran; the rewards are handed over all the same,
    // just without the effect.
    if (view)
        co_yield view->PlayVisualRewardEffect();
    // The callback holds a strong reference, so the controller lives until the listener has
    // finished and Close can run.
    const Ref<ClaimEngagementRewardsViewController> self = this;
    attachmentsListener->AttachmentClaimed(rewards, [self] { self->Close(); });
}

void ClaimEngagementRewardsViewController::Close()
{
    if (view)
    {
        // Unsubscribed before the view closes, so a late Claim can't start another routine.
        view->Claim.UnsubscribeAll(this);
        view->CloseView();
    }
    isShowing = false;
    ViewClosed.Raise();
}

} // namespace fizzmere::user_support
