/*
 * Shows the challenge's map button only while the feature is enabled and active, asking a lazily
 * found manager that also serves as the button's feature handler.
 */
#include "events/one_life_challenge/OneLifeChallengeMapButton.h"

#include "core/types/TypeBuilder.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"

namespace fizzmere::events {

void OneLifeChallengeMapButton::Describe(TypeBuilder<OneLifeChallengeMapButton>& type)
{
    type.Name("OneLifeChallengeMapButton").Base<map::MapFeatureSideButton>();
}

bool OneLifeChallengeMapButton::VisibilityCheckerImplementor(const Ref<Object>&) const
{
    const auto handler = Manager();
    return handler && handler->Config().featureEnabled && handler->IsActive();
}

Ref<map::MapFeatureHandler> OneLifeChallengeMapButton::FeatureHandler() const
{
    return Manager();
}

Ref<OneLifeChallengeManager> OneLifeChallengeMapButton::Manager() const
{
    // Without a FeatureManager the lookup is skipped and the result is null, which hides the
    // button; a later call tries again.
    if (!manager && liveops::FeatureManager::Instance())
        manager = liveops::FeatureManager::GetFeatureHandler<OneLifeChallengeManager>();
    return manager.Lock();
}

} // namespace fizzmere::events
