/*
 * Plays the phone's push service inside the process: the permission and the off switch are kept in
 * KeyValueStore, while tags, tray and waiting callbacks live in the one instance. A permission
 * request either queues its answer for an Input step or waits for the system's prompt, whose
 * buttons come back through NativeAlert and end in ChangePermission. Deliver checks the stored
 * state, passes the push through the will-show callback, shows it and puts it in the tray; Open
 * takes it out again and tells the opened callback. Initialize has to come first, since until then
 * pushes are dropped and permission changes go unannounced.
 */
#include "platform/push/PushService.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "engine/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/device/Device.h"
#include "platform/device/NativeAlert.h"
#include "platform/notifications/NotificationDisplay.h"

#include <fmt/format.h>

namespace fizzmere::platform {

namespace {

constexpr std::string_view PermissionKey = "PushService.Permission";
constexpr std::string_view DisabledKey = "PushService.PushDisabled";

/// Shaped like a subscription id, and the same for one device.
std::string SubscriptionIdOf(const std::string& deviceId)
{
    // SHA-1 gives 40 hex digits: the first 32 are cut into groups of 8, 4, 4, 4 and 12, and the
    // last 8 are dropped.
    const std::string hex = ToHex(Sha1("push-subscription:" + deviceId));
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20, 12));
}

std::string TokenOf(const std::string& deviceId)
{
    // Two digests of 40 hex digits make a token of 80, which depends on the device id alone.
    return ToHex(Sha1("push-token:" + deviceId)) + ToHex(Sha1("push-token-2:" + deviceId));
}

} // namespace

std::string NameOf(PushPermission permission)
{
    switch (permission)
    {
    case PushPermission::NotDetermined: return "NotDetermined";
    case PushPermission::Denied: return "Denied";
    case PushPermission::Authorized: return "Authorized";
    case PushPermission::Provisional: return "Provisional";
    case PushPermission::Ephemeral: return "Ephemeral";
    }
    return "NotDetermined";
}

std::string NameOf(PushActionType type)
{
    return type == PushActionType::Opened ? "Opened" : "ActionTaken";
}

PushServiceStandIn& PushServiceStandIn::Instance()
{
    static PushServiceStandIn service;
    return service;
}

PushServiceStandIn::PushServiceStandIn()
{
    // The list is emptied before its steps run, so a step that queues another leaves it for the
    // next frame. The handlers call Instance() only when they fire, because entering it again
    // while the static is being constructed is undefined.
    Engine::AddFrameStep(FramePhase::Input, [] {
        for (const std::function<void()>& step : std::exchange(Instance().pending, {}))
            step();
    });
    NativeAlert::ButtonClicked.Subscribe([](const std::string& pressed) { Instance().AnswerPrompt(pressed); });
    NativeAlert::Cancelled.Subscribe([] { Instance().AnswerPrompt({}); });
}

void PushServiceStandIn::Initialize(std::string id)
{
    appId = std::move(id);
    initialized = true;
}

PushPermission PushServiceStandIn::Permission() const
{
    // The enumerator's number is what is stored, so reordering PushPermission would change the
    // meaning of saved values. A number outside 0 to 4 reads as NotDetermined.
    const int stored = KeyValueStore::GetInt(PermissionKey);
    return stored >= 0 && stored <= static_cast<int>(PushPermission::Ephemeral) ? static_cast<PushPermission>(stored)
                                                                                : PushPermission::NotDetermined;
}

std::optional<PushSubscriptionState> PushServiceStandIn::PushSubscription() const
{
    if (!IsWorking())
        return std::nullopt;
    const std::string deviceId = Device::Id();
    const bool disabled = KeyValueStore::GetInt(DisabledKey) != 0;
    return PushSubscriptionState{.id = SubscriptionIdOf(deviceId),
                                 .optedIn = Permission() == PushPermission::Authorized && !disabled,
                                 .token = TokenOf(deviceId),
                                 .pushDisabled = disabled};
}

void PushServiceStandIn::RequestPermission(std::function<void(PushPermission)> done)
{
    if (Permission() != PushPermission::NotDetermined)
    {
        pending.push_back([this, done] { done(Permission()); });
        return;
    }
    // Requests made while the prompt is open join the list, and one press answers them all.
    const bool promptShown = !waitingForPrompt.empty();
    waitingForPrompt.push_back(std::move(done));
    if (!promptShown)
        NativeAlert::Show(
            {std::string(PromptTitle), "", std::string(AllowButton), std::optional<std::string>(DenyButton)});
}

/// Every alert's answer reaches every listener; only one of the prompt's two buttons, or a dismissal, answers it.
void PushServiceStandIn::AnswerPrompt(const std::string& pressed)
{
    if (waitingForPrompt.empty() || (!pressed.empty() && pressed != AllowButton && pressed != DenyButton))
        return;
    // The new permission is stored, and its listeners told, before the requesters are called,
    // since they are given what Permission() then reads.
    ChangePermission(pressed == AllowButton ? PushPermission::Authorized : PushPermission::Denied);
    for (const std::function<void(PushPermission)>& done : std::exchange(waitingForPrompt, {}))
        done(Permission());
}

void PushServiceStandIn::GetTags(std::function<void(const std::map<std::string, std::string>&)> done)
{
    // The tags are read when the step runs, so tags sent later in the same frame are included.
    pending.push_back([this, done] { done(tags); });
}

void PushServiceStandIn::SendTags(const std::map<std::string, std::string>& sent)
{
    for (const auto& [key, value] : sent)
        tags[key] = value;
}

void PushServiceStandIn::SetPushEnabled(bool enabled)
{
    KeyValueStore::SetInt(DisabledKey, enabled ? 0 : 1);
}

void PushServiceStandIn::ChangePermission(PushPermission permission)
{
    const PushPermission previous = Permission();
    if (permission == previous)
        return;
    KeyValueStore::SetInt(PermissionKey, static_cast<int>(permission));
    if (!initialized)
        return;
    // Iterates over a copy, so a callback may register another one without invalidating the loop.
    for (const PermissionCallback& callback : std::vector(permissionChanged))
        callback(permission, previous);
}

bool PushServiceStandIn::Deliver(PushNotification notification)
{
    if (!IsWorking() || Permission() != PushPermission::Authorized || KeyValueStore::GetInt(DisabledKey) != 0)
        return false;
    // Ids start at 1, which leaves 0 to mean that a push has none; Open relies on this.
    notification.androidNotificationId = ++lastNotificationId;
    const PushNotification shown = willShow ? willShow(notification) : notification;
    NotificationDisplay::Show({shown.title.value_or(""), shown.body.value_or("")});
    tray.push_back(shown);
    return true;
}

void PushServiceStandIn::Open(PushNotification notification, PushAction action)
{
    if (notification.androidNotificationId == 0)
        notification.androidNotificationId = ++lastNotificationId;
    std::erase_if(tray, [&](const PushNotification& inTray) {
        return inTray.androidNotificationId == notification.androidNotificationId;
    });
    if (initialized && opened)
        opened(notification, action);
}

} // namespace fizzmere::platform
