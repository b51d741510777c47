#pragma once

#include "accounts/google/AuthenticationState.h"
#include "accounts/google/GoogleSignin.h"

#include <atomic>
#include <functional>
#include <memory>

// The phone's OAuth plugin, through which the Google account gets and refreshes its tokens.

namespace fizzmere::accounts {

struct OAuthConfiguration
{
    std::string openIdUrl;
    std::string webClientId;
    std::string redirectUrl;
    std::string scopes;
};

/// The phone's OAuth plugin, one call for each of its methods. A callback may run on any thread.
class JavaBridge : public Object
{
public:
    using Callback = std::function<void()>;

    void InitializeSDK(const OAuthConfiguration& configuration, Callback done);
    bool IsInitialized() const;
    void PerformAuthentication(Callback done);
    void PerformTokenExchange(Callback done);
    void PerformTokenRefresh(Callback done);
    std::optional<std::string> GetAuthorizationObject() const;
    void SetAuthorizationObject(std::optional<std::string> json);
    std::optional<std::string> GetUserInformation() const;
};

/// The OAuth plugin and the game's copy of its state. The queries read that copy, which changes only when the
/// plugin's state is pulled and when it is deleted.
class IOAuthService : public virtual Object
{
public:
    virtual Routine Initialize(OAuthConfiguration configuration) = 0;
    virtual bool IsInitialized() const = 0;
    virtual Routine Authenticate() = 0;
    virtual bool IsAuthenticationSuccessful() const = 0;
    virtual std::optional<std::string> GetAuthenticationError() const = 0;
    virtual Routine ExchangeToken() = 0;
    virtual Routine RefreshToken() = 0;
    virtual bool IsTokenExchangeSuccessful() const = 0;
    virtual std::optional<std::string> GetTokenExchangeError() const = 0;

    /// NONE when there is no error record.
    virtual AuthorizationErrorCode GetAuthorizationErrorCode() const = 0;
    virtual bool HasOAuthData() const = 0;
    virtual void PushToNative() = 0;
    virtual void UpdateFromNative() = 0;
    virtual void Delete() = 0;
    virtual std::optional<GoogleUser> GetUserInformation() const = 0;

    /// Whether the last operation left an error record; the plugin clears it on success.
    bool HasErrorRecord() const { return GetAuthorizationErrorCode() != AuthorizationErrorCode::NONE; }
};

class OAuthService : public IOAuthService
{
public:
    OAuthService(Ref<JavaBridge> bridge, Ref<AuthenticationStorage> storage);

    Routine Initialize(OAuthConfiguration configuration) override;
    bool IsInitialized() const override { return bridge->IsInitialized(); }
    Routine Authenticate() override;
    bool IsAuthenticationSuccessful() const override;
    std::optional<std::string> GetAuthenticationError() const override;
    Routine ExchangeToken() override;
    Routine RefreshToken() override;
    bool IsTokenExchangeSuccessful() const override;
    std::optional<std::string> GetTokenExchangeError() const override;
    AuthorizationErrorCode GetAuthorizationErrorCode() const override;
    bool HasOAuthData() const override { return storage->GetState().has_value(); }
    void PushToNative() override;
    void UpdateFromNative() override;
    void Delete() override;
    std::optional<GoogleUser> GetUserInformation() const override;

    struct UserInformation
    {
        std::string email, subject, id_token, name, given_name, family_name;
    };

    static void RegisterTypes(TypeModule& module);

private:
    using Flag = std::shared_ptr<std::atomic<bool>>;

    /// A fresh completion flag and a callback that co-owns and sets it.
    static std::pair<Flag, JavaBridge::Callback> NewCompletion();

    /// Checks at once, then once a step; no time limit.
    static Routine WaitForTrue(Flag flag);

    Ref<JavaBridge> bridge;
    Ref<AuthenticationStorage> storage;
};

} // namespace fizzmere::accounts
