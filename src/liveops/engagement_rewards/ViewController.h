#pragma once

#include "core/routine/Routine.h"

// Shows one of the views of a gift's claim, and waits until the player is done with it.

namespace fizzmere::ui {
class IViewPresentation;
class UIView;
} // namespace fizzmere::ui

namespace fizzmere::liveops::engagement_rewards {

/// One of the gift's three views; it turns ready to close when the player is done with it.
class IEngagementRewardView : public virtual Object
{
public:
    virtual bool IsReadyToClose() const = 0;
    virtual Weak<ui::UIView> View() = 0;
};

class IViewController : public virtual Object
{
public:
    virtual Routine ShowView() = 0;
};

/// Shows its view and closes it once the view is ready to close.
class ViewController : public IViewController
{
public:
    ViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IEngagementRewardView> view);

    Routine ShowView() override;

private:
    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IEngagementRewardView> view;
};

} // namespace fizzmere::liveops::engagement_rewards
