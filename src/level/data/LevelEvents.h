/*
 * Shapes the analytics reports on a play of a level, from the creation of its session to its end.
 * The event constructors take an `ILevelSessionTrackingProvider`, and the layers of the
 * inheritance chain add to what their base reports: first what identifies the level and the
 * session, then the pre-game boosters, then the figures of the finished attempt. A parameter added
 * to a base therefore reaches the events below it, so it belongs in the lowest struct that covers
 * those meant to carry it.
 */
#pragma once

#include "analytics/client/BasicEvent.h"
#include "level/data/LevelProxy.h"

namespace fizzmere::level {

/// What the analytics events report of an attempt at a level.
class ILevelSessionTrackingProvider : public virtual Object
{
public:
    // Handed out by value, so a copy does not follow the session: for later numbers,
    // `TrackedFigures` has to be called again. The defaults describe an attempt in which nothing
    // has happened yet.
    struct Figures
    {
        bool freebiePaid = false;
        bool freebieVideoWatched = false;
        int continuesUsed = 0;
        std::string freebieType;
        int pregameBoostersUsed = 0;
        int ingameBoostersUsed = 0;
        int levelPoints = 0;
        int levelStars = 0;
        int levelSecondsPlayed = 0;
        int movesAddedByContinue = 0;
        int movesAddedByFreebie = 0;
        int movesAddedByGamePiece = 0;
        int movesAddedByInGameBooster = 0;
        int movesAddedByPreGameBooster = 0;
        int movesLeft = 0;
        int movesUsed = 0;
        int presentsCollected = 0;
        int levelGoalPiecesCollected = 0;
    };

    // Given by reference, like the session id, so the provider must keep both alive while a caller
    // uses them. The level type is a copy.
    virtual const LevelProxy& Level() const = 0;
    virtual const std::string& SessionId() const = 0;
    virtual std::string LevelType() const = 0;
    virtual bool IsHard() const = 0;
    virtual bool IsTutorial() const = 0;
    virtual int TotalGoalAmount() const = 0;

    /// As they stand now.
    virtual Figures TrackedFigures() const = 0;
};

/// Describes a level to analytics.
struct LevelAnalyticsData
{
    /// Loads the level's asset.
    static LevelAnalyticsData Create(const LevelProxy& level);

    std::string databaseAssetBundleName;
    std::string databaseAssetBundleUrl;
    bool isHard = false;
    std::string levelCollectionPath;
    std::string levelDatabaseHash;
    std::string levelDatabaseName;
    int levelDatabaseRevision = 0;
    std::string levelFilename;
    std::string levelHash;
    int levelIndexInCollection = 0;
    double levelMapPosition = 0;
    int levelNumber = 0;
};

struct BasicLevelEventBase : analytics::BasicEvent
{
    explicit BasicLevelEventBase(const ILevelSessionTrackingProvider& session);

    analytics::RequiredParam<std::string> assetBundleName, assetBundleUrl, levelCollection, levelDatabaseHash,
        levelDatabaseName, levelFilename, levelHash, levelSessionId, levelType;
    analytics::RequiredParam<int> levelDatabaseRevision, levelNumber, levelGoalPiecesTotal;
    analytics::RequiredParam<bool> isTutorial, isHard;

    // Filled in by a decorator.
    analytics::RequiredParam<int> gateNumber, availableMainMapLevels;
    analytics::RequiredParam<std::string> playedFeatureInstanceIDs, playedFeatureTypes;
};

// Adds no parameter and inherits the constructor, so only its type sets it apart from the base. It
// derives from `BasicLevelEventBase` and not from `BasicLevelEvent`, so it carries no count of
// pre-game boosters.
struct LevelSessionCreated : BasicLevelEventBase
{
    using BasicLevelEventBase::BasicLevelEventBase;
};

struct BasicLevelEvent : BasicLevelEventBase
{
    explicit BasicLevelEvent(const ILevelSessionTrackingProvider& session);

    analytics::RequiredParam<int> pregameBoostersUsed;
};

struct LevelStartedEvent : BasicLevelEvent
{
    using BasicLevelEvent::BasicLevelEvent;
};

// The common part of the completed, failed and abandoned events. `levelStars` is left out although
// `Figures` has it: only a completed level reports stars.
struct LevelEndEvent : BasicLevelEvent
{
    explicit LevelEndEvent(const ILevelSessionTrackingProvider& session);

    analytics::RequiredParam<bool> freebiePaid, freebieVideoWatched;
    analytics::OptionalParam<std::string> freebieType;
    analytics::RequiredParam<int> continuesUsed, ingameBoostersUsed, levelPoints, levelSecondsPlayed,
        movesAddedByContinue, movesAddedByFreebie, movesAddedByGamePiece, movesAddedByInGameBooster,
        movesAddedByPreGameBooster, movesLeft, movesUsed, presentsCollected;
    // Optional, while the total to collect, `levelGoalPiecesTotal`, is required and already comes
    // from the base.
    analytics::OptionalParam<int> levelGoalPiecesCollected;
};

struct LevelCompletedEvent : LevelEndEvent
{
    /// `reached` is reported only if it is valid.
    LevelCompletedEvent(const ILevelSessionTrackingProvider& session, bool isFirstTime, const LevelProxy& reached);

    analytics::RequiredParam<int> levelStars;
    analytics::RequiredParam<bool> firstComplete;
    analytics::OptionalParam<int> reachedLevelNumber;
    analytics::OptionalParam<std::string> reachedLevelFilename;
};

struct LevelFailedEvent : LevelEndEvent
{
    using LevelEndEvent::LevelEndEvent;
};

// Carries the same parameters as `LevelFailedEvent`; the type alone tells giving up from losing.
struct LevelAbandonedEvent : LevelEndEvent
{
    using LevelEndEvent::LevelEndEvent;
};

void RegisterLevelEventTypes(TypeModule& module);

} // namespace fizzmere::level
