/*
 * Collects the settings records and helper objects that the builders of other modules take as
 * input, and returns them as one list. Some entries are plain data copied out of Constants, some
 * are callbacks that are asked again later, and the rest are new objects of the game that stand
 * behind interfaces. Nothing is started here; the list only has to be complete before the builders
 * look into it.
 */
#include "analytics/client/VelmoraAnalytics.h"
#include "cloud/http/VelmoraRequest.h"
#include "cloud/request/GwsCoreSystem.h"
#include "content/bundles/AutomaticAssetBundles.h"
#include "content/bundles/ManagedAssetBundleManager.h"
#include "content/localization/L.h"
#include "content/localization/StringFormatter.h"
#include "crash/reporting/EmbraceWrapper.h"
#include "game/boot/Boot.h"
#include "game/boot/Constants.h"
#include "game/boot/RequestControl.h"
#include "game/boot/providers/AdProviders.h"
#include "game/boot/providers/AppFocusChangeEvents.h"
#include "game/boot/providers/CameraFade.h"
#include "game/boot/providers/DialogViewProvider.h"
#include "game/boot/providers/ProgressionProviders.h"
#include "game/boot/providers/SingularForceSKAdNetworkHandling.h"
#include "meta/achievements/AchievementsHelper.h"
#include "purchases/offers/SpecialOffersSystemComposer.h"
#include "runtime/tools/EngineApplication.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

// Each entry is a New<T>(...) or a record, which builders find under its own type or an interface of it.
// The blank lines let changes to neighbouring entries merge.
std::vector<foundation::BuildResult> Boot::GetInitializationObjects() const
{
    std::vector<foundation::BuildResult> objects;

    // Groups of thousands are split by a space, so 1234567 is meant to read as 1 234 567.
    objects.emplace_back(content::StringFormattingOptions{.thousandSeparatorOverride = " "});

    // The limits are fixed when the record is made, but pauseRequests is a callback, so blocking
    // requests later still takes effect. It captures nothing and reads the shared switch in
    // RequestControl.
    objects.emplace_back(cloud::http::VelmoraRequestConfiguration{
        .requestTimeout = 30,
        .interactiveRequestTimeout = 30,
        .maxRequests = 2,
        .pauseRequests = [] { return RequestControl::IsRequestsBlocked.Enabled(); },
    });

    // Reads the same switch as pauseRequests above, so web requests and bundle loading are paused
    // together.
    objects.emplace_back(content::ManagedAssetBundleManager::PauseLoadingCheck{
        [] { return RequestControl::IsRequestsBlocked.Enabled(); },
    });

    objects.emplace_back(ui::GannetUiInitializationData{[](std::string_view key) { return L::Get(key); }});

    objects.push_back(New<AppFocusChangeEvents>());

    objects.push_back(New<CameraFade>());

    objects.push_back(New<MusicControlProvider>());

    objects.push_back(New<GateManagerHelper>());

    objects.push_back(New<PlayerStateProvider>());

    objects.push_back(New<meta::AchievementsHelper>());

    // The getters are called here, so the record holds the host as the settings give it at this
    // moment. A setting changed afterwards does not reach it.
    objects.emplace_back(content::AutomaticAssetBundlesParameters{
        .host = Constants::AUTOMATIC_ASSETBUNDLES_HOST(),
        .gameName = Constants::AUTOMATIC_ASSETBUNDLES_GAME_NAME(),
    });

    objects.push_back(New<SingularForceSKAdNetworkHandling>());

    objects.emplace_back(purchases::offers::SpecialOffersInitializationData{ads::PlacementIdentifier{""}});

    objects.push_back(New<runtime::EngineApplication>());

    objects.push_back(New<DialogViewProvider>());

    // The address and the secret are also read now. Interactive requests get 10 seconds, against
    // 30 for the others, since a player is waiting for them.
    objects.emplace_back(cloud::GwsCoreSetupData{
        .cloudUrl = Constants::CLOUD_URL(),
        .sharedGameSecret = Constants::SHARED_GAME_SECRET(),
        .defaultRequestTimeoutInSeconds = 30,
        .interactiveRequestTimeoutInSeconds = 10,
    });

    objects.emplace_back(crash::reporting::EmbraceInitializationData{
        .GameId = Constants::GAME_ID(),
        .CrashAttachmentUrl = Constants::CRASH_ATTACHMENTS_URL(),
        .HmacSignatureSecret = Constants::HMAC_SIGNATURE_SECRET(),
    });

    objects.emplace_back(analytics::VelmoraAnalyticsData{Constants::VELMORA_ANALYTICS_APP_ID()});

    return objects;
}

} // namespace fizzmere::game
