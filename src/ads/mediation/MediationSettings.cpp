/*
 * Chooses the rewarded video placement for an ad context and forwards the session handler's
 * request to the activity manager.
 */
#include "ads/mediation/MediationSettings.h"

#include "device/activity/ActivityManager.h"

namespace fizzmere::ads::mediation {

std::string IronsourceData::GetRewardedVideoPlacementFor(const AdGroupContext& context) const
{
    if (const auto found = placementNamesByAdGroupContext.find(context); found != placementNamesByAdGroupContext.end())
        return found->second;
    // With only Default mapped, to "main", every context gets "main"; with an empty map,
    // "Default".
    if (const auto found = placementNamesByAdGroupContext.find(AdGroupContext::Default);
        found != placementNamesByAdGroupContext.end())
        return found->second;
    return "Default";
}

void AndroidSessionHandler::IgnoreNextOnResume()
{
    device::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
}

} // namespace fizzmere::ads::mediation
