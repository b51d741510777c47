#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::accounts {

/// Tells the player that they were logged out, and offers to sign in again.
class LogoutNotificationView : public ui::UIView
{
public:
    Event<> ConfirmClickedEvent;

    virtual void Initialize(const std::string& /*accountType*/) {}

    static void Describe(TypeBuilder<LogoutNotificationView>& type);

private:
    void OnConfirm();
    void OnDismiss() { Close(0); }
};

/// For a logout by the provider; its template holds all texts.
class LogoutNativelyNotificationView : public LogoutNotificationView
{};

/// For a logout by the backend, after a switch of provider on another device.
class LogoutFromGWSNotificationView : public LogoutNotificationView
{
public:
    void Initialize(const std::string& accountType) override;

    Weak<ui::UILabel> description;
};

/// Registers "LogoutNatively", which shows the first logout notice of each run.
foundation::SystemBuilder PlatformAuthenticationViewsClientSystemComposer();

} // namespace fizzmere::accounts
