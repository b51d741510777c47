/*
 * Passes the registry's packages to the Register functions of the ads modules, so that each
 * describes its own types under the package chosen here. Placements come first, then the ad rules
 * under "ads", then mediation, and last the types that are registered through Game().
 */
#include "ads/RegisterTypes.h"

#include "ads/mediation/MediationAnalytics.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "ads/placements/PlacementsConfig.h"
#include "ads/rules/AdAnalytics.h"
#include "ads/rules/AdConfiguration.h"
#include "ads/rules/AdFreePeriodEndManager.h"
#include "ads/rules/InterstitialPresenter.h"
#include "ads/rules/MediationClient.h"
#include "ads/rules/RewardedVideoPresenter.h"
#include "ads/rules/RewardedVideoPurchasing.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::ads {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterPlacementTypes(registry.Package("placements"));
    RegisterAdConfigurationTypes(registry.Package("ads"));
    RegisterAdAnalyticsTypes(registry.Package("ads"));
    RegisterInterstitialTypes(registry.Package("ads"));
    RegisterRewardedVideoTypes(registry.Package("ads"));
    RegisterRewardedVideoPurchaseTypes(registry.Package("ads"));
    mediation::RegisterPersonalizedAdsFormTypes(registry.Package("ironsource-mediation"));
    mediation::RegisterMediationAnalyticsTypes(registry.Package("ironsource-mediation"));
    RegisterMediationClientTypes(registry.Game());
    // The only type added here directly; the string is the name by which it is looked up.
    registry.Game().Add<AdFreePeriodEndManager>("AdFreePeriodEndManager");
}

} // namespace fizzmere::ads
