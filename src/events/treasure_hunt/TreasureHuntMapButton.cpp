/*
 * Lets the hunt's manager decide whether this side button shows and which feature it stands for.
 * Both overrides go through Manager(), which keeps a weak reference once a lookup succeeds.
 */
#include "events/treasure_hunt/TreasureHuntMapButton.h"

#include "core/types/TypeBuilder.h"
#include "events/treasure_hunt/TreasureHuntManager.h"

namespace fizzmere::events {

void TreasureHuntMapButton::Describe(TypeBuilder<TreasureHuntMapButton>& type)
{
    type.Name("TreasureHuntMapButton").Base<map::MapFeatureSideButton>();
}

bool TreasureHuntMapButton::VisibilityCheckerImplementor(const Ref<Object>&) const
{
    const auto handler = Manager();
    return handler && handler->Config().featureEnabled && handler->IsActive();
}

Ref<map::MapFeatureHandler> TreasureHuntMapButton::FeatureHandler() const
{
    return Manager();
}

Ref<TreasureHuntManager> TreasureHuntMapButton::Manager() const
{
    // A failed lookup leaves the reference empty, so the next call tries again.
    if (!manager && liveops::FeatureManager::Instance())
        manager = liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
    return manager.Lock();
}

} // namespace fizzmere::events
