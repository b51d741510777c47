#pragma once

#include "map/features/MapFeatureSideButton.h"

namespace fizzmere::events {

class TreasureHuntManager;

/// The hunt's button beside the main map, while it runs with its chest unclaimed.
class TreasureHuntMapButton : public map::MapFeatureSideButton
{
public:
    static void Describe(TypeBuilder<TreasureHuntMapButton>& type);

private:
    bool VisibilityCheckerImplementor(const Ref<Object>& data) const override;
    Ref<map::MapFeatureHandler> FeatureHandler() const override;
    /// Looked up once it is registered.
    Ref<TreasureHuntManager> Manager() const;

    mutable Weak<TreasureHuntManager> manager;
};

} // namespace fizzmere::events
