#pragma once

#include "core/object/Event.h"
#include "core/types/Type.h"
#include "liveops/features/IFeatureTypeHandler.h"

namespace fizzmere::liveops {

/// Runs the backend's scheduled features for the registered handlers: it keeps the lists of the latest answer, the
/// activated instances and the deactivated ids, and activates and ends instances when a handler asks. Time is the
/// server's; the stabilized clock moves only at safe moments, for what the player sees.
///
/// "Single instance" operations throw for a handler that allows several instances, and when its record holds two or
/// more.
class IFeatureManager : public virtual Object
{
public:
    using Handler = Ref<IFeatureTypeHandler>;
    using ActivatedInstance = Ref<ActivatedFeatureInstanceData>;
    using ActivatedInstances = std::vector<Ref<ActivatedFeatureInstanceData>>;
    using Features = std::vector<Ref<FeatureData>>;

    /// After a received list has been applied.
    Event<> OnFeatureListUpdated;
    /// After an instance was activated, or deactivated, and saved.
    Event<const ActivatedInstance&> OnFeatureActivated;
    Event<const ActivatedInstance&> OnFeatureDeactivated;

    /// Unix seconds; 0 until a server time was ever received.
    virtual int ServerTime() const = 0;

    /// Single instance. None when there are 0 or more than 1.
    virtual ActivatedInstance GetActivatedFeature(const Handler& handler) = 0;
    virtual ActivatedInstance GetActivatedFeature(const Handler& handler, const std::string& id) = 0;
    /// Single instance. None when there are 0 or more than 1.
    virtual Ref<FeatureData> GetAvailableFeature(const Handler& handler) = 0;

    /// The stored instances whose metadata is cached at a version the handler understands. Empty, and reported, for a
    /// handler that is not registered yet.
    virtual ActivatedInstances GetActivatedFeatures(const Handler& handler) = 0;
    virtual Features GetAllCloudUpcomingFeatures() = 0;
    /// The trimmed ids, then the permanent ones.
    virtual std::vector<std::string> GetDeactivatedFeatureIds() = 0;

    virtual int GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedInstance& instance) = 0;
    /// -1 when the handler has no activated instance.
    virtual int GetStabilizedTimeLeftToFeatureDurationEnd(const Handler& handler) = 0;
    virtual int GetTimeLeftToFeatureStart(const Ref<FeatureData>& feature) = 0;
    virtual int GetStabilizedTimeLeftToFeatureActivationWindowClose(const Ref<FeatureData>& feature) = 0;

    /// The available features of the handler's type that are `Available`.
    virtual Features GetAvailableFeatures(const Handler& handler) = 0;
    virtual bool CanActivateFeature(const Handler& handler) = 0;
    virtual bool CanActivateFeature(const Handler& handler, const Ref<FeatureData>& feature) = 0;
    virtual bool CanActivateLocalFeature(const Handler& handler) = 0;
    virtual bool HasActiveFeature(const Handler& handler) = 0;

    /// The first available feature of the handler's type that is not deactivated.
    virtual Ref<FeatureData> GetFeature(const Handler& handler) = 0;
    virtual Ref<FeatureData> GetFeature(const Handler& handler, const std::string& id) = 0;

    /// None when there is nothing to activate, or the feature is active or was deactivated.
    virtual ActivatedInstance ActivateFeature(const Handler& handler) = 0;
    virtual ActivatedInstance ActivateFeature(const Handler& handler, const Ref<FeatureData>& feature) = 0;
    virtual ActivatedInstance ActivateLocalFeature(const Handler& handler, int durationInSeconds) = 0;

    virtual bool ShouldDeactivateFeature(const Handler& handler) = 0;
    virtual bool ShouldDeactivateFeature(const Handler& handler, const ActivatedInstance& instance) = 0;
    virtual void DeactivateFeature(const Handler& handler) = 0;
    virtual void DeactivateFeature(const Handler& handler, const ActivatedInstance& instance) = 0;

    /// The record's metadata as a U, decoded once per table. None when the table cannot be read as a U; throws when
    /// the table was first read as another class.
    template <class U>
    Ref<U> GetFeatureInstanceMetaData(const Ref<FeatureData>& feature)
    {
        return Cast<U>(GetFeatureInstanceMetaData(TypeOf<U>(), feature));
    }
    virtual Ref<FeatureMetaData> GetFeatureInstanceMetaData(const Type& metaDataClass,
                                                            const Ref<FeatureData>& feature) = 0;

    /// The type's live custom data if it is a V, else none.
    template <class V>
    Ref<V> GetFeatureTypeCustomData(const Handler& handler)
    {
        return As<V>(GetUntypedFeatureTypeCustomData(handler));
    }

    virtual ActivatedInstances GetAllActivatedFeatures() = 0;
    virtual std::vector<Handler> GetAllFeatureHandlers() = 0;
    virtual ActivatedInstances GetAllActivatedFeaturesUnfiltered() = 0;

    /// The game's one bulk registration, after the dummy handler.
    virtual void RegisterFeatureHandlers(const std::vector<Handler>& handlers) = 0;
    virtual void RegisterFeatureHandler(const Handler& handler) = 0;

protected:
    /// None without a record.
    virtual Ref<FeatureTypeCustomData> GetUntypedFeatureTypeCustomData(const Handler& handler) = 0;
};

/// Takes in the answers of the feature-list request.
class IFeaturesObserver : public virtual Object
{
public:
    /// For answers without an error.
    virtual void OnReceiveFeaturesFromServer(const SynchronizationData& data) = 0;
};

class IUnfilteredFeatures : public virtual Object
{
public:
    /// The available features of the handler's type, deactivated ones included.
    virtual IFeatureManager::Features GetAllFeaturesForHandler(const IFeatureManager::Handler& handler) = 0;
    virtual IFeatureManager::Features GetAvailableFeaturesForHandler(const IFeatureManager::Handler& handler) = 0;
    /// The stored instances.
    virtual IFeatureManager::ActivatedInstances
    GetActiveFeaturesForHandler(const IFeatureManager::Handler& handler) = 0;
};

/// The lists of the latest answer, without deactivated ids.
class ICloudFeatures : public virtual Object
{
public:
    virtual IFeatureManager::Features GetAllCloudAvailableFeatures() = 0;
    virtual IFeatureManager::Features GetAllCloudUnavailableFeatures() = 0;
};

} // namespace fizzmere::liveops
