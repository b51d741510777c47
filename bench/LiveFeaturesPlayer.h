#pragma once

#include "bench/BackendProcess.h"
#include "bench/GameProcess.h"

#include <string>

namespace fizzmere::drive {
class Driver;
}

namespace fizzmere::bench {

/// A returning player far along, whose game plays against the stand-in backend with every feature of its sample
/// schedule running: the map's side buttons with their timers, the rush's presents, the rivals of the dash and the
/// star tournament, and the badges. The backend runs as long as the object, and every child plays on its data.
class LiveFeaturesPlayer
{
public:
    LiveFeaturesPlayer();

    ChildResult Run(const std::string& task) const;

private:
    BackendProcess backend;
    ScratchFolder folder;
};

/// From the start, through what the features bring on it, to the idle map with every feature of the schedule there.
void ReachLiveMap(drive::Driver& driver);

} // namespace fizzmere::bench
