#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::ads {

/// Takes a place among the map popups for the end of an ad-free period. No period ends in this game, so it never
/// offers its pack.
class AdFreePeriodEndManager final : public map::IMapPopup
{
public:
    /// Registers itself with the map's popups.
    AdFreePeriodEndManager();

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
};

} // namespace fizzmere::ads
