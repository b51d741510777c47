#pragma once

#include "core/Any.h"

#include <memory>
#include <string>

namespace fizzmere::runtime {

/// Binds a described record to the section of the configuration document that has this name.
struct ConfigProviderAttribute
{
    std::string name;
};

/// One section as it was when it was fetched. A newer document leaves it unchanged.
template <class T>
using ConfigSection = std::shared_ptr<const T>;

class IConfigurationRepositoryGetter : public virtual Object
{
public:
    /// The section of the current document; null when T has no ConfigProviderAttribute.
    template <class T>
    ConfigSection<T> GetConfig() const
    {
        const std::shared_ptr<const Any> section = GetSection(TypeOf<T>());
        return section ? ConfigSection<T>(section, section->TryGet<T>()) : nullptr;
    }

    virtual std::shared_ptr<const Any> GetSection(const Type& type) const = 0;
};

/// Keep the getter, not the section: each Get reads the current document.
template <class T>
class IConfigGetter : public virtual Object
{
public:
    virtual ConfigSection<T> Get() const = 0;
};

template <class T>
class ConfigGetter : public IConfigGetter<T>
{
public:
    explicit ConfigGetter(Ref<IConfigurationRepositoryGetter> repositoryGetter)
        : repositoryGetter(std::move(repositoryGetter))
    {}

    ConfigSection<T> Get() const override { return repositoryGetter->GetConfig<T>(); }

private:
    Ref<IConfigurationRepositoryGetter> repositoryGetter;
};

class IConfigurationGetterFactory : public virtual Object
{
public:
    template <class T>
    Ref<IConfigGetter<T>> GetConfiguration() const
    {
        return New<ConfigGetter<T>>(RepositoryGetter());
    }

protected:
    virtual Ref<IConfigurationRepositoryGetter> RepositoryGetter() const = 0;
};

class ConfigurationGetterFactory : public IConfigurationGetterFactory
{
public:
    explicit ConfigurationGetterFactory(Ref<IConfigurationRepositoryGetter> repositoryGetter)
        : repositoryGetter(std::move(repositoryGetter))
    {}

private:
    Ref<IConfigurationRepositoryGetter> RepositoryGetter() const override { return repositoryGetter; }

    Ref<IConfigurationRepositoryGetter> repositoryGetter;
};

} // namespace fizzmere::runtime
