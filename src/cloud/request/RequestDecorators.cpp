#include "cloud/request/RequestDecorators.h"

#include "core/json/JsonTree.h"
#include "core/text/Pattern.h"
#include "core/text/Text.h"

namespace fizzmere::cloud {

Ref<JsonMap> ContextDecorator::GetContextDecorationData() const
{
    const auto data = New<JsonMap>();
    for (const auto& provider : providers)
    {
        std::string key = provider->GetKey();
        std::string value = provider->GetValue();
        if (!key.empty() && !value.empty())
            data->Add(std::move(key), std::move(value));
    }
    return data;
}

void RequestMetaDataDecoratorRegistry::RegisterProvider(Ref<IRequestMetaDataDecorator> decorator)
{
    for (const std::string& wildcard : decorator->GetEndPoints())
        byWildcard[wildcard].push_back(decorator);
}

IRequestMetaDataDecoratorRegistry::Decorators
RequestMetaDataDecoratorRegistry::GetProviders(std::string_view endpoint) const
{
    for (const auto& [wildcard, decorators] : byWildcard)
    {
        if (EndpointWildcardMatcher::IsMatch(endpoint, wildcard))
            return decorators;
    }
    return {};
}

bool EndpointWildcardMatcher::IsMatch(std::string_view actualUrl, std::string_view wildcardUrl)
{
    return Pattern(Join(Split(wildcardUrl, '*'), "[a-zA-Z0-9]+", Pattern::Escape)).IsMatch(actualUrl);
}

} // namespace fizzmere::cloud
