/*
 * Builds the analytics events of a level attempt and registers their fields under the names they
 * are reported with. Data flows down the constructors: the base takes the level's and its
 * database's details, the next layer the boosters chosen before play, the end event the figures of
 * the attempt, and the completed event the stars and the level reached. Each constructor copies
 * values at that moment, so later changes to the session do not show in the event. Some base
 * fields are left for a decorator to fill. The registration at the end mirrors the same class
 * chain.
 */
#include "level/data/LevelEvents.h"

#include "core/types/TypeRegistry.h"
#include "level/data/LevelDatabase.h"

namespace fizzmere::level {

// Reads the details of one level from three places: the proxy, its asset and the root database.
// The level must lead to both an asset and a root database, as both are read without a check.
LevelAnalyticsData LevelAnalyticsData::Create(const LevelProxy& level)
{
    const Ref<LevelCollectionEntry> asset = level.LevelAsset();
    const Ref<LevelDatabase> root = level.RootDatabase();
    // The index counts within the level's own collection, while number and position come from the
    // root database. The position is the number plus the gate progress: number 20 with progress
    // 0.3 gives 20.3. Only an entry that is a level reports its hash; a group leaves it empty.
    // Designated initializers must keep the order in which the members are declared.
    return {
        .databaseAssetBundleName = root->AssetBundleFilenameForAnalytics(),
        .databaseAssetBundleUrl = root->AssetBundleURL(),
        .isHard = level.IsHard(),
        .levelCollectionPath = level.LevelCollectionPath(),
        .levelDatabaseHash = root->contentHash,
        .levelDatabaseName = root->name,
        .levelDatabaseRevision = root->DatabaseRevision(),
        .levelFilename = asset->name,
        .levelHash = Is<LevelAssetBase>(asset) ? asset->contentHash : "",
        .levelIndexInCollection = level.Index(),
        .levelMapPosition = root->GetLevelProgress(level),
        .levelNumber = root->GetHumanNumber(level),
    };
}

// Leaves the gate number, the available main map levels and the played features unset;
// BasicLevelEventBaseDecorator adds them when the event is logged.
BasicLevelEventBase::BasicLevelEventBase(const ILevelSessionTrackingProvider& session)
{
    const auto data = LevelAnalyticsData::Create(session.Level());
    const Ref<ILevelCollection> collection = session.Level().LevelCollection();

    assetBundleName = data.databaseAssetBundleName;
    assetBundleUrl = data.databaseAssetBundleUrl;
    // A missing collection is reported as the text "null", so the field still has a value.
    levelCollection = collection ? collection->ToString() : "null";
    levelDatabaseHash = data.levelDatabaseHash;
    levelDatabaseName = data.levelDatabaseName;
    levelDatabaseRevision = data.levelDatabaseRevision;
    levelFilename = data.levelFilename;
    levelHash = data.levelHash;
    levelNumber = data.levelNumber;
    levelGoalPiecesTotal = session.TotalGoalAmount();
    levelSessionId = session.SessionId();
    levelType = session.LevelType();
    // Taken from the session, not from the level data gathered above, which has a value of its
    // own.
    isHard = session.IsHard();
    isTutorial = session.IsTutorial();
}

BasicLevelEvent::BasicLevelEvent(const ILevelSessionTrackingProvider& session)
    : BasicLevelEventBase(session), pregameBoostersUsed(session.TrackedFigures().pregameBoostersUsed)
{}

LevelEndEvent::LevelEndEvent(const ILevelSessionTrackingProvider& session) : BasicLevelEvent(session)
{
    // One copy of the figures serves the whole block, so the values belong to the same moment.
    const auto figures = session.TrackedFigures();
    freebiePaid = figures.freebiePaid;
    freebieVideoWatched = figures.freebieVideoWatched;
    continuesUsed = figures.continuesUsed;
    freebieType = figures.freebieType;
    ingameBoostersUsed = figures.ingameBoostersUsed;
    levelPoints = figures.levelPoints;
    levelSecondsPlayed = figures.levelSecondsPlayed;
    movesAddedByContinue = figures.movesAddedByContinue;
    movesAddedByFreebie = figures.movesAddedByFreebie;
    movesAddedByGamePiece = figures.movesAddedByGamePiece;
    movesAddedByInGameBooster = figures.movesAddedByInGameBooster;
    movesAddedByPreGameBooster = figures.movesAddedByPreGameBooster;
    movesLeft = figures.movesLeft;
    movesUsed = figures.movesUsed;
    presentsCollected = figures.presentsCollected;
    levelGoalPiecesCollected = figures.levelGoalPiecesCollected;
}

// The base constructors run first, so the figures of the attempt are already in place when the
// reached level is added.
LevelCompletedEvent::LevelCompletedEvent(const ILevelSessionTrackingProvider& session, bool isFirstTime,
                                         const LevelProxy& reached)
    : LevelEndEvent(session), levelStars(session.TrackedFigures().levelStars), firstComplete(isFirstTime)
{
    // Without a reached level, as on a replay, both fields keep their initial values.
    if (!reached.IsValid())
        return;
    // The number comes from the root database of the reached level itself, not from that of the
    // level played.
    reachedLevelNumber = reached.RootDatabase()->GetHumanNumber(reached);
    reachedLevelFilename = reached.LevelAssetName();
}

// Ties each reported name to a member. A new member needs a line here, in the entry of the class
// that declares it; the derived types name that class as their base. Types with an EventAttribute
// are the ones with an event name of their own, and the others are shared layers.
void RegisterLevelEventTypes(TypeModule& module)
{
    using analytics::EventAttribute;
    using Base = BasicLevelEventBase;

    // Its fields are common to the whole family, including the ones that the decorator fills.
    module.Add<Base>("LevelTracking.BasicLevelEventBase")
        .Base<analytics::BasicEvent>()
        .Field("AssetBundleName", &Base::assetBundleName)
        .Field("AssetBundleUrl", &Base::assetBundleUrl)
        .Field("GateNumber", &Base::gateNumber)
        .Field("IsTutorial", &Base::isTutorial)
        .Field("IsHard", &Base::isHard)
        .Field("LevelCollection", &Base::levelCollection)
        .Field("LevelDatabaseHash", &Base::levelDatabaseHash)
        .Field("LevelDatabaseName", &Base::levelDatabaseName)
        .Field("LevelDatabaseRevision", &Base::levelDatabaseRevision)
        .Field("LevelFilename", &Base::levelFilename)
        .Field("LevelHash", &Base::levelHash)
        .Field("LevelSessionId", &Base::levelSessionId)
        .Field("LevelNumber", &Base::levelNumber)
        .Field("AvailableMainMapLevels", &Base::availableMainMapLevels)
        .Field("LevelType", &Base::levelType)
        .Field("LevelGoalPiecesTotal", &Base::levelGoalPiecesTotal)
        .Field("PlayedFeatureInstanceIDs", &Base::playedFeatureInstanceIDs)
        .Field("PlayedFeatureTypes", &Base::playedFeatureTypes);
    // Sits directly on the base, so it carries no boosters and no figures of play.
    module.Add<LevelSessionCreated>("LevelTracking.LevelSessionCreated")
        .Base<Base>()
        .Attributes(EventAttribute{"levelSessionCreated"});
    // A layer without an event name, shared by the started event and the events that end an
    // attempt.
    module.Add<BasicLevelEvent>("LevelTracking.BasicLevelEvent")
        .Base<Base>()
        .Field("PregameBoostersUsed", &BasicLevelEvent::pregameBoostersUsed);
    module.Add<LevelStartedEvent>("LevelTracking.LevelStartedEvent")
        .Base<BasicLevelEvent>()
        .Attributes(EventAttribute{"levelStarted"});
    // Also a layer without a name: completed, failed and abandoned attempts report the same
    // figures and differ by their event names.
    module.Add<LevelEndEvent>("LevelTracking.LevelEndEvent")
        .Base<BasicLevelEvent>()
        .Field("FreebiePaid", &LevelEndEvent::freebiePaid)
        .Field("FreebieVideoWatched", &LevelEndEvent::freebieVideoWatched)
        .Field("ContinuesUsed", &LevelEndEvent::continuesUsed)
        .Field("FreebieType", &LevelEndEvent::freebieType)
        .Field("IngameBoostersUsed", &LevelEndEvent::ingameBoostersUsed)
        .Field("LevelPoints", &LevelEndEvent::levelPoints)
        .Field("LevelSecondsPlayed", &LevelEndEvent::levelSecondsPlayed)
        .Field("MovesAddedByContinue", &LevelEndEvent::movesAddedByContinue)
        .Field("MovesAddedByFreebie", &LevelEndEvent::movesAddedByFreebie)
        .Field("MovesAddedByGamePiece", &LevelEndEvent::movesAddedByGamePiece)
        .Field("MovesAddedByInGameBooster", &LevelEndEvent::movesAddedByInGameBooster)
        .Field("MovesAddedByPreGameBooster", &LevelEndEvent::movesAddedByPreGameBooster)
        .Field("MovesLeft", &LevelEndEvent::movesLeft)
        .Field("MovesUsed", &LevelEndEvent::movesUsed)
        .Field("PresentsCollected", &LevelEndEvent::presentsCollected)
        .Field("LevelGoalPiecesCollected", &LevelEndEvent::levelGoalPiecesCollected);
    // The one ending that adds fields, since stars and a reached level exist only after a success.
    module.Add<LevelCompletedEvent>("LevelTracking.LevelCompletedEvent")
        .Base<LevelEndEvent>()
        .Attributes(EventAttribute{"levelCompleted"})
        .Field("LevelStars", &LevelCompletedEvent::levelStars)
        .Field("FirstComplete", &LevelCompletedEvent::firstComplete)
        .Field("ReachedLevelNumber", &LevelCompletedEvent::reachedLevelNumber)
        .Field("ReachedLevelFilename", &LevelCompletedEvent::reachedLevelFilename);
    // Adds nothing to the end event but its name, as does the abandoned event below.
    module.Add<LevelFailedEvent>("LevelTracking.LevelFailedEvent")
        .Base<LevelEndEvent>()
        .Attributes(EventAttribute{"levelFailed"});
    module.Add<LevelAbandonedEvent>("LevelTracking.LevelAbandonedEvent")
        .Base<LevelEndEvent>()
        .Attributes(EventAttribute{"levelAbandoned"});
}

} // namespace fizzmere::level
