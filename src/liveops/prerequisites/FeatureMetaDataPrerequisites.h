#pragma once

#include "content/prerequisites/Prerequisites.h"
#include "liveops/features/IFeatureManager.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::liveops {

/// A feature's rule: what one metadata object needs fetched before the feature can show it.
template <class T>
class IFeatureMetaDataPrerequisites : public virtual Object
{
    static_assert(std::is_base_of_v<FeatureMetaData, T>);

public:
    virtual content::PrerequisiteList Get(const T& metaData) = 0;
};

/// The instance ids that one handler cares about.
class IFeatureInstanceIds : public virtual Object
{
public:
    virtual std::vector<std::string> Get() = 0;
};

/// The ids of the handler's scheduled features that are not deactivated, then of its activated instances, each once.
class FeatureInstanceIds : public IFeatureInstanceIds
{
public:
    FeatureInstanceIds(IFeatureManager::Handler handler, Ref<IUnfilteredFeatures> unfilteredFeatures)
        : handler(std::move(handler)), unfilteredFeatures(std::move(unfilteredFeatures))
    {}

    std::vector<std::string> Get() override;

private:
    IFeatureManager::Handler handler;
    Ref<IUnfilteredFeatures> unfilteredFeatures;
};

namespace detail {

/// The metadata of the handler's scheduled feature with that id, else of its activated instance with that id. Empty
/// when there is neither.
Ref<JsonMap> FindFeatureMetaData(const IFeatureManager::Handler& handler, IUnfilteredFeatures& unfilteredFeatures,
                                 const std::string& id);

/// None, with a warning, for a table that is no `metaDataClass`: the backend's metadata is outside input.
Ref<FeatureMetaData> ReadFeatureMetaData(const Type& metaDataClass, const Ref<JsonMap>& table, const std::string& id);

} // namespace detail

template <class T>
class IFeatureMetaDataRetriever : public virtual Object
{
public:
    /// None without such an instance, and when its metadata cannot be read as a T.
    virtual Ref<T> GetForFeatureInstance(const std::string& id) = 0;
};

/// Reads the metadata anew on every call, past the manager's cache of typed metadata.
template <class T>
class FeatureMetaDataRetriever : public IFeatureMetaDataRetriever<T>
{
public:
    FeatureMetaDataRetriever(IFeatureManager::Handler handler, Ref<IUnfilteredFeatures> unfilteredFeatures)
        : handler(std::move(handler)), unfilteredFeatures(std::move(unfilteredFeatures))
    {}

    Ref<T> GetForFeatureInstance(const std::string& id) override
    {
        const Ref<JsonMap> table = detail::FindFeatureMetaData(handler, *unfilteredFeatures, id);
        return table ? Cast<T>(detail::ReadFeatureMetaData(TypeOf<T>(), table, id)) : nullptr;
    }

private:
    IFeatureManager::Handler handler;
    Ref<IUnfilteredFeatures> unfilteredFeatures;
};

template <class T>
class CombinedFeatureMetaDataCollector : public Object
{
public:
    CombinedFeatureMetaDataCollector(Ref<IFeatureInstanceIds> ids, Ref<IFeatureMetaDataRetriever<T>> retriever)
        : ids(std::move(ids)), retriever(std::move(retriever))
    {}

    bool HasFeatureData() { return !ids->Get().empty(); }

    /// In the order of the ids; those without metadata are left out.
    std::vector<Ref<T>> GetFeatureMetaData()
    {
        std::vector<Ref<T>> all;
        for (const std::string& id : ids->Get())
            if (Ref<T> metaData = retriever->GetForFeatureInstance(id))
                all.push_back(std::move(metaData));
        return all;
    }

private:
    Ref<IFeatureInstanceIds> ids;
    Ref<IFeatureMetaDataRetriever<T>> retriever;
};

/// Everything that the current instances of one handler need, as the feature's rule names it, at each request.
template <class T>
class FeatureMetaDataPrerequisitesProvider : public content::IPrerequisitesProvider
{
public:
    FeatureMetaDataPrerequisitesProvider(Ref<CombinedFeatureMetaDataCollector<T>> collector,
                                         Ref<IFeatureMetaDataPrerequisites<T>> featurePrerequisites)
        : collector(std::move(collector)), featurePrerequisites(std::move(featurePrerequisites))
    {}

    content::PrerequisiteList GetAllPrerequisites() override
    {
        content::PrerequisiteList all;
        if (!collector->HasFeatureData())
            return all;
        for (const Ref<T>& metaData : collector->GetFeatureMetaData())
            std::ranges::move(featurePrerequisites->Get(*metaData), std::back_inserter(all));
        return all;
    }

private:
    Ref<CombinedFeatureMetaDataCollector<T>> collector;
    Ref<IFeatureMetaDataPrerequisites<T>> featurePrerequisites;
};

/// Makes the prerequisites provider of a feature's instances, which the feature then registers with IPrerequisites.
class IFeatureMetaDataPrerequisitesProviderFactory : public virtual Object
{
public:
    template <class T>
    Ref<FeatureMetaDataPrerequisitesProvider<T>> Create(IFeatureManager::Handler handler,
                                                        Ref<IFeatureMetaDataPrerequisites<T>> featurePrerequisites)
    {
        const auto ids = New<FeatureInstanceIds>(handler, UnfilteredFeatures());
        const auto retriever = New<FeatureMetaDataRetriever<T>>(handler, UnfilteredFeatures());
        const auto collector = New<CombinedFeatureMetaDataCollector<T>>(ids, retriever);
        return New<FeatureMetaDataPrerequisitesProvider<T>>(collector, std::move(featurePrerequisites));
    }

protected:
    virtual Ref<IUnfilteredFeatures> UnfilteredFeatures() const = 0;
};

class FeatureMetaDataPrerequisitesProviderFactory : public IFeatureMetaDataPrerequisitesProviderFactory
{
public:
    explicit FeatureMetaDataPrerequisitesProviderFactory(Ref<IUnfilteredFeatures> unfilteredFeatures)
        : unfilteredFeatures(std::move(unfilteredFeatures))
    {}

protected:
    Ref<IUnfilteredFeatures> UnfilteredFeatures() const override { return unfilteredFeatures; }

private:
    Ref<IUnfilteredFeatures> unfilteredFeatures;
};

/// Publishes the IFeatureMetaDataPrerequisitesProviderFactory.
foundation::SystemBuilder FeatureAssetsPrerequisitesComposer();

} // namespace fizzmere::liveops
