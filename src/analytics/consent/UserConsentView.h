#pragma once

#include "analytics/consent/AgeInfoManager.h"
#include "ui/views/UIView.h"

namespace fizzmere::analytics {

/// The terms that a new player confirms. Shown with the AgeInfoConfig.
class UserConsentView : public ui::UIView
{
public:
    /// The view stays open.
    Event<> Declined;

    bool WasConfirmed() const { return confirmed; }

    static void Describe(TypeBuilder<UserConsentView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void OnConfirm();
    void OnClose();
    void OnInformation();
    void OnPrivacy();

    AgeInfoConfig config;
    bool confirmed = false;
};

} // namespace fizzmere::analytics
