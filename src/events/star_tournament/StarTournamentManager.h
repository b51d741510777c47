#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "core/time/TimeSpan.h"
#include "events/star_tournament/StarTournamentData.h"
#include "liveops/features/IFeatureTypeHandler.h"
#include "runtime/configuration/ConfigGetter.h"

#include <functional>

// Runs the star tournament, and names what it needs of the game around it.

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::level {
class LevelProxy;
}

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::map {
class IMapPopupManager;
class SideButtonsArea;
} // namespace fizzmere::map

namespace fizzmere::events {

class StarTournamentCloud;

/// What the tournament needs of the game around it.
class IStarTournamentProvider : public virtual Object
{
public:
    /// A main level has ended, won or lost.
    Event<const level::LevelProxy&> OnLevelCompleted;
    Event<const level::LevelProxy&> OnLevelStarted;
    Event<> OnNewSessionStarted;

    /// Ends when the view has closed, and at the first announcement also the leaderboard that its button opened.
    virtual Routine ShowStarTournamentStartedView(bool isReminder) = 0;
    /// Pays the earlier tournament's prize and tells the player; ends when the message has closed.
    virtual Routine ShowStarTournamentEndedViewForOld(OldStartTournamentInfo info) = 0;
    /// With a reward the view where the player claims it, which runs `paid` in the very step that pays; without one
    /// the leaderboard. Ends when the view has closed.
    virtual Routine ShowStarTournamentEndedView(std::optional<StarTournamentConfig::Reward> reward,
                                                Ref<liveops::FeatureData> featureData, std::function<void()> paid) = 0;
    virtual Routine ShowLeaderboard() = 0;
    /// None while the main map's buttons are not shown.
    virtual Ref<map::SideButtonsArea> GetSideButtonsArea() = 0;
    /// The loaded "StarTournament/Star"; none when it is missing.
    virtual Ref<SceneObject> GetStarTemplate() = 0;
    /// The stars held on that main level.
    virtual int GetStarsForLevel(int levelIndex) = 0;
    virtual std::string GetTextForNotification(TimeSpan timeLeft,
                                               const Ref<liveops::ActivatedFeatureInstanceData>& instance) = 0;
};

/// The star tournament: while an instance runs, every star newly earned on a main level counts on a backend
/// leaderboard of a group, and the best ranks win the configured rewards when it ends.
class StarTournamentManager
    : public liveops::FeatureTypeHandler<StarTournamentInstanceCustomData, liveops::FeatureMetaData,
                                         StarTournamentTypeCustomData>,
      public liveops::IEndPreviousFeature,
      public liveops::IFeatureNotifications
{
public:
    struct Dependencies
    {
        /// The feature manager owns its handlers, so the handler does not own it.
        Weak<liveops::IFeatureManager> featureManager;
        Ref<IStarTournamentProvider> provider;
        Ref<cloud::IRequestFactory> requestFactory;
        Ref<accounts::IAccount> account;
        Ref<runtime::IConfigGetter<StarTournamentConfig>> config;
        /// The farthest unlocked main level's human number.
        std::function<int()> farthestUnlockedLevel;
        /// Saves the user settings on this device.
        std::function<void()> saveLocal;
        /// Where the five popups register.
        Ref<map::IMapPopupManager> mapPopups;
    };

    explicit StarTournamentManager(Dependencies dependencies);
    ~StarTournamentManager() override;

    static void RegisterTypes(TypeModule& module);

    /// The registered handler; empty before the feature manager has it.
    static Ref<StarTournamentManager> Find();

    // The feature manager's side.
    Ref<StarTournamentInstanceCustomData> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&) override;
    Ref<StarTournamentTypeCustomData> NewFeatureTypeCustomData() override;
    void MergeFeatureInstanceStates(const Ref<StarTournamentInstanceCustomData>& toMerge,
                                    const Ref<StarTournamentInstanceCustomData>& current,
                                    const Ref<StarTournamentInstanceCustomData>& cloud) override;
    /// Keeps this device's record whole unless both name the same instance.
    void MergeFeatureTypeState(const Ref<StarTournamentTypeCustomData>& toMerge,
                               const Ref<StarTournamentTypeCustomData>& current,
                               const Ref<StarTournamentTypeCustomData>& cloud) override;
    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override;
    std::string FeatureType() const override { return "star-tournament"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 0; }
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;
    void EndPreviousInstanceOfFeature(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    std::optional<liveops::FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    // The game's side.
    runtime::ConfigSection<StarTournamentConfig> Config() const { return with.config->Get(); }
    bool IsEnabled() const { return Config()->featureEnabled; }
    /// -1 without an activated instance.
    int SecondsLeft() const;
    bool IsStarTournamentActive() const;
    int FarthestUnlockedLevelNumber() const { return with.farthestUnlockedLevel(); }
    Ref<liveops::ActivatedFeatureInstanceData> ActivatedInstance() const;
    Ref<StarTournamentInstanceCustomData> CustomInstanceData() const;
    Ref<StarTournamentTypeCustomData> TypeData() const;
    bool HasSentPresentRequest() const;

    bool ShouldStartTournament() const;
    bool ShouldEndTournament() const;
    std::string GetTimeRemainingForStarTournamentAsString() const;

    /// Sorts the stored group by stars, most first; ties keep the backend's order.
    const std::vector<StarTournamentEntry>& GetAllParticipants();
    /// From 1; -1 when the entry is not in the group.
    int GetRank(const StarTournamentEntry& entry);
    int OwnRank() { return GetRank(LocalPersistedState().LocalState().entry); }
    std::optional<StarTournamentConfig::Reward> GetReward(int rank) const;
    int GetRewardsAmount() const;
    const accounts::CloudUser* GetCloudUser(const std::string& userId);

    /// Deactivates the instance and forgets its result, group and waiting stars.
    void EndStarTournament();
    /// The ended popup's routine.
    Routine PerformEndFlow();

    void SaveLocal() const { with.saveLocal(); }

    const Ref<IStarTournamentProvider>& Provider() const { return with.provider; }
    StarTournamentCloud& Cloud() const { return *cloud; }
    StarTournamentLocalPersistedState& LocalPersistedState() const { return *localPersistedState; }
    CurrentActiveLevel& ActiveLevel() { return activeLevel; }
    Ref<liveops::IFeatureManager> Features() const { return with.featureManager.Lock(); }

private:
    void OnLevelStart(const level::LevelProxy& level);
    void OnLevelEnd(const level::LevelProxy& level);

    Dependencies with;
    CurrentActiveLevel activeLevel;
    Ref<StarTournamentCloud> cloud;
    Ref<StarTournamentLocalPersistedState> localPersistedState;
    EventToken levelEnded = EventToken::None;
    EventToken levelStarted = EventToken::None;
};

} // namespace fizzmere::events
