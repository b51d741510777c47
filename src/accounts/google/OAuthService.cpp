#include "accounts/google/OAuthService.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "platform/oauth/OAuthPlugin.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::accounts {

using platform::OAuthPlugin;

namespace {

/// What the native side holds, read as T. None when it holds nothing, and none for a value of another kind too.
template <class T>
std::optional<T> DecodeNative(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    try
    {
        return runtime::JsonSerializer::Decode<T>(*text);
    }
    catch (const Error&)
    {
        return std::nullopt;
    }
}

} // namespace

void JavaBridge::InitializeSDK(const OAuthConfiguration& configuration, Callback done)
{
    OAuthPlugin::Instance().InitializeSDK(configuration.openIdUrl, configuration.webClientId, configuration.redirectUrl,
                                          configuration.scopes, std::move(done));
}

bool JavaBridge::IsInitialized() const
{
    return OAuthPlugin::Instance().IsInitialized();
}

void JavaBridge::PerformAuthentication(Callback done)
{
    OAuthPlugin::Instance().PerformAuthentication(std::move(done));
}

void JavaBridge::PerformTokenExchange(Callback done)
{
    OAuthPlugin::Instance().PerformTokenExchange(std::move(done));
}

void JavaBridge::PerformTokenRefresh(Callback done)
{
    OAuthPlugin::Instance().PerformTokenRefresh(std::move(done));
}

std::optional<std::string> JavaBridge::GetAuthorizationObject() const
{
    return OAuthPlugin::Instance().GetAuthorizationObject();
}

void JavaBridge::SetAuthorizationObject(std::optional<std::string> json)
{
    OAuthPlugin::Instance().SetAuthorizationObject(std::move(json));
}

std::optional<std::string> JavaBridge::GetUserInformation() const
{
    return OAuthPlugin::Instance().GetUserInformation();
}

OAuthService::OAuthService(Ref<JavaBridge> bridge, Ref<AuthenticationStorage> storage)
    : bridge(std::move(bridge)), storage(std::move(storage))
{}

std::pair<OAuthService::Flag, JavaBridge::Callback> OAuthService::NewCompletion()
{
    const auto flag = std::make_shared<std::atomic<bool>>(false);
    return {flag, [flag] { flag->store(true); }};
}

Routine OAuthService::WaitForTrue(Flag flag)
{
    while (!flag->load())
        co_yield NextFrame;
}

Routine OAuthService::Initialize(OAuthConfiguration configuration)
{
    auto [flag, done] = NewCompletion();
    bridge->InitializeSDK(configuration, std::move(done));
    co_yield WaitForTrue(flag);
}

Routine OAuthService::Authenticate()
{
    auto [flag, done] = NewCompletion();
    bridge->PerformAuthentication(std::move(done));
    co_yield WaitForTrue(flag);
}

Routine OAuthService::ExchangeToken()
{
    auto [flag, done] = NewCompletion();
    bridge->PerformTokenExchange(std::move(done));
    co_yield WaitForTrue(flag);
}

Routine OAuthService::RefreshToken()
{
    auto [flag, done] = NewCompletion();
    bridge->PerformTokenRefresh(std::move(done));
    co_yield WaitForTrue(flag);
}

bool OAuthService::IsAuthenticationSuccessful() const
{
    return storage->GetState() && storage->GetState()->lastAuthorizationResponse;
}

std::optional<std::string> OAuthService::GetAuthenticationError() const
{
    if (!storage->GetState() || !storage->GetState()->mAuthorizationException)
        return std::nullopt;
    return storage->GetState()->mAuthorizationException->error;
}

bool OAuthService::IsTokenExchangeSuccessful() const
{
    return storage->GetState() && storage->GetState()->mLastTokenResponse;
}

std::optional<std::string> OAuthService::GetTokenExchangeError() const
{
    return IsTokenExchangeSuccessful() ? std::nullopt : GetAuthenticationError();
}

AuthorizationErrorCode OAuthService::GetAuthorizationErrorCode() const
{
    if (!storage->GetState() || !storage->GetState()->mAuthorizationException)
        return AuthorizationErrorCode::NONE;
    return static_cast<AuthorizationErrorCode>(storage->GetState()->mAuthorizationException->code.value_or(
        static_cast<std::int32_t>(AuthorizationErrorCode::NONE)));
}

void OAuthService::PushToNative()
{
    if (storage->GetState())
        bridge->SetAuthorizationObject(runtime::JsonSerializer::Encode(*storage->GetState()));
}

void OAuthService::UpdateFromNative()
{
    storage->SetState(DecodeNative<AuthenticationState>(bridge->GetAuthorizationObject()));
}

void OAuthService::Delete()
{
    storage->SetState(std::nullopt);
    bridge->SetAuthorizationObject(std::nullopt);
}

std::optional<GoogleUser> OAuthService::GetUserInformation() const
{
    const std::optional<UserInformation> information = DecodeNative<UserInformation>(bridge->GetUserInformation());
    if (!information)
        return std::nullopt;
    return GoogleUser{.displayName = information->name,
                      .firstName = information->given_name,
                      .lastName = information->family_name,
                      .id = information->subject,
                      .email = information->email,
                      .accessToken = information->id_token};
}

void OAuthService::RegisterTypes(TypeModule& module)
{
    module.Add<UserInformation>("VelmoraModules.OAuthSignin.UserInformation")
        .Json("email", &UserInformation::email)
        .Json("subject", &UserInformation::subject)
        .Json("id_token", &UserInformation::id_token)
        .Json("name", &UserInformation::name)
        .Json("given_name", &UserInformation::given_name)
        .Json("family_name", &UserInformation::family_name);
}

} // namespace fizzmere::accounts
