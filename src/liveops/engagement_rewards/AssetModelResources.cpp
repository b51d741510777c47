/*
 * Builds a claim view by loading its template by name, instantiating it and finding the view
 * interface on the new object. The three public makers differ only in the template name they pass
 * to Create.
 */
#include "liveops/engagement_rewards/AssetModelResources.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "liveops/engagement_rewards/ViewController.h"
#include "runtime/assets/TypeQuery.h"
#include "runtime/logging/Log.h"

namespace fizzmere::liveops::engagement_rewards {
namespace {

inline constexpr runtime::Category FlowLogCategory{"EngagementRewardsFlow"};

} // namespace

Ref<IEngagementRewardView> AssetModelResources::Create(const std::string& templateName)
{
    // The name is the path below "Views/", so renaming a template asset means changing its name
    // here too. A missing one is logged and gives null, which callers must expect.
    const Ref<SceneObject> loaded = Resources::Load<SceneObject>("Views/" + templateName);
    if (!loaded)
    {
        runtime::Log::Error(FlowLogCategory, "No view template " + templateName);
        return nullptr;
    }
    // The instance is searched, not the loaded template, so each call yields a view of its own.
    return runtime::TypeQuery::FindImplementationOfTypeOnAsset<IEngagementRewardView>(Instantiate(loaded)).Lock();
}

Ref<IEngagementRewardView> AssetModelResources::CreateEngagementRewardsClaimView()
{
    return Create("EngagementRewardsClaimView");
}

Ref<IEngagementRewardView> AssetModelResources::CreateEngagementRewardsAlreadyClaimedView()
{
    return Create("EngagementRewardsAlreadyClaimedView");
}

Ref<IEngagementRewardView> AssetModelResources::CreateEngagementRewardsFailedView()
{
    return Create("EngagementRewardsFailedView");
}

} // namespace fizzmere::liveops::engagement_rewards
