#pragma once

#include "events/star_tournament/StarTournamentData.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere::events {

class StarTournamentManager;

/// Announces a newly joined tournament, once per joined instance.
class StarTournamentStartedPopup : public map::IMapPopup
{
public:
    explicit StarTournamentStartedPopup(Weak<StarTournamentManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine Announce();

    Weak<StarTournamentManager> manager;
};

/// Reminds the player of an announced tournament.
class StarTournamentStartSessionPopup : public map::IMapPopup
{
public:
    explicit StarTournamentStartSessionPopup(Weak<StarTournamentManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<StarTournamentManager> manager;
};

/// Flies the stars gained on the last level from its dot into the map button.
class StarTournamentStarsRewardPopup : public map::IMapPopup
{
public:
    explicit StarTournamentStarsRewardPopup(Weak<StarTournamentManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine AnimateStars();

    Weak<StarTournamentManager> manager;
};

/// Runs the end flow once the final status has arrived; ends an instance the player never saw without a view.
class StarTournamentEndedPopup : public map::IMapPopup
{
public:
    explicit StarTournamentEndedPopup(Weak<StarTournamentManager> manager);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Weak<StarTournamentManager> manager;
};

/// Pays the prize of an earlier tournament that a merge dropped.
class StarTournamentOldEndedPopup : public map::IMapPopup
{
public:
    explicit StarTournamentOldEndedPopup(Weak<StarTournamentManager> managerBase);
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    /// Forgets the record and saves in the step that pays the copy, so that a stop while the message is open cannot
    /// pay twice.
    Routine Pay(OldStartTournamentInfo copy);

private:
    void TakeRecordAndPay(map::PopupFlow& popupFlow);

    Weak<StarTournamentManager> manager;
};

void RegisterStarTournamentPopupTypes(TypeModule& module);

} // namespace fizzmere::events
