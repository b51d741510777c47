#pragma once

#include "core/object/Event.h"
#include "core/time/DateTime.h"
#include "liveops/features/IFeatureManager.h"
#include "liveops/hard_levels/HardLevelsMetaData.h"

#include <optional>

// Starts and ends the hard-levels instances, and tells which one covers a level.

namespace fizzmere::level {
class IMainProgression;
class LevelProxy;
} // namespace fizzmere::level

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::liveops::hard_levels {

class HardLevelsFeatureHandler;
class HardLevelsInstanceCustomData;

/// How a level must lie in a range to match it.
enum class RangeMatchFilter
{
    Any = 0,
    Start = 1,
    End = 2,
};

/// What a hard-levels popup tells; only `Completed` and `Expired` end an instance.
enum class EventState
{
    None = 0,
    Started = 1,
    Reminder = 2,
    Completed = 3,
    Expired = 4,
};

/// One activated instance as the popups see it; it reads the instance's live state.
class ActivationData : public Object
{
public:
    ActivationData(Ref<HardLevelsMetaData> metaData, Ref<HardLevelsInstanceCustomData> customData);

    bool ShouldShownInfoViews() const { return metaData->ShowInfoViews(); }
    const HardLevelRange& GetLevelRange() const { return metaData->LevelRange(); }
    bool HasShowedStartedPopup() const;

private:
    Ref<HardLevelsMetaData> metaData;
    Ref<HardLevelsInstanceCustomData> customData;
};

/// Starts, restarts and ends the hard-levels instances, and tells which one covers a level.
class IHardLevelsActivation : public virtual Object
{
public:
    /// After instances were activated or ended.
    Event<> OnHardLevelsChanged;

    /// Activates the ranges the player has not passed, then ends quietly those that expired out of the player's way.
    virtual void RefreshFeatures() = 0;

    /// Of the first activated instance whose range holds the level under the filter; none for an invalid level.
    virtual Ref<ActivationData> GetActivationDataForLevelInRange(const level::LevelProxy& level,
                                                                 RangeMatchFilter filter) = 0;
    virtual bool IsFeatureExpired(const level::LevelProxy& level) = 0;
    /// As IsFeatureExpired, but also when no instance covers the level.
    virtual bool ShouldDeactivate(const level::LevelProxy& level) = 0;

    /// The player has seen the started popup (or a reminder): the instance's clock starts now. Saves.
    virtual void MarkHardlLevelAsActivated(const level::LevelProxy& level) = 0;

    /// Throws for a state other than `Completed` or `Expired`. Does nothing when no instance matches.
    virtual void DeactivateHardLevels(const level::LevelProxy& level, EventState state) = 0;

    /// The UTC moment at which the covering instance expires; the Unix epoch when none covers the level, none when it
    /// never expires.
    virtual std::optional<DateTime> GetExpirationDateForHardLevels(const level::LevelProxy& level) = 0;
};

class HardLevelsActivation : public IHardLevelsActivation
{
public:
    HardLevelsActivation(Ref<IFeatureManager> featureManager, Ref<HardLevelsFeatureHandler> handler,
                         Ref<player_state::IUserSettings> userSettings, Ref<level::IMainProgression> mainProgression);

    void RefreshFeatures() override;
    Ref<ActivationData> GetActivationDataForLevelInRange(const level::LevelProxy& level,
                                                         RangeMatchFilter filter) override;
    bool IsFeatureExpired(const level::LevelProxy& level) override;
    bool ShouldDeactivate(const level::LevelProxy& level) override;
    void MarkHardlLevelAsActivated(const level::LevelProxy& level) override;
    void DeactivateHardLevels(const level::LevelProxy& level, EventState state) override;
    std::optional<DateTime> GetExpirationDateForHardLevels(const level::LevelProxy& level) override;

private:
    struct Match
    {
        IFeatureManager::ActivatedInstance instance;
        Ref<HardLevelsMetaData> metaData;
    };

    std::optional<Match> FindInstance(const level::LevelProxy& level, RangeMatchFilter filter);
    Ref<HardLevelsMetaData> MetaDataOf(const Ref<FeatureData>& feature);
    Ref<HardLevelsInstanceCustomData> CustomDataOf(const IFeatureManager::ActivatedInstance& instance) const;
    bool ActivateReachableRanges();
    bool EndRangesOutOfReach();

    Ref<IFeatureManager> featureManager;
    Ref<HardLevelsFeatureHandler> handler;
    Ref<player_state::IUserSettings> userSettings;
    Ref<level::IMainProgression> mainProgression;
};

} // namespace fizzmere::liveops::hard_levels
