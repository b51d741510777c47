#pragma once

#include "core/time/TimeSpan.h"
#include "core/types/Type.h"
#include "liveops/features/FeatureInstanceData.h"

#include <optional>
#include <type_traits>

namespace fizzmere::liveops {

/// The runner of one kind of feature. Handlers keep no instances of their own: they ask the feature manager each
/// time. Derive from FeatureTypeHandler<T, U, V>, which also gives the manager the typed operations.
class IFeatureTypeHandler : public virtual Object
{
public:
    /// The backend no longer lists a running instance of this handler; most handlers end or repair it.
    virtual void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance) = 0;

    /// The screen has faded to black during a view switch: a safe moment to start, end or switch features.
    virtual void FadeToBlack() = 0;

    /// Equals FeatureData::type of the instances this handler runs.
    virtual std::string FeatureType() const = 0;
    virtual bool AllowMultipleFeatureInstances() const = 0;

    /// The newest metadata layout that the handler understands.
    virtual int MetaDataVersion() const = 0;

    /// The metadata rewritten from one version to the next, or none when it cannot be. May throw.
    virtual Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) = 0;
};

/// The typed contract reached without its classes; FeatureHandlerInvokers calls it. Implemented by FeatureTypeHandler.
class IUntypedFeatureTypeHandler : public virtual IFeatureTypeHandler
{
public:
    /// The handler's instance custom data, metadata and type custom data classes, in that order.
    virtual const Type& InstanceCustomDataClass() const = 0;
    virtual const Type& MetaDataClass() const = 0;
    virtual const Type& TypeCustomDataClass() const = 0;

    virtual Ref<FeatureInstanceCustomData> NewUntypedFeatureInstanceCustomData(const Ref<FeatureData>& feature) = 0;
    virtual Ref<FeatureTypeCustomData> NewUntypedFeatureTypeCustomData() = 0;

    /// Throw when an object is of another class.
    virtual void MergeUntypedFeatureInstanceStates(const Ref<FeatureInstanceCustomData>& toMerge,
                                                   const Ref<FeatureInstanceCustomData>& current,
                                                   const Ref<FeatureInstanceCustomData>& cloud) = 0;
    virtual void MergeUntypedFeatureTypeState(const Ref<FeatureTypeCustomData>& toMerge,
                                              const Ref<FeatureTypeCustomData>& current,
                                              const Ref<FeatureTypeCustomData>& cloud) = 0;
};

/// The base of every handler. T is its instance custom data, U its metadata and V its type custom data class; all
/// three must be registered.
///
/// The merges fill `toMerge`, a fresh object, from this device's state and the other copy's. Fields they do not write
/// keep the fresh defaults.
template <class T, class U, class V>
class FeatureTypeHandler : public IUntypedFeatureTypeHandler
{
    static_assert(std::is_base_of_v<FeatureInstanceCustomData, T>);
    static_assert(std::is_base_of_v<FeatureMetaData, U>);
    static_assert(std::is_base_of_v<FeatureTypeCustomData, V>);

public:
    using InstanceCustomData = T;
    using MetaData = U;
    using TypeCustomData = V;

    virtual Ref<T> NewFeatureInstanceCustomData(const Ref<FeatureData>& feature) = 0;
    virtual Ref<V> NewFeatureTypeCustomData() = 0;
    virtual void MergeFeatureInstanceStates(const Ref<T>& toMerge, const Ref<T>& current, const Ref<T>& cloud) = 0;
    virtual void MergeFeatureTypeState(const Ref<V>& toMerge, const Ref<V>& current, const Ref<V>& cloud) = 0;

    const Type& InstanceCustomDataClass() const final { return TypeOf<T>(); }
    const Type& MetaDataClass() const final { return TypeOf<U>(); }
    const Type& TypeCustomDataClass() const final { return TypeOf<V>(); }

    Ref<FeatureInstanceCustomData> NewUntypedFeatureInstanceCustomData(const Ref<FeatureData>& feature) final
    {
        return NewFeatureInstanceCustomData(feature);
    }
    Ref<FeatureTypeCustomData> NewUntypedFeatureTypeCustomData() final { return NewFeatureTypeCustomData(); }
    void MergeUntypedFeatureInstanceStates(const Ref<FeatureInstanceCustomData>& toMerge,
                                           const Ref<FeatureInstanceCustomData>& current,
                                           const Ref<FeatureInstanceCustomData>& cloud) final
    {
        MergeFeatureInstanceStates(Cast<T>(toMerge), Cast<T>(current), Cast<T>(cloud));
    }
    void MergeUntypedFeatureTypeState(const Ref<FeatureTypeCustomData>& toMerge,
                                      const Ref<FeatureTypeCustomData>& current,
                                      const Ref<FeatureTypeCustomData>& cloud) final
    {
        MergeFeatureTypeState(Cast<V>(toMerge), Cast<V>(current), Cast<V>(cloud));
    }
};

/// A handler that reminds the player before its instances end.
class IFeatureNotifications : public virtual Object
{
public:
    /// None disables the reminders.
    virtual std::optional<FeatureNotificationSettings> GetFeatureNotificationSettings() const = 0;
    virtual std::string GetNotificationText(TimeSpan timeLeft, const Ref<ActivatedFeatureInstanceData>& instance) = 0;
};

/// A handler that closes an instance its own way (paying out its result, say) when a merge drops it.
class IEndPreviousFeature : public virtual Object
{
public:
    virtual void EndPreviousInstanceOfFeature(const Ref<ActivatedFeatureInstanceData>& instance) = 0;
};

/// Marks a handler's described type: its active feature types are the feature context of main-map levels.
struct MainMapFeatureAttribute
{};

/// The manager's way into a handler's typed operations and its notices. The factories answer none, and the merges and
/// notices do nothing, when the handler throws; what it threw is logged.
namespace FeatureHandlerInvokers {

Ref<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const Ref<IFeatureTypeHandler>& handler,
                                                            const Ref<FeatureData>& feature);
Ref<FeatureTypeCustomData> NewFeatureTypeCustomData(const Ref<IFeatureTypeHandler>& handler);
void MergeFeatureInstanceStates(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureInstanceCustomData>& toMerge,
                                const Ref<FeatureInstanceCustomData>& current,
                                const Ref<FeatureInstanceCustomData>& cloud);
void MergeFeatureTypeState(const Ref<IFeatureTypeHandler>& handler, const Ref<FeatureTypeCustomData>& toMerge,
                           const Ref<FeatureTypeCustomData>& current, const Ref<FeatureTypeCustomData>& cloud);
void FeatureRemovedFromDashboard(const Ref<IFeatureTypeHandler>& handler,
                                 const Ref<ActivatedFeatureInstanceData>& instance);
void FadeToBlack(const Ref<IFeatureTypeHandler>& handler);

/// The first of the handler's classes T, U and V that is `base` or derives from it. Throws when none is, and for a
/// handler without the typed contract.
const Type& GetTypeOfFeatureHandlerGeneric(const Ref<IFeatureTypeHandler>& handler, const Type& base);

} // namespace FeatureHandlerInvokers

} // namespace fizzmere::liveops
