#pragma once

#include "core/routine/Routine.h"
#include "ui/views/UIView.h"
#include "user_support/core/Message.h"
#include "user_support/ui/UIViewController.h"

namespace fizzmere::ui {
class ISpinnerViewController;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

class IAttachmentsListener;
class ICloudRequestFactory;
class IConversationsViewMediator;
class IUnreadMessages;

/// A game's own presentation of the gift, beside the claim view.
class IClaimEngagmentRewardsViewExtension : public virtual Object
{
public:
    virtual Routine PlayVisualGiftEffect() = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

/// The gift of an engagement reward, with the button that claims it.
class IClaimEngagementRewardsView : public virtual Object
{
public:
    /// Raised once, at the first press that counts.
    Event<> Claim;

    virtual void Initialize(const std::string& messageText) = 0;
    virtual Routine PlayVisualRewardEffect() = 0;
    virtual void CloseView() = 0;
};

class ClaimEngagementRewardsView : public ui::ExtensibleView<IClaimEngagmentRewardsViewExtension>,
                                   public IClaimEngagementRewardsView
{
public:
    void Initialize(const std::string& messageText) override;
    Routine PlayVisualRewardEffect() override;
    void CloseView() override { Close(1); }

    static void Describe(TypeBuilder<ClaimEngagementRewardsView>& type);

private:
    void OnClaim();

    Weak<ui::UILabel> messageLabel;
    bool useMessageText = true;
    bool clickedClaimed = false;
};

/// Claims the gifts of every new message of one context, celebrates them and hands them to the game.
class ClaimEngagementRewardsViewController : public IUIViewController
{
public:
    ClaimEngagementRewardsViewController(Ref<IUnreadMessages> unreadMessages,
                                         Ref<IConversationsViewMediator> viewMediator,
                                         Ref<IAttachmentsListener> attachmentsListener,
                                         Ref<ICloudRequestFactory> requestFactory,
                                         Ref<ui::ISpinnerViewController> spinnerViewController, std::string context);

    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override;

private:
    void StartClaim();
    Routine ClaimRoutine();
    Routine Failure(std::vector<std::string> errors);
    Routine Success(std::vector<AttachmentItem> claimed);

    Ref<IAttachmentsListener> attachmentsListener;
    Ref<IConversationsViewMediator> viewMediator;
    Ref<IUnreadMessages> unreadMessages;
    Ref<ICloudRequestFactory> requestFactory;
    Ref<ui::ISpinnerViewController> spinnerViewController;
    std::string context;
    Weak<IClaimEngagementRewardsView> view;
    std::vector<AttachmentItem> rewards;
    std::vector<Ref<Message>> messages;
    bool isShowing = false;
};

} // namespace fizzmere::user_support
