#pragma once

#include "ads/placements/Placement.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::device::push {
class IPushNotification;
}

namespace fizzmere::game {
class IMainLevels;
}

namespace fizzmere::liveops::ask_for_notification {

class IAskForNotificationsViewFactory;

/// "AskForNotifications": the first level at which to ask, and every how many levels to ask again. A step below 1
/// never asks.
struct AskForNotificationConfig
{
    int LevelRequired = 0;
    int RepeatStep = 0;
};

/// What the question remembers on the device.
class IPersistedNotificationData : public virtual Object
{
public:
    virtual bool AcceptedNotification() const = 0;
    virtual void SetAcceptedNotification(bool accepted) = 0;
    virtual int LastLevelUsedForNotification() const = 0;
    virtual void SetLastLevelUsedForNotification(int level) = 0;
};

class PersistedNotificationData : public IPersistedNotificationData
{
public:
    static constexpr std::string_view AcceptedKey = "AskForNotificationManager|AcceptedNotification";
    static constexpr std::string_view LastLevelKey = "AskForNotifications|LastLevelUsedForNotification";

    bool AcceptedNotification() const override;
    void SetAcceptedNotification(bool accepted) override;
    int LastLevelUsedForNotification() const override;
    void SetLastLevelUsedForNotification(int level) override;
};

class IAskForNotifications : public virtual Object
{
public:
    virtual int LevelRequired() const = 0;
    virtual int RepeatStep() const = 0;
    virtual int LastLevelUsedForNotification() const = 0;
    virtual void SetLastLevelUsedForNotification(int level) = 0;
    virtual bool HasUserAcceptedNotifications() const = 0;
    virtual bool IsRegisteredForNotifications() const = 0;
    /// Records the acceptance first, then asks the push service to register, without waiting for the system.
    virtual void UserNotificationAcceptance() = 0;
};

class AskForNotifications : public IAskForNotifications
{
public:
    AskForNotifications(Ref<runtime::IConfigGetter<AskForNotificationConfig>> config,
                        Ref<IPersistedNotificationData> persisted, Ref<device::push::IPushNotification> push);

    int LevelRequired() const override;
    int RepeatStep() const override;
    int LastLevelUsedForNotification() const override { return persisted->LastLevelUsedForNotification(); }
    void SetLastLevelUsedForNotification(int level) override { persisted->SetLastLevelUsedForNotification(level); }
    bool HasUserAcceptedNotifications() const override { return persisted->AcceptedNotification(); }
    bool IsRegisteredForNotifications() const override;
    void UserNotificationAcceptance() override;

private:
    Ref<runtime::IConfigGetter<AskForNotificationConfig>> config;
    Ref<IPersistedNotificationData> persisted;
    Ref<device::push::IPushNotification> push;
};

class IAskForNotificationController : public virtual ads::IPlacementRunnableNoBreak
{};

/// "AskForNotificationsPopup" among a placement's runnables: asks at the configured levels of the player's farthest
/// level, each new farthest level once, until the player accepts or the device is registered.
class AskForNotificationController : public IAskForNotificationController
{
public:
    static constexpr std::string_view Id = "AskForNotificationsPopup";

    AskForNotificationController(Ref<IAskForNotifications> askForNotifications, Ref<game::IMainLevels> mainLevels,
                                 Ref<IAskForNotificationsViewFactory> viewFactory);

    std::string ID() const override { return std::string(Id); }
    Routine Run(Ref<ads::PlacementViewMediator> mediator) override;

    /// Stores the level once it passes the first rules, whatever it decides.
    bool ShouldShow(int level);

private:
    Routine ShowView(Ref<ads::PlacementViewMediator> mediator);

    Ref<IAskForNotifications> askForNotifications;
    Ref<game::IMainLevels> mainLevels;
    Ref<IAskForNotificationsViewFactory> viewFactory;
};

class IAskForNotificationFactory : public virtual Object
{
public:
    virtual Ref<IAskForNotificationController> CreateAskForNotificationLifetimeController() = 0;
};

class AskForNotificationFactory : public IAskForNotificationFactory
{
public:
    explicit AskForNotificationFactory(Ref<IAskForNotificationController> controller)
        : controller(std::move(controller))
    {}

    Ref<IAskForNotificationController> CreateAskForNotificationLifetimeController() override { return controller; }

private:
    Ref<IAskForNotificationController> controller;
};

/// Registers the question's placement runnable; publishes IAskForNotificationFactory and IAskForNotifications.
foundation::SystemBuilder AskForNotificationSystemBuilder();

void RegisterAskForNotificationTypes(TypeModule& module);

} // namespace fizzmere::liveops::ask_for_notification
