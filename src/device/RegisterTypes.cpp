/*
 * Fills the type registry for the device services, one package after another. The session
 * configuration is described right here, while the other services bring their own registration
 * functions.
 */
#include "device/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "device/local_notifications/LocalNotificationsSystem.h"
#include "device/partner/XperiaGamesClubManager.h"
#include "device/push/OneSignalSystem.h"
#include "device/review/FeedbackKeyboardView.h"
#include "device/session/GameSessionManager.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::device {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& session = registry.Package("game-session");
    // The configuration provider carries the same name as the type, so rename both together.
    session.Add<GameSessionConfig>("GameSessionConfig")
        .Attributes(runtime::ConfigProviderAttribute{"GameSessionConfig"})
        .Json("PlayPauseForNewSession", &GameSessionConfig::playPauseForNewSession);

    // This function receives the whole registry because it opens its package itself; the review
    // and partner ones below are handed theirs.
    local_notifications::RegisterLocalNotificationTypes(registry);

    push::RegisterPushNotificationTypes(registry);

    review::RegisterReviewTypes(registry.Package("review"));

    partner::RegisterPartnerTypes(registry.Package("xperia-games-club"));
}

} // namespace fizzmere::device
