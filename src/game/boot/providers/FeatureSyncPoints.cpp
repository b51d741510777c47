/*
 * Ties the features' SafeForFeaturesToSync event to the view manager's fade to black. The
 * constructor does all the wiring, so the builder only has to create and publish the object.
 */
#include "game/boot/providers/FeatureSyncPoints.h"

#include "foundation/boot/SystemBuilder.h"
#include "game/boot/providers/RaiseOnFadedToBlack.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

FeatureSyncPoints::FeatureSyncPoints(ui::UIViewManager& views)
{
    RaiseOnFadedToBlack(views, *this, SafeForFeaturesToSync);
}

foundation::SystemBuilder FeatureManagerProviderSystemBuilder()
{
    return [](Ref<ui::UIViewManager> views) {
        return foundation::Publish<liveops::IFeatureSyncPoints>(New<FeatureSyncPoints>(*views));
    };
}

} // namespace fizzmere::game
