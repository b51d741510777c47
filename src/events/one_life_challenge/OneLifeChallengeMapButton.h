#pragma once

#include "map/features/MapFeatureSideButton.h"

namespace fizzmere::events {

class OneLifeChallengeManager;

/// The challenge's button beside the main map, while it runs unclaimed.
class OneLifeChallengeMapButton : public map::MapFeatureSideButton
{
public:
    static void Describe(TypeBuilder<OneLifeChallengeMapButton>& type);

private:
    bool VisibilityCheckerImplementor(const Ref<Object>& data) const override;
    Ref<map::MapFeatureHandler> FeatureHandler() const override;
    /// Looked up once it is registered.
    Ref<OneLifeChallengeManager> Manager() const;

    mutable Weak<OneLifeChallengeManager> manager;
};

} // namespace fizzmere::events
