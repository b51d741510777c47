/*
 * Counts what happens during an attempt, partly through its own event handlers and partly through
 * fields that other code writes directly. It listens from construction until End, across resets,
 * so one object serves all retries of a session.
 */
#include "board/session/LevelSessionStats.h"

#include "board/boosters/FreebieLogic.h"
#include "board/session/LevelSession.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "purchases/core/GameItemConsumers.h"

namespace fizzmere::board {

namespace {

// Looks up the consumer at each call, so the manager has to be available both when subscribing and
// in End.
Event<const std::string&>& GameItemBought()
{
    return foundation::ManagerRepository::Get<purchases::IFizzmereGameItemConsumer>()->FizzmereGameItemBought;
}

} // namespace

LevelSessionStats::LevelSessionStats(LevelSession& owner) : session(owner)
{
    // End undoes exactly these three subscriptions, so a new one has to be added in both places.
    owner.StateChanged.Subscribe(this, &LevelSessionStats::OnStateChanged);
    FreebieLogic::FreebieActivated().Subscribe(this, &LevelSessionStats::OnFreebieActivated);
    GameItemBought().Subscribe(this, &LevelSessionStats::OnGameItemBought);
}

void LevelSessionStats::Reset()
{
    timeStarted = Time::GameTime();
    timeEnded = 0;
    normalContinuesBought = specialContinuesBought = 0;
    freebiePaid = freebieVideosWatched = false;
    freebieType.clear();
    pregameBoostersUsed = ingameBoostersUsed = 0;
    movesAddedByFreebie = movesAddedByContinue = 0;
    bonusDropsCollected = goalPiecesCollected = 0;
    // Reads the session's counters, which LevelSession::Reset has already set for the new attempt.
    SnapshotMoves();
    clicks.Reset();
}

void LevelSessionStats::End()
{
    session->StateChanged.Unsubscribe(this, &LevelSessionStats::OnStateChanged);
    FreebieLogic::FreebieActivated().Unsubscribe(this, &LevelSessionStats::OnFreebieActivated);
    GameItemBought().Unsubscribe(this, &LevelSessionStats::OnGameItemBought);
}

void LevelSessionStats::OnStateChanged(LevelSession&)
{
    // Moves on with each change of state, so the last one before reading ends the measured time.
    timeEnded = Time::GameTime();

    // By then the aftermath has spent the moves that were left.
    if (session->State() != LevelSession::SessionState::Completed)
        SnapshotMoves();
}

void LevelSessionStats::OnFreebieActivated(const Ref<BoosterLogic>&, bool wasBought)
{
    // Once a freebie was bought, a later free one does not clear the flag.
    freebiePaid |= wasBought;
}

void LevelSessionStats::OnGameItemBought(const std::string& item)
{
    using namespace purchases::FizzmereGameItems;

    // Both ordinary continues share one counter. Items that are no continue are ignored.
    if (item == Continue || item == ContinueAfterBombs)
        ++normalContinuesBought;
    else if (item == ContinueSpecial)
        ++specialContinuesBought;
}

// A win with 7 moves left stores 7 at GoalReached. Completed skips the snapshot, so the 7 survives
// the win sequence.
void LevelSessionStats::SnapshotMoves()
{
    movesLeftBeforeAftermath = session->MovesLeft();
    movesUsedBeforeAftermath = session->MovesUsed();
}

} // namespace fizzmere::board
