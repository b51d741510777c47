#pragma once

#include "core/OrderedMap.h"
#include "core/object/Event.h"
#include "level/data/MainLevelDatabase.h"
#include "player_state/settings/SettingsPart.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::level {

class IGateManager;
class ILevelDatabaseCollection;

/// How far the player has come on the main map. All indices are dot indices.
class IMainProgression : public virtual Object
{
public:
    Event<> DeveloperCheated;

    /// The farthest that the player may go.
    virtual int MaxAvailableLevel() const = 0;
    virtual int MaxAvailableLevelHumanNumber() const = 0;

    // For a new player: an invalid proxy, -1 and 0.
    virtual LevelProxy GetFarthestCompletedLevelProxy() const = 0;
    virtual int GetFarthestCompletedLevelIndex() const = 0;
    virtual int GetFarthestCompletedLevelHumanNumber() const = 0;

    // The next dot to play, which may be a gate; the last one when all are completed.
    virtual LevelProxy GetFarthestUnlockedLevelProxy() const = 0;
    virtual int GetFarthestUnlockedLevelIndex() const = 0;
    virtual int GetFarthestUnlockedLevelHumanNumber() const = 0;

    virtual Ref<MainLevelDatabase> GetDatabase() const = 0;
    virtual int GetNumberOfStarsInLevel(int index) const = 0;
    virtual LevelAccomplishment* GetLevelData(bool createIfNotExisting, const LevelProxy& level) = 0;

    /// Keeps the score if it is the level's best, saves and updates the gate.
    virtual void SaveLevelAccomplishments(const LevelProxy& level, int score) = 0;

    /// The farthest levels move only here.
    virtual void Save() = 0;

    /// Completes every dot up to and including the index, and forgets the results beyond it.
    virtual void Developer_CompleteLevels(int upToIndex, int wantedStars, bool notify) = 0;
};

/// Says how many levels have been released.
class ILevelAmountProvider : public virtual Object
{
public:
    virtual int GetMaxAvailableHumanNumber() const = 0;
};

/// The released number within its two bounds. The first week's levels win when the bounds conflict.
int SafeMaxAvailableHumanNumber(int weekOneLevels, int maxSupportedLevels, int liveFeatureLevels);

class MainProgressionManager : public IMainProgression
{
public:
    class PersistableState : public player_state::SettingsPart<PersistableState>
    {
    public:
        /// Never beyond the levels that are available now.
        int FarthestCompletedLevelId() const;
        void RefreshFarthestCompletedLevelId();

        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        OrderedMap<std::string, LevelAccomplishment> levels;

        /// Absent in documents from before there were hard levels.
        std::optional<OrderedMap<std::string, int>> hardStars;
        int farthestCompletedLevelId = -1;
    };

    class PublicState : public player_state::SettingsPart<PublicState>
    {
    public:
        void MergeFromOther(const PublicState& newest, const PublicState* last) override;

        /// Despite its name, the farthest completed dot.
        int latestUnlockedIndex = 0;
    };

    class IDataProvider : public virtual Object
    {
    public:
        virtual Ref<PersistableState> GetPersistableState() const = 0;
        virtual void HandleDeveloperCheated() = 0;
        virtual void SetPublicFarthestLevelId(int farthestLevelId) = 0;
        virtual void SaveUserSettings() = 0;
        virtual std::string GetPersistedKeyForLevelProxy(const LevelProxy& level) const = 0;
    };

    struct UserProgress
    {
        int highestLevel = 0;

        /// 1 to 3 on a gate, otherwise 0.
        int gateLevel = 0;
    };

    static void RegisterTypes(TypeModule& module);

    /// The search for the farthest completed level gives up after `progressionGapThreshold` open levels in a row.
    static Ref<MainProgressionManager> CreateInstance(Ref<IGateManager> gateManager, Ref<IDataProvider> dataProvider,
                                                      Ref<ILevelDatabaseCollection> levelDatabaseCollection,
                                                      Ref<ILevelAmountProvider> levelAmountProvider,
                                                      int progressionGapThreshold);
    static const Ref<MainProgressionManager>& Instance();

    int MaxAvailableLevel() const override;
    int MaxAvailableLevelHumanNumber() const override;
    LevelProxy GetFarthestCompletedLevelProxy() const override;
    int GetFarthestCompletedLevelIndex() const override { return GetFarthestCompletedLevelProxy().Index(); }
    int GetFarthestCompletedLevelHumanNumber() const override;
    LevelProxy GetFarthestUnlockedLevelProxy() const override;
    int GetFarthestUnlockedLevelIndex() const override;
    int GetFarthestUnlockedLevelHumanNumber() const override;
    Ref<MainLevelDatabase> GetDatabase() const override;
    int GetNumberOfStarsInLevel(int index) const override;
    LevelAccomplishment* GetLevelData(bool createIfNotExisting, const LevelProxy& level) override;
    void SaveLevelAccomplishments(const LevelProxy& level, int score) override;
    void Save() override;
    void Developer_CompleteLevels(int upToIndex, int wantedStars, bool notify) override;

    /// Stores a level's result as SaveLevelAccomplishments does, but leaves the gate to the map, which updates it
    /// when it appears.
    void StoreLevelResult(const LevelProxy& level, int score);

    bool IsLevelAvailable(const LevelProxy& level) const;
    std::string GetPersistedKey(const LevelProxy& level) const;
    void RemoveLevelData(const LevelProxy& level);

    int GetTotalEarnedStars() const;
    int GetHardStars(const LevelProxy& level) const;

    /// Saves, if that is more than the level had.
    void SetHardStars(const LevelProxy& level, int stars);

    double GetGateProgress(const LevelProxy& level) const;
    int ClampedGateProgress() const;
    UserProgress GetUserProgressValues() const;

    void SetIntroAnimationFinished() { introAnimationFinished = true; }
    bool FinishedIntroAnimation() const { return introAnimationFinished; }

private:
    friend Access;

    MainProgressionManager(Ref<IGateManager> gateManager, Ref<IDataProvider> dataProvider,
                           Ref<ILevelDatabaseCollection> levelDatabaseCollection,
                           Ref<ILevelAmountProvider> levelAmountProvider, int progressionGapThreshold);

    Ref<PersistableState> State() const { return dataProvider->GetPersistableState(); }
    void AssignHardStarsRetroactively();
    bool InternalSetHardStars(const LevelProxy& level, int stars);
    int CalculateFarthestCompletedLevelId() const;
    int MaxAvailableHumanNumberIn(const MainLevelDatabase& database) const;
    int MaxAvailableLevelIn(const MainLevelDatabase& database) const;

    Ref<IGateManager> gateManager;
    Ref<IDataProvider> dataProvider;
    Ref<ILevelDatabaseCollection> levelDatabaseCollection;
    Ref<ILevelAmountProvider> levelAmountProvider;
    int progressionGapThreshold;
    bool introAnimationFinished = false;
};

/// Publishes the IMainProgression.
foundation::SystemBuilder MainLevelsSystemBuilder();

} // namespace fizzmere::level
