#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::purchases::piggy_bank {

class PiggyBankManager;

/// Once the bank has started: its tutorial, then the marker drops onto the first free-opening level.
class PiggyBankTutorialPopup final : public map::IMapPopup
{
public:
    explicit PiggyBankTutorialPopup(Weak<PiggyBankManager> manager) : manager(std::move(manager)) {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine ShowTutorialAndDrop();

    Weak<PiggyBankManager> manager;
};

/// At a free opening: the bank opens, the marker drops onto the next free level, then the offer follows.
class PiggyBankFreeOpenPopup final : public map::IMapPopup
{
public:
    explicit PiggyBankFreeOpenPopup(Weak<PiggyBankManager> manager) : manager(std::move(manager)) {}
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine OpenDropAndOffer();

    Weak<PiggyBankManager> manager;
};

void RegisterPiggyBankPopupTypes(TypeModule& module);

} // namespace fizzmere::purchases::piggy_bank
