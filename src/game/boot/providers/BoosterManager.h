#pragma once

#include "board/boosters/BoosterManagerBase.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere::game {

/// Gives the player the first few of a booster when the map reaches the level that unlocks it.
class BoosterManager : public board::BoosterManagerBase, public map::IMapPopup
{
public:
    BoosterManager();

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    Routine ShowPopup(InventoryItem boosterId);
};

} // namespace fizzmere::game
