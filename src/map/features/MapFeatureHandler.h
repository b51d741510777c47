#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "liveops/features/FeatureDataAccess.h"
#include "liveops/features/IFeatureTypeHandler.h"

#include <string>

// The base of the features that have a map of their own, with their saved state.

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::map {

/// The saved state of one instance of a feature with a map of its own. Each feature derives its own record from it.
class MapFeatureInstanceCustomData : public liveops::FeatureInstanceCustomData
{
public:
    static void Describe(TypeBuilder<MapFeatureInstanceCustomData>& type);

    /// "c": the feature's reward was handed out for this instance.
    bool rewardClaimed = false;
    /// "ip": the player has entered the feature's map during this instance.
    bool isParticipating = false;
};

/// What the game supplies for one map feature: its views and the switches between the maps.
class IMapFeatureProvider : public virtual Object
{
public:
    /// Fades to the feature's map view.
    virtual void SwitchToFeatureMapView() = 0;
    virtual void SwitchToMainMapView() = 0;

    /// Ends when the ended view has closed.
    virtual Routine ShowFeatureEndedView() = 0;

    /// Ends when the view has closed, with the result true when the feature map is to be entered next.
    virtual Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult) = 0;
    virtual Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult) = 0;

    /// Saves the user settings locally.
    virtual void Save() = 0;
};

/// A timed feature with a map of its own, as its popups and side button see it. Derive from TypedMapFeatureHandler.
class MapFeatureHandler : public virtual liveops::IFeatureTypeHandler
{
public:
    /// False without an activated instance.
    virtual bool IsParticipating() const = 0;

    /// Only with an activated instance, which then counts as participating.
    virtual void SwitchToFeatureMapView() = 0;
    virtual void SwitchToMainMapView() = 0;

    virtual Routine ShowEndPopup() = 0;
    virtual Routine ShowStartPopup(Ref<EnumeratorResult<bool>> viewClosingResult) = 0;
    virtual Routine ShowStartSessionPopup(Ref<EnumeratorResult<bool>> viewClosingResult) = 0;

    /// The text on the side button's timer.
    virtual std::string GetTimeLeftAsText() = 0;

protected:
    /// The timer of a climb of levels: the time left, and once it is up "Last chance!" while one level is left, since
    /// a level begun in time may still be won, and "Ended" otherwise.
    static std::string TimeLeftText(int secondsLeft, int levelsLeft);
};

/// The base of a map feature's handler over its instance data T, metadata U and type data V. It keeps the
/// participation flag, asks the provider for the map switches and views, and merges the flag of two saved copies.
template <class T, class U, class V>
class TypedMapFeatureHandler : public MapFeatureHandler, public liveops::FeatureTypeHandler<T, U, V>
{
    static_assert(std::is_base_of_v<MapFeatureInstanceCustomData, T>);

public:
    explicit TypedMapFeatureHandler(Ref<liveops::FeatureManager> featureManager)
        : featureManager(std::move(featureManager))
    {}

    virtual Ref<IMapFeatureProvider> MapFeatureProvider() const = 0;

    /// The instance data of the feature's one activated instance; none when none is activated.
    Ref<T> MapFeatureCustomData() const
    {
        const Ref<liveops::FeatureManager> manager = featureManager.Lock();
        if (!manager)
            return nullptr;
        const auto instance = manager->GetActivatedFeature(Self());
        return instance ? Cast<T>(instance->GetCustomInstanceData()) : nullptr;
    }

    bool IsParticipating() const override
    {
        const Ref<T> data = MapFeatureCustomData();
        return data && data->isParticipating;
    }

    /// An instance is active and its reward is not claimed.
    bool IsActive() const
    {
        const Ref<T> data = MapFeatureCustomData();
        return data && !data->rewardClaimed;
    }

    /// Stabilized seconds left to the active instance's end; -1 when none is active.
    int SecondsLeft() const
    {
        const Ref<liveops::FeatureManager> manager = featureManager.Lock();
        if (!manager || !manager->HasActiveFeature(Self()))
            return -1;
        return manager->GetStabilizedTimeLeftToFeatureDurationEnd(Self());
    }

    void SwitchToFeatureMapView() override
    {
        const Ref<liveops::FeatureManager> manager = featureManager.Lock();
        if (!manager || !manager->IsFeatureActivated(Self()))
            return;
        if (const Ref<T> data = MapFeatureCustomData())
            data->isParticipating = true;
        const Ref<IMapFeatureProvider> provider = MapFeatureProvider();
        provider->Save();
        provider->SwitchToFeatureMapView();
        isSwitchingToFeatureMapView = true;
    }

    void SwitchToMainMapView() override
    {
        MapFeatureProvider()->SwitchToMainMapView();
        isSwitchingToMainMapView = true;
    }

    Routine ShowEndPopup() override { co_yield MapFeatureProvider()->ShowFeatureEndedView(); }
    Routine ShowStartPopup(Ref<EnumeratorResult<bool>> viewClosingResult) override
    {
        co_yield MapFeatureProvider()->ShowFeatureStartView(viewClosingResult);
    }
    Routine ShowStartSessionPopup(Ref<EnumeratorResult<bool>> viewClosingResult) override
    {
        co_yield MapFeatureProvider()->ShowFeatureStartSessionView(viewClosingResult);
    }

    /// The main-map hook runs before the feature-map hook when both switches were asked for.
    void FadeToBlack() final
    {
        if (isSwitchingToMainMapView)
            FadedToBlackSwitchingToMainMapView();
        if (isSwitchingToFeatureMapView)
            FadedToBlackSwitchingToFeatureMapView();
        isSwitchingToMainMapView = false;
        isSwitchingToFeatureMapView = false;
    }

    void MergeFeatureInstanceStates(const Ref<T>& toMerge, const Ref<T>& current, const Ref<T>& cloud) final
    {
        toMerge->isParticipating = current->isParticipating || cloud->isParticipating;
        MergeFeatureInstanceStatesImplementor(toMerge, current, cloud);
    }

    void MergeFeatureTypeState(const Ref<V>& toMerge, const Ref<V>& current, const Ref<V>& cloud) final
    {
        MergeFeatureTypeStateImplementor(toMerge, current, cloud);
    }

protected:
    /// At the black frame of a switch to the feature's map, or back; for loading or unloading what the map needs.
    virtual void FadedToBlackSwitchingToFeatureMapView() {}
    virtual void FadedToBlackSwitchingToMainMapView() {}

    /// Merges the feature's own fields and `rewardClaimed`.
    virtual void MergeFeatureInstanceStatesImplementor(const Ref<T>& toMerge, const Ref<T>& current,
                                                       const Ref<T>& cloud) = 0;
    virtual void MergeFeatureTypeStateImplementor(const Ref<V>& toMerge, const Ref<V>& current,
                                                  const Ref<V>& cloud) = 0;

    /// None once the manager is gone.
    Ref<liveops::FeatureManager> GetFeatureManager() const { return featureManager.Lock(); }

    liveops::IFeatureManager::Handler Self() const
    {
        return Ref<liveops::IFeatureTypeHandler>(const_cast<TypedMapFeatureHandler*>(this));
    }

private:
    Weak<liveops::FeatureManager> featureManager;
    bool isSwitchingToFeatureMapView = false;
    bool isSwitchingToMainMapView = false;
};

} // namespace fizzmere::map
