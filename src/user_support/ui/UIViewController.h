#pragma once

#include "core/object/Event.h"

#include <string>
#include <vector>

namespace fizzmere::user_support {

/// Drives one support screen or dialog. A controller is made for one showing and never reused.
class IUIViewController : public virtual Object
{
public:
    /// Raised once the controller has closed its screen.
    Event<> ViewClosed;

    /// Creates and presents the controller's views. A controller may close itself inside it.
    virtual void ShowView() = 0;

    /// Whether the controller considers itself on screen; each controller says what that means.
    virtual bool IsShowing() const = 0;

    virtual void Close() = 0;
};

/// Makes the controller of one of the two screens that the game opens from outside the inbox.
class IViewControllerFactory : public virtual Object
{
public:
    [[nodiscard]] virtual Ref<IUIViewController> CreateViewController() = 0;
};

class IAvailableMessagesViewControllerFactory : public virtual Object
{
public:
    [[nodiscard]] virtual Ref<IUIViewController> CreateAvailableMessagesViewController() = 0;
};

/// Makes the dialogs that the inbox's controllers open themselves.
class IUserSupportViewControllerFactory : public virtual Object
{
public:
    [[nodiscard]] virtual Ref<IUIViewController> CreateUserInformationInputViewController() = 0;
    [[nodiscard]] virtual Ref<IUIViewController> CreateBackupDialogueViewController() = 0;
    [[nodiscard]] virtual Ref<IUIViewController> CreateImageUploadViewController() = 0;
    [[nodiscard]] virtual Ref<IUIViewController> CreateClaimEngagementRewardsViewController(std::string context) = 0;
    [[nodiscard]] virtual Ref<IUIViewController> CreateUrlsViewController(std::vector<std::string> urls) = 0;
};

} // namespace fizzmere::user_support
