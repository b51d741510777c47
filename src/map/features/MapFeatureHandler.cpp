/*
 * Maps the saved participation and reward flags to their JSON keys, and words the side button's
 * timer once time has run out or while it still runs.
 */
#include "map/features/MapFeatureHandler.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"

namespace fizzmere::map {

void MapFeatureInstanceCustomData::Describe(TypeBuilder<MapFeatureInstanceCustomData>& type)
{
    type.Name("Fizzmere.MapFeatureInstanceCustomData")
        .Base<liveops::FeatureInstanceCustomData>()
        .Json("c", &MapFeatureInstanceCustomData::rewardClaimed)
        .Json("ip", &MapFeatureInstanceCustomData::isParticipating);
}

std::string MapFeatureHandler::TimeLeftText(int secondsLeft, int levelsLeft)
{
    // With 0 seconds and one level left this gives "Last chance!"; with 0 seconds and three left,
    // "Ended".
    if (secondsLeft < 1)
        return levelsLeft == 1 ? L::Get("Last chance!") : L::Get("Ended");
    return L::FormatSecondsAsColumnSeparated(secondsLeft, "", true);
}

} // namespace fizzmere::map
