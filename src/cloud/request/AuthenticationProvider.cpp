#include "cloud/request/AuthenticationProvider.h"

#include "core/Error.h"
#include "core/types/Type.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::cloud {

bool IAuthenticationProviderRepository::CanAuthenticate(AuthenticationMode mode) const
{
    return mode == AuthenticationMode::None || GetAuthenticationProvider(mode)->IsAvailable();
}

Ref<IAuthenticationProvider> AuthenticationProviderRepository::GetAuthenticationProvider(AuthenticationMode mode) const
{
    if (auto provider = Find(mode))
        return provider;
    throw Error(fmt::format("No authentication provider for {} is registered!", EnumName(mode)));
}

void AuthenticationProviderRepository::Register(Ref<IAuthenticationProvider> provider)
{
    if (const AuthenticationMode mode = provider->GetAuthorizationMode(); Find(mode))
        throw Error(fmt::format("Authentication provider for {} is already registered!", EnumName(mode)));
    providers.push_back(std::move(provider));
}

Ref<IAuthenticationProvider> AuthenticationProviderRepository::Find(AuthenticationMode mode) const
{
    const auto found = std::ranges::find(providers, mode, &IAuthenticationProvider::GetAuthorizationMode);
    return found == providers.end() ? nullptr : *found;
}

} // namespace fizzmere::cloud
