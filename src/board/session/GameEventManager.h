#pragma once

#include "core/Any.h"
#include "core/object/Event.h"

#include <string>

// The events of play, such as pieces cleared or boosters used, that achievements and features count.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::board {

/// The kind of a game event. Any integer is one. Achievements store these numbers, so they never change.
class GameEventType
{
public:
    enum Known : int
    {
        /// The context is the piece's EntityType.
        PieceCleared = 1,
        BoosterUsed = 2,

        /// The context is the level's proxy, the value its number.
        MainLevelCompletedFirstTime = 3,
        DailyQuestLevelCompleted = 4,
        BoardReadyForNextMove = 5,

        /// The value is the session's new total.
        GotPoints = 6,
        SentGateKey = 7,
        SentLife = 8,
        SentTournamentLife = 9,

        /// The context is the level's proxy, the value how often in a row it has failed.
        FailedLevelInRow = 10,
        MovesLeftAfterLevel30 = 11,
        TotalStarsEarned = 12,

        /// The context is the level's index, as it is for LevelStarted and LevelEnded.
        GotFirstPlaceOnHighscore = 13,
        DeveloperCheated = 14,
        LevelStarted = 15,
        LevelEnded = 16,
        WatchedAdForReward = 17,

        /// The context is the booster's logic, the value 1 when it was free and 0 when it was bought.
        FreebieUsed = 18,

        TOURNAMENT_BASE = 1000,

        /// The context is the tournament manager, the value the player's rank.
        TournamentEnded = TOURNAMENT_BASE,
    };

    constexpr GameEventType(int value = 0) : value(value) {}
    constexpr operator int() const { return value; }

    std::string ToString() const { return std::to_string(value); }

private:
    int value;
};

struct GameEvent
{
    GameEventType type;
    int value = 0;
    Any context;

    std::string ToString() const;
};

/// Carries what happens in play to the features that count it.
class IGameEventManager : public virtual Object
{
public:
    /// The event is valid only during the call.
    Event<const GameEvent&> OnGameEvent;

    /// Hands a caller's own event to the subscribers.
    virtual void EmitSafe(const GameEvent& event) = 0;

    /// Refills the one shared event and delivers it. An emission from inside a subscriber overwrites it, so the
    /// outer delivery's later subscribers see the inner event.
    void Emit(GameEventType type, Any context = {}, int value = 1);

private:
    GameEvent reusableEvent;

    /// Stays set when a subscriber throws.
    bool sharedEventInProgress = false;
};

class GameEventManager : public IGameEventManager
{
public:
    /// Replaces the current bus, whose subscribers are not carried over.
    static Ref<GameEventManager> CreateInstance();

    /// Empty until the boot has created it.
    static Ref<GameEventManager> Instance();

    void EmitSafe(const GameEvent& event) override { OnGameEvent.Raise(event); }
};

foundation::SystemBuilder GameEventsSystemBuilder();

} // namespace fizzmere::board
