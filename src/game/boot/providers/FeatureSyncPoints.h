#pragma once

#include "liveops/features/FeatureManagerSystem.h"

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// Tells the features whenever the view manager has faded the screen to black during a view switch.
class FeatureSyncPoints : public liveops::IFeatureSyncPoints
{
public:
    explicit FeatureSyncPoints(ui::UIViewManager& views);
};

/// Publishes the features' sync points over the view manager.
foundation::SystemBuilder FeatureManagerProviderSystemBuilder();

} // namespace fizzmere::game
