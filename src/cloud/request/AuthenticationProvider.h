#pragma once

#include "core/object/Ref.h"

#include <string>
#include <vector>

namespace fizzmere::cloud {

/// Who must vouch for a request. Each mode is established by requests of the modes before it.
enum class AuthenticationMode
{
    None,
    DeviceRegistration,
    Device,
    User,
};

class IAuthenticationProvider : public virtual Object
{
public:
    virtual AuthenticationMode GetAuthorizationMode() const = 0;
    virtual bool IsAvailable() const = 0;

    /// This party's share of the signing key. Never log it.
    virtual std::string GetSecretPart() const = 0;
};

/// One provider for each mode but None.
class IAuthenticationProviderRepository : public virtual Object
{
public:
    /// Throws when the mode has no provider.
    virtual Ref<IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) const = 0;
    virtual void Register(Ref<IAuthenticationProvider> provider) = 0;

    bool CanAuthenticate(AuthenticationMode mode) const;
};

class AuthenticationProviderRepository : public IAuthenticationProviderRepository
{
public:
    Ref<IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) const override;
    void Register(Ref<IAuthenticationProvider> provider) override;

private:
    Ref<IAuthenticationProvider> Find(AuthenticationMode mode) const;

    std::vector<Ref<IAuthenticationProvider>> providers;
};

} // namespace fizzmere::cloud
