#pragma once

#include "core/time/TimeSpan.h"
#include "map/features/MapFeatureHandler.h"

#include <string>

namespace fizzmere {

/// The game's side of a feature with a map of its own that shows no view, switches no map and counts its saves. A test
/// derives its provider from it over the feature's provider interface and adds the rest.
template <class Provider>
struct QuietMapFeatureProvider : Provider
{
    std::string GetNotificationText(TimeSpan, const Ref<liveops::ActivatedFeatureInstanceData>&) override
    {
        return "hurry";
    }
    void SwitchToFeatureMapView() override {}
    void SwitchToMainMapView() override {}
    Routine ShowFeatureEndedView() override { co_return; }
    Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>>) override { co_return; }
    Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>>) override { co_return; }
    void Save() override { ++saves; }

    int saves = 0;
};

} // namespace fizzmere
