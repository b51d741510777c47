#pragma once

#include "liveops/features/FeatureManager.h"

// Typed access to a feature's saved state and metadata through its handler's classes. All of it reaches the manager
// through FeatureManager::Instance(), which must exist. A stored object of another class than the handler's is a
// programming error and throws, except in the lenient FeatureManager::GetFeatureTypeCustomData<V>.

namespace fizzmere::liveops {

namespace detail {

template <class T, class U, class V>
IFeatureManager::Handler HandlerOf(const FeatureTypeHandler<T, U, V>& handler)
{
    return Ref<IFeatureTypeHandler>(const_cast<FeatureTypeHandler<T, U, V>*>(&handler));
}

} // namespace detail

template <class T, class U, class V>
Ref<T> FeatureManager::GetFeatureInstanceCustomData(const FeatureTypeHandler<T, U, V>& handler,
                                                    const Ref<FeatureData>& feature)
{
    const ActivatedInstance instance = GetFeatureInstanceData(detail::HandlerOf(handler), feature);
    return instance ? Cast<T>(instance->GetCustomInstanceData()) : nullptr;
}

template <class T, class U, class V>
Ref<U> FeatureManager::GetFeatureInstanceMetaData(const FeatureTypeHandler<T, U, V>&, const Ref<FeatureData>& feature)
{
    return GetFeatureInstanceMetaData<U>(feature);
}

template <class T, class U, class V>
Ref<V> FeatureManager::GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>& handler)
{
    const Ref<FeatureTypeData> typeData = GetFeatureTypeData(detail::HandlerOf(handler));
    return typeData ? Cast<V>(typeData->GetFeatureTypeCustomData()) : nullptr;
}

namespace ExtensionMethods {

/// The handler's single activated instance's state, or none.
template <class T, class U, class V>
Ref<T> GetFeatureInstanceCustomData(const FeatureTypeHandler<T, U, V>& handler)
{
    const auto instance = FeatureManager::Instance()->GetActivatedFeature(detail::HandlerOf(handler));
    return instance ? Cast<T>(instance->GetCustomInstanceData()) : nullptr;
}

/// The metadata of the handler's single activated instance, or none.
template <class T, class U, class V>
Ref<U> GetFeatureInstanceMetaData(const FeatureTypeHandler<T, U, V>& handler)
{
    const Ref<FeatureManager> manager = FeatureManager::Instance();
    const auto instance = manager->GetActivatedFeature(detail::HandlerOf(handler));
    return instance ? manager->GetFeatureInstanceMetaData<U>(instance->GetFeatureData()) : nullptr;
}

template <class T, class U, class V>
Ref<V> GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>& handler)
{
    return FeatureManager::Instance()->GetFeatureTypeCustomData(handler);
}

template <class T, class U, class V>
Ref<U> GetMetaData(const Ref<FeatureData>& feature, const FeatureTypeHandler<T, U, V>& handler)
{
    return FeatureManager::Instance()->GetFeatureInstanceMetaData(handler, feature);
}

} // namespace ExtensionMethods

template <class T, class U, class V>
Ref<T> ActivatedFeatureInstanceData::GetCustomInstanceData(const FeatureTypeHandler<T, U, V>&) const
{
    return Cast<T>(customData);
}

template <class U>
Ref<U> ActivatedFeatureInstanceData::GetMetaData() const
{
    return FeatureManager::Instance()->GetFeatureInstanceMetaData<U>(GetFeatureData());
}

template <class T, class U, class V>
Ref<U> ActivatedFeatureInstanceData::GetMetaData(const FeatureTypeHandler<T, U, V>&) const
{
    return GetMetaData<U>();
}

template <class T, class U, class V>
Ref<V> ActivatedFeatureInstanceData::GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>& handler) const
{
    return FeatureManager::Instance()->GetFeatureTypeCustomData(handler);
}

template <class T, class U, class V>
Ref<V> FeatureTypeData::GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>&) const
{
    return Cast<V>(featureTypeCustomData);
}

} // namespace fizzmere::liveops
