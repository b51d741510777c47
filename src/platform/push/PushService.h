#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The phone's push service and its permission, as this process plays them.

namespace fizzmere::platform {

enum class PushPermission
{
    NotDetermined,
    Denied,
    Authorized,
    Provisional,
    Ephemeral,
};

std::string NameOf(PushPermission permission);

/// A push's own key-value data; a value may be null.
using PushAdditionalData = std::map<std::string, std::optional<std::string>>;

struct PushNotification
{
    std::optional<std::string> title;
    std::optional<std::string> body;
    std::optional<std::string> launchUrl;
    std::optional<PushAdditionalData> additionalData;
    int androidNotificationId = 0;
};

enum class PushActionType
{
    Opened,
    ActionTaken,
};

std::string NameOf(PushActionType type);

struct PushAction
{
    std::string actionId;
    PushActionType type = PushActionType::Opened;
};

struct PushSubscriptionState
{
    std::string id;
    std::optional<bool> optedIn;
    std::string token;
    std::optional<bool> pushDisabled;
};

/// The phone's push service and its notification permission, played by this process. The permission, which the
/// system keeps, survives restarts; the subscription exists once the service is initialised with consent given, and
/// its id and token come from the device id. Callbacks come on the main thread.
class PushServiceStandIn
{
public:
    using OpenedCallback = std::function<void(const PushNotification&, const PushAction&)>;
    using WillShowCallback = std::function<PushNotification(const PushNotification&)>;
    using PermissionCallback = std::function<void(PushPermission current, PushPermission previous)>;

    static constexpr std::string_view PromptTitle = "\"Fizzmere\" would like to send you notifications";
    static constexpr std::string_view AllowButton = "Allow";
    static constexpr std::string_view DenyButton = "Don't Allow";

    static PushServiceStandIn& Instance();

    void SetConsentRequired(bool required) { consentRequired = required; }
    void SetConsentGiven(bool given) { consentGiven = given; }

    void OnNotificationOpened(OpenedCallback callback) { opened = std::move(callback); }
    void OnNotificationWillShowInForeground(WillShowCallback callback) { willShow = std::move(callback); }
    /// Every callback given hears every change.
    void OnPermissionChanged(PermissionCallback callback) { permissionChanged.push_back(std::move(callback)); }

    void Initialize(std::string appId);

    PushPermission Permission() const;

    /// None before initialisation, and while consent is required but not given.
    std::optional<PushSubscriptionState> PushSubscription() const;

    /// Asks the system's question through the native alert, once per install; later requests answer with the
    /// permission as it is. The answer comes in a later frame.
    void RequestPermission(std::function<void(PushPermission)> done);

    void GetTags(std::function<void(const std::map<std::string, std::string>&)> done);
    void SendTags(const std::map<std::string, std::string>& tags);
    const std::map<std::string, std::string>& Tags() const { return tags; }

    /// Empties the tray of the pushes.
    void ClearNotifications() { tray.clear(); }
    const std::vector<PushNotification>& Tray() const { return tray; }

    void SetPushEnabled(bool enabled);

    /// As the system settings would.
    void ChangePermission(PushPermission permission);

    /// A push that arrives now. While the game runs it goes through the will-show callback first; it is then shown.
    /// False when the phone drops it: the service is not working, or notifications are not allowed or are switched
    /// off.
    bool Deliver(PushNotification notification);

    /// The player opens the push.
    void Open(PushNotification notification, PushAction action = {});

private:
    PushServiceStandIn();

    void AnswerPrompt(const std::string& pressed);
    bool IsWorking() const { return initialized && (!consentRequired || consentGiven); }

    bool consentRequired = false;
    bool consentGiven = false;
    bool initialized = false;
    std::string appId;
    int lastNotificationId = 0;
    OpenedCallback opened;
    WillShowCallback willShow;
    std::vector<PermissionCallback> permissionChanged;
    std::vector<std::function<void(PushPermission)>> waitingForPrompt;
    std::vector<std::function<void()>> pending;
    std::map<std::string, std::string> tags;
    std::vector<PushNotification> tray;
};

} // namespace fizzmere::platform
