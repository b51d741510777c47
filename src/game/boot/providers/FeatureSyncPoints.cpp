#include "game/boot/providers/FeatureSyncPoints.h"

#include "foundation/boot/SystemBuilder.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

FeatureSyncPoints::FeatureSyncPoints(ui::UIViewManager& views)
{
    views.OnFadedToBlack.Subscribe(this, [this] { SafeForFeaturesToSync.Raise(); });
}

foundation::SystemBuilder FeatureManagerProviderSystemBuilder()
{
    return [](Ref<ui::UIViewManager> views) {
        return foundation::Publish<liveops::IFeatureSyncPoints>(New<FeatureSyncPoints>(*views));
    };
}

} // namespace fizzmere::game
