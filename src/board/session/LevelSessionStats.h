#pragma once

#include "board/session/LevelSessionClicks.h"

namespace fizzmere::board {

class BoosterLogic;
class LevelSession;

/// The counters and times of the current attempt. Whoever causes a thing counts it here.
class LevelSessionStats : public Object
{
public:
    explicit LevelSessionStats(LevelSession& session);

    /// Keeps the click log's pre-game boosters and freebie.
    void Reset();

    /// Stops listening. The numbers stay.
    void End();

    /// From the latest reset to the latest change of state.
    float GetSecondsPlayed() const { return timeEnded - timeStarted; }

    int normalContinuesBought = 0;
    int specialContinuesBought = 0;
    bool freebiePaid = false;
    bool freebieVideosWatched = false;

    /// The name of the freebie's logic template.
    std::string freebieType;
    int presentsCollected = 0;
    int pregameBoostersUsed = 0;
    int ingameBoostersUsed = 0;
    int movesLeftBeforeAftermath = 0;
    int movesUsedBeforeAftermath = 0;
    int movesAddedByFreebie = 0;
    int movesAddedByContinue = 0;
    int bonusDropsCollected = 0;
    int goalPiecesCollected = 0;
    LevelSessionClicks clicks;

private:
    void OnStateChanged(LevelSession&);
    void OnFreebieActivated(const Ref<BoosterLogic>&, bool wasBought);
    void OnGameItemBought(const std::string& item);
    void SnapshotMoves();

    Weak<LevelSession> session;
    float timeStarted = 0;
    float timeEnded = 0;
};

} // namespace fizzmere::board
