/*
 * Keeps the player's results on the main map and works out from them how far the player has come
 * and may go. Results live in a PersistableState that the data provider hands out, and the manager
 * reads and changes it in place. Save recalculates the farthest completed level from those
 * results, publishes it and then has the settings written, so a changed result does not move the
 * figure before that. Reads clamp the stored figure to the levels available now. The state classes
 * reach the manager through its singleton, which the system builder creates before anything is
 * registered with it.
 */
#include "level/data/MainProgressionManager.h"

#include "analytics/client/IAnalytics.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/GateManager.h"
#include "level/data/LevelDatabaseCollection.h"

#include <algorithm>
#include <limits>

namespace fizzmere::level {

namespace {

// The slot is allocated once and not deleted, so no destructor runs for it at exit. It starts out
// null, which PersistableState::MergeFromOther tests for.
Ref<MainProgressionManager>& InstanceSlot()
{
    static auto& instance = *new Ref<MainProgressionManager>;
    return instance;
}

/// The UserProgressionStatefulParameter and UserProgressionWithGatesStatefulParameter of every event. Reporting the
/// player's progress must never fail an event, so any error reads as -1.
template <class Read>
Ref<analytics::IStatefulParameter> ProgressParameter(std::string name, std::string description, Read read)
{
    // The spelled-out return type lets both returns agree: -1 stays an int for the plain progress
    // and becomes a double for the one with gates.
    return New<analytics::StatefulParameter>(std::move(name), std::move(description), [read]() -> decltype(read()) {
        try
        {
            return read();
        }
        catch (const Error&)
        {
            return -1;
        }
    });
}

void RegisterProgressParameters(analytics::IAnalytics& analytics, const Weak<MainProgressionManager>& progression)
{
    // The readers capture a weak reference, so analytics does not keep the progression alive.
    analytics.Register(ProgressParameter("UserProgression", "The farthest unlocked human number",
                                         [progression] { return progression->GetFarthestUnlockedLevelHumanNumber(); }));
    analytics.Register(ProgressParameter(
        "UserProgressionWithGates",
        "The farthest unlocked human number, with the current gate progression encoded at the first decimal spot",
        [progression] {
            const auto [highestLevel, gateLevel] = progression->GetUserProgressValues();
            // Human number 57 with gate level 2 reads as 57.2. A gate level of 0 leaves the whole
            // number.
            return highestLevel + gateLevel * 0.1;
        }));
}

} // namespace

int SafeMaxAvailableHumanNumber(int weekOneLevels, int maxSupportedLevels, int liveFeatureLevels)
{
    // With 50 first-week levels and 200 supported ones, a released number of 30 gives 50, 120
    // stays 120 and 500 gives 200.
    return liveFeatureLevels < weekOneLevels ? weekOneLevels : std::min(liveFeatureLevels, maxSupportedLevels);
}

int MainProgressionManager::PersistableState::FarthestCompletedLevelId() const
{
    // The limit is applied on reading and the stored figure is left alone, so progress beyond it
    // counts again once more levels are available. This needs an instance to exist.
    return std::min(farthestCompletedLevelId, Instance()->MaxAvailableLevel());
}

void MainProgressionManager::PersistableState::RefreshFarthestCompletedLevelId()
{
    farthestCompletedLevelId = Instance()->CalculateFarthestCompletedLevelId();
}

void MainProgressionManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    for (const auto& [key, theirs] : newest.levels)
    {
        LevelAccomplishment& ours = levels[key];
        // Stars and points are compared separately and may come from different plays: 3 stars with
        // 100 points and 2 stars with 150 merge to 3 and 150. A level known only to the other side
        // starts from a new entry here.
        ours = {std::max(ours.stars, theirs.stars), std::max(ours.points, theirs.points)};
    }

    // When neither side has the map it stays absent, which AssignHardStarsRetroactively tells
    // apart from an empty one.
    if (newest.hardStars)
    {
        auto& ours = hardStars ? *hardStars : hardStars.emplace();
        for (const auto& [key, stars] : *newest.hardStars)
            ours[key] = std::max(ours[key], stars);
    }

    // Before there is a progression the levels cannot be walked, and its next save corrects the figure.
    if (Instance())
        RefreshFarthestCompletedLevelId();
    else
        farthestCompletedLevelId = std::max(farthestCompletedLevelId, newest.farthestCompletedLevelId);
}

void MainProgressionManager::PublicState::MergeFromOther(const PublicState& newest, const PublicState*)
{
    // Taking the larger value means that a merge cannot move the public figure back.
    latestUnlockedIndex = std::max(latestUnlockedIndex, newest.latestUnlockedIndex);
}

void MainProgressionManager::RegisterTypes(TypeModule& module)
{
    using player_state::CategoryAttribute;
    using player_state::IPersistableState;
    using player_state::SettingsProviderAttribute;
    using player_state::VisibilityAttribute;
    using player_state::VisibilityState;

    // The JSON names are the stored form and differ from the members in places: the farthest
    // completed level is kept as "map" and the public one as "at". Renaming a member is harmless,
    // but changing its JSON name would cut it off from values already stored.
    module.Add<LevelAccomplishment>("MainProgressionManager.PersistedLevelContextData")
        .Json("stars", &LevelAccomplishment::stars)
        .Json("points", &LevelAccomplishment::points);
    module.Add<PersistableState>("MainProgressionManager.PersistableState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"le", false})
        .Json("levels", &PersistableState::levels)
        .Json("hardStars", &PersistableState::hardStars)
        .Json("map", &PersistableState::farthestCompletedLevelId, CategoryAttribute{"Misc"},
              VisibilityAttribute{VisibilityState::Always});
    module.Add<PublicState>("MainProgressionManager.PublicState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"lePublic", true})
        .Json("at", &PublicState::latestUnlockedIndex);
}

Ref<MainProgressionManager>
MainProgressionManager::CreateInstance(Ref<IGateManager> gateManager, Ref<IDataProvider> dataProvider,
                                       Ref<ILevelDatabaseCollection> levelDatabaseCollection,
                                       Ref<ILevelAmountProvider> levelAmountProvider, int progressionGapThreshold)
{
    // A further call replaces the earlier instance. The slot is filled only after the constructor
    // has finished.
    return InstanceSlot() = New<MainProgressionManager>(gateManager, dataProvider, levelDatabaseCollection,
                                                        levelAmountProvider, progressionGapThreshold);
}

const Ref<MainProgressionManager>& MainProgressionManager::Instance()
{
    return InstanceSlot();
}

MainProgressionManager::MainProgressionManager(Ref<IGateManager> gateManager, Ref<IDataProvider> dataProvider,
                                               Ref<ILevelDatabaseCollection> levelDatabaseCollection,
                                               Ref<ILevelAmountProvider> levelAmountProvider,
                                               int progressionGapThreshold)
    : gateManager(std::move(gateManager)),
      dataProvider(std::move(dataProvider)),
      levelDatabaseCollection(std::move(levelDatabaseCollection)),
      levelAmountProvider(std::move(levelAmountProvider)),
      progressionGapThreshold(progressionGapThreshold)
{
    AssignHardStarsRetroactively();
}

// Fills in hard stars for documents that have none, from the ordinary results. It runs inside the
// constructor, when Instance() does not yet return this manager, so it has to use its own members
// to reach the database.
void MainProgressionManager::AssignHardStarsRetroactively()
{
    const Ref<PersistableState> state = State();
    if (state->hardStars)
        return;

    // The map is created even if no hard level turns up, because its presence marks the work as
    // done. Nothing is saved here; the next save carries it.
    auto& hardStars = state->hardStars.emplace();
    const Ref<MainLevelDatabase> database = GetDatabase();
    for (const auto& [key, result] : state->levels)
    {
        // The key is read as an index into the difficulty list. One that is not a number becomes 0
        // and is skipped by the test below, as are indices past the end of the list.
        const int index = TryParse<int>(key).value_or(0);
        if (index > 0 && index < std::ssize(database->levelDifficultyList) &&
            At(database->levelDifficultyList, index) == LevelDifficulty::Hard)
            hardStars[key] = result.stars;
    }
}

Ref<MainLevelDatabase> MainProgressionManager::GetDatabase() const
{
    return levelDatabaseCollection->GetLevelDatabase<MainLevelDatabase>(map::MapIdentifier::Main);
}

int MainProgressionManager::MaxAvailableLevelHumanNumber() const
{
    return MaxAvailableHumanNumberIn(*GetDatabase());
}

// Takes the database as a parameter so that a caller who already holds it needs no second lookup.
int MainProgressionManager::MaxAvailableHumanNumberIn(const MainLevelDatabase& database) const
{
    return SafeMaxAvailableHumanNumber(database.weekOneMaxAvailableHumanLevel, database.maxSupportedHumanLevel,
                                       levelAmountProvider->GetMaxAvailableHumanNumber());
}

int MainProgressionManager::MaxAvailableLevel() const
{
    return MaxAvailableLevelIn(*GetDatabase());
}

int MainProgressionManager::MaxAvailableLevelIn(const MainLevelDatabase& database) const
{
    // Human numbers count from 1, so number 20 is non-gate index 19. The conversion then gives the
    // dot index, in which gates count too.
    const int dot = database.NonGateIndexToDotIndex(database.GetLevel(MaxAvailableHumanNumberIn(database) - 1));
    // Keeps the result on a dot that the database has; with no levels it is at most -1.
    return std::min(dot, database.NumberOfAvailableLevels() - 1);
}

bool MainProgressionManager::IsLevelAvailable(const LevelProxy& level) const
{
    return level.IsValid() && level.Index() <= MaxAvailableLevel();
}

// Walks all dots from the start instead of stopping at the first open one, so a completed level
// after a gap still counts. It returns -1 when nothing is completed.
int MainProgressionManager::CalculateFarthestCompletedLevelId() const
{
    const Ref<MainLevelDatabase> database = GetDatabase();
    int farthest = -1;
    for (int index = 0; index < database->NumberOfAvailableLevels(); ++index)
    {
        if (database->GetLevel(index).IsCompleted())
            farthest = index;
        else if (index - farthest >= progressionGapThreshold)
            break;
    }
    return farthest;
}

LevelProxy MainProgressionManager::GetFarthestCompletedLevelProxy() const
{
    return GetDatabase()->GetLevel(State()->FarthestCompletedLevelId());
}

int MainProgressionManager::GetFarthestCompletedLevelHumanNumber() const
{
    const LevelProxy level = GetFarthestCompletedLevelProxy();
    return level.Index() < 0 ? 0 : level.HumanNumber();
}

LevelProxy MainProgressionManager::GetFarthestUnlockedLevelProxy() const
{
    // Asked in every frame of a level and by every analytics event, so the database and the farthest available level
    // are looked up once for the whole answer.
    const Ref<MainLevelDatabase> database = GetDatabase();
    const int maxAvailable = MaxAvailableLevelIn(*database);
    // Reads the raw field and clamps it here, since FarthestCompletedLevelId() would look up the
    // database again. With 12 stored and 10 available, level 10 is used, and as 11 is out of reach
    // it is also the answer. A stored -1 gives the invalid proxy and so the first dot.
    const LevelProxy completed = database->GetLevel(std::min(State()->farthestCompletedLevelId, maxAvailable));
    if (completed == LevelProxy::Invalid)
        return database->GetLevel(0);
    const LevelProxy next = completed.NextLevel();
    return next.IsValid() && next.Index() <= maxAvailable ? next : completed;
}

int MainProgressionManager::GetFarthestUnlockedLevelIndex() const
{
    return std::max(GetFarthestUnlockedLevelProxy().Index(), 0);
}

int MainProgressionManager::GetFarthestUnlockedLevelHumanNumber() const
{
    return GetFarthestUnlockedLevelProxy().HumanNumber();
}

std::string MainProgressionManager::GetPersistedKey(const LevelProxy& level) const
{
    return dataProvider->GetPersistedKeyForLevelProxy(level);
}

LevelAccomplishment* MainProgressionManager::GetLevelData(bool createIfNotExisting, const LevelProxy& level)
{
    // This reference outlives the Ref that State() returned, so the data provider must itself keep
    // the state alive.
    auto& levels = State()->levels;
    const std::string key = GetPersistedKey(level);
    // A plain lookup must not leave an empty entry behind, hence the test before indexing. The
    // pointer leads into the stored map: writing through it changes the progress, and it must not
    // be used after the level's data is removed.
    return createIfNotExisting || levels.contains(key) ? &levels[key] : nullptr;
}

// Does not save, so a caller can remove many levels and save once. Until then the farthest
// completed figure still counts the removed level.
void MainProgressionManager::RemoveLevelData(const LevelProxy& level)
{
    const Ref<PersistableState> state = State();
    state->levels.erase(GetPersistedKey(level));
    if (state->hardStars)
        state->hardStars->erase(GetPersistedKey(level));
}

void MainProgressionManager::SaveLevelAccomplishments(const LevelProxy& level, int score)
{
    // The result goes in first, so that the gate is updated with it already stored.
    StoreLevelResult(level, score);
    gateManager->UpdateGate();
}

void MainProgressionManager::StoreLevelResult(const LevelProxy& level, int score)
{
    level.SaveSessionAccomplishment(score);
    if (level.IsHard())
        SetHardStars(level, level.NumberOfStarsFromPoints(score));
}

void MainProgressionManager::Save()
{
    const Ref<PersistableState> state = State();
    // The refresh has to come first, because both the public figure and the written settings
    // depend on it.
    state->RefreshFarthestCompletedLevelId();
    dataProvider->SetPublicFarthestLevelId(state->FarthestCompletedLevelId());
    dataProvider->SaveUserSettings();
}

int MainProgressionManager::GetNumberOfStarsInLevel(int index) const
{
    return GetDatabase()->GetLevel(index).Stars();
}

int MainProgressionManager::GetTotalEarnedStars() const
{
    int stars = 0;
    // Stars stored for a level that is locked now are left out of the sum.
    for (LevelProxy level = GetDatabase()->GetLevel(0); level.IsValid(); level = level.NextLevel())
        stars += level.IsUnlocked() ? level.Stars() : 0;
    return stars;
}

int MainProgressionManager::GetHardStars(const LevelProxy& level) const
{
    const auto& hardStars = State()->hardStars;
    const std::string key = GetPersistedKey(level);
    return hardStars && hardStars->contains(key) ? hardStars->at(key) : 0;
}

void MainProgressionManager::SetHardStars(const LevelProxy& level, int stars)
{
    if (InternalSetHardStars(level, stars))
        Save();
}

// Tells whether anything changed and leaves saving to the caller, which lets
// Developer_CompleteLevels set many levels with one save. A first entry of 0 stars counts as a
// change, while an equal or lower count does not.
bool MainProgressionManager::InternalSetHardStars(const LevelProxy& level, int stars)
{
    const Ref<PersistableState> state = State();
    auto& hardStars = state->hardStars ? *state->hardStars : state->hardStars.emplace();
    const std::string key = GetPersistedKey(level);
    if (hardStars.contains(key) && hardStars[key] >= stars)
        return false;
    hardStars[key] = stars;
    return true;
}

double MainProgressionManager::GetGateProgress(const LevelProxy& level) const
{
    // Applies only to a level whose parent is a gate; a clamped progress of 2 then gives 0.2.
    return Is<GateMetaData>(level.CreateParentProxy().GetLevelMetaData()) ? ClampedGateProgress() * 0.1 : 0;
}

int MainProgressionManager::ClampedGateProgress() const
{
    // With 3 keys to unlock, 0, 1 and 2 keys give 1, 2 and 3, and 3 keys still give 3. The result
    // is at least 1, which leaves 0 free to mean that the player is not on a gate.
    return std::clamp(gateManager->CurrentGateKeys(), 0, IGateManager::KeysToUnlock - 1) + 1;
}

MainProgressionManager::UserProgress MainProgressionManager::GetUserProgressValues() const
{
    return {GetFarthestUnlockedLevelHumanNumber(), gateManager->PlayerOnGate() ? ClampedGateProgress() : 0};
}

void MainProgressionManager::Developer_CompleteLevels(int upToIndex, int wantedStars, bool notify)
{
    for (LevelProxy level = GetDatabase()->GetLevel(0); level.IsValid(); level = level.NextLevel())
    {
        if (level.Index() > upToIndex)
        {
            // The walk goes on past the index instead of stopping, so that every later result is
            // removed. An index of -1 clears them all.
            RemoveLevelData(level);
            continue;
        }

        level.CheatComplete();
        // Only the last completed dot gets the wanted stars; the ones before it keep what
        // CheatComplete gave them.
        if (level.Index() == upToIndex)
            level.SetStars(wantedStars);
        if (level.IsHard())
            InternalSetHardStars(level, level.Stars());
    }

    // One save covers the whole walk. It comes before the notifications, so that listeners find
    // the farthest levels already refreshed.
    Save();
    if (notify)
        dataProvider->HandleDeveloperCheated();
    DeveloperCheated.Raise();
}

foundation::SystemBuilder MainLevelsSystemBuilder()
{
    return [](Ref<IGateManager> gateManager, Ref<MainProgressionManager::IDataProvider> dataProvider,
              Ref<analytics::IAnalytics> analytics, Ref<ILevelDatabaseCollection> levelDatabaseCollection,
              Ref<ILevelAmountProvider> levelAmountProvider) {
        // With the largest int as the gap threshold, the search for the farthest completed level
        // walks the entire map.
        auto progression = MainProgressionManager::CreateInstance(gateManager, dataProvider, levelDatabaseCollection,
                                                                  levelAmountProvider, std::numeric_limits<int>::max());
        // Comes after CreateInstance because MainLevelDatabase forwards its result calls to the
        // instance.
        levelDatabaseCollection->RegisterLevelDatabaseListener(map::MapIdentifier::Main);
        RegisterProgressParameters(*analytics, progression);
        return foundation::Publish<IMainProgression>(progression);
    };
}

} // namespace fizzmere::level
