#pragma once

#include "ads/placements/Placement.h"
#include "ui/views/UIView.h"

#include <string_view>

namespace fizzmere::liveops::ask_for_notification {

/// The question's popup: accept or dismiss ends it, and the asker closes it.
class IAskForNotificationView : public virtual Object
{
public:
    virtual bool ViewIsRunning() const = 0;
    virtual bool UserAcceptedNotifications() const = 0;
    virtual void CloseView() = 0;
};

class AskForNotificationView : public ui::UIView, public IAskForNotificationView
{
public:
    bool ViewIsRunning() const override { return viewIsRunning; }
    bool UserAcceptedNotifications() const override { return userAcceptedNotifications; }
    void CloseView() override { Close(0); }

    void OnAccept();
    void OnDismiss();

    static void Describe(TypeBuilder<AskForNotificationView>& type);

private:
    bool viewIsRunning = true;
    bool userAcceptedNotifications = false;
};

class IAssetsModel : public virtual Object
{
public:
    /// A new copy in the scene, not shown yet; none when the template is missing.
    virtual Weak<AskForNotificationView> CreateAskForNotificationView() = 0;
};

/// The view from the template "AskForNotification/AskForNotificationView".
class AssetsModel : public IAssetsModel
{
public:
    static constexpr std::string_view TemplatePath = "AskForNotification/AskForNotificationView";

    Weak<AskForNotificationView> CreateAskForNotificationView() override;
};

class IAskForNotificationsViewFactory : public virtual Object
{
public:
    /// Shows a new view through the mediator; the scene owns it.
    virtual Weak<AskForNotificationView> CreateView(Ref<ads::PlacementViewMediator> mediator) = 0;
};

class AskForNotificationsViewFactory : public IAskForNotificationsViewFactory
{
public:
    explicit AskForNotificationsViewFactory(Ref<IAssetsModel> assets) : assets(std::move(assets)) {}

    Weak<AskForNotificationView> CreateView(Ref<ads::PlacementViewMediator> mediator) override;

private:
    Ref<IAssetsModel> assets;
};

} // namespace fizzmere::liveops::ask_for_notification
