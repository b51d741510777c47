#pragma once

#include "map/popups/MapPopupManager.h"
#include "tests/support/FeatureManagerFixture.h"
#include "tests/support/NoPendingSessions.h"

namespace fizzmere::events {

/// The feature manager with the map's popup manager, on which an event's manager registers its popups as it is made,
/// and the server time that the event's instances are scheduled around.
class MapEventManagerFixture : public liveops::FeatureManagerFixture
{
protected:
    static constexpr int Now = 1'800'000'000;
    static constexpr int Hour = 3600;
    static constexpr int Day = 86400;

    Ref<NoPendingSessions> sessions = New<NoPendingSessions>();
    Ref<map::MapPopupManager> popups = map::MapPopupManager::CreateInstance(*sessions);
};

} // namespace fizzmere::events
