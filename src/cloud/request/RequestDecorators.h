#pragma once

#include "core/Any.h"
#include "core/OrderedMap.h"
#include "core/object/Ref.h"

#include <string>
#include <vector>

// Adds to every request to the game web service the context and metadata that the game's modules provide.

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::cloud {

/// A member for the "context" of every request. It is left out while its key or value is empty.
class IContextDecorationProvider : public virtual Object
{
public:
    virtual std::string GetKey() const = 0;
    virtual std::string GetValue() const = 0;
};

class IContextDecorator : public virtual Object
{
public:
    virtual Ref<JsonMap> GetContextDecorationData() const = 0;
    virtual void Register(Ref<IContextDecorationProvider> provider) = 0;
};

class ContextDecorator : public IContextDecorator
{
public:
    Ref<JsonMap> GetContextDecorationData() const override;
    void Register(Ref<IContextDecorationProvider> provider) override { providers.push_back(std::move(provider)); }

private:
    std::vector<Ref<IContextDecorationProvider>> providers;
};

/// A member for the bodies of some endpoints. It replaces a parameter of the same name.
class IRequestMetaDataDecorator : public virtual Object
{
public:
    virtual std::string GetMetaDataKey() const = 0;
    virtual Any GetMetaDataValue(const std::string& endpoint) const = 0;

    /// Wildcards, as for EndpointWildcardMatcher.
    virtual std::vector<std::string> GetEndPoints() const = 0;
};

class IRequestMetaDataDecoratorRegistry : public virtual Object
{
public:
    using Decorators = std::vector<Ref<IRequestMetaDataDecorator>>;

    virtual void RegisterProvider(Ref<IRequestMetaDataDecorator> decorator) = 0;

    /// Only those of the first registered wildcard that matches.
    virtual Decorators GetProviders(std::string_view endpoint) const = 0;
};

class RequestMetaDataDecoratorRegistry : public IRequestMetaDataDecoratorRegistry
{
public:
    void RegisterProvider(Ref<IRequestMetaDataDecorator> decorator) override;
    Decorators GetProviders(std::string_view endpoint) const override;

private:
    OrderedMap<std::string, Decorators> byWildcard;
};

namespace EndpointWildcardMatcher {

/// Whether the wildcard occurs anywhere in the address. A star stands for one or more ASCII letters or digits.
bool IsMatch(std::string_view actualUrl, std::string_view wildcardUrl);

} // namespace EndpointWildcardMatcher

} // namespace fizzmere::cloud
