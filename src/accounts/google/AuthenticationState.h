#pragma once

#include "core/object/Ref.h"
#include "runtime/prefs/LocalStorage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {

/// The OAuth plugin's error codes that the game acts on.
enum class AuthorizationErrorCode : std::int32_t
{
    NONE = -1,
    GENERAL_USER_CANCELED_AUTH_FLOW = 1,
    GENERAL_NETWORK_ERROR = 3,
    GENERAL_SERVER_ERROR = 4,
    GENERAL_ID_TOKEN_VALIDATION_ERROR = 9,
    AUTHORIZATION_STATE_MISMATCH = 9,
    AUTHORIZATION_ACCESS_DENIED = 1002,
    TOKEN_INVALID_GRANT = 2002,
};

/// The OAuth authorization state as the plugin writes it. Only these keys are kept; every member may be absent.
struct AuthenticationState
{
    /// Whatever the plugin puts there is dropped, and it is written back empty.
    struct AdditionalParameters
    {};

    struct DiscoveryDoc
    {
        std::optional<std::string> issuer, authorization_endpoint, device_authorization_endpoint, token_endpoint,
            userinfo_endpoint, revocation_endpoint, jwks_uri;
        std::optional<std::vector<std::string>> response_types_supported, subject_types_supported,
            id_token_signing_alg_values_supported, scopes_supported, token_endpoint_auth_methods_supported,
            claims_supported, code_challenge_methods_supported, grant_types_supported;
    };

    /// Also the shape of a request's "configuration".
    struct Config
    {
        std::optional<std::string> authorizationEndpoint, tokenEndpoint;
        std::optional<DiscoveryDoc> discoveryDoc;
    };

    struct Request
    {
        std::optional<Config> configuration;
        std::optional<std::string> clientId, responseType, redirectUri, scope, state, nonce, codeVerifier,
            codeVerifierChallenge, codeVerifierChallengeMethod;
        std::optional<AdditionalParameters> additionalParameters;
        std::optional<std::string> grantType, authorizationCode, refreshToken;
    };

    struct LastAuthorizationResponse
    {
        std::optional<Request> request;
        std::optional<std::string> state, code, scope;
        std::optional<AdditionalParameters> additional_parameters;
    };

    struct MLastTokenResponse
    {
        std::optional<Request> request;
        std::optional<std::string> token_type, access_token;

        /// As the plugin writes it; never read.
        std::optional<std::int64_t> expires_at;
        std::optional<std::string> id_token, refresh_token, scope;
        std::optional<AdditionalParameters> additionalParameters;
    };

    struct MAuthorizationException
    {
        std::optional<std::int32_t> type;
        std::optional<std::int32_t> code;
        std::optional<std::string> error, errorDescription, errorUri;
    };

    std::optional<std::string> refreshToken;
    std::optional<std::string> scope;
    std::optional<MAuthorizationException> mAuthorizationException;
    std::optional<LastAuthorizationResponse> lastAuthorizationResponse;
    std::optional<MLastTokenResponse> mLastTokenResponse;
    std::optional<Config> config;

    static void RegisterTypes(TypeModule& module);
};

/// The stored copy of the plugin's state: loaded once when made, saved whole at every change.
class AuthenticationStorage : public Object
{
public:
    struct AuthenticationStorageDTO
    {
        std::optional<AuthenticationState> authenticationState;
    };

    /// Over ("OAuthSignin", "AuthenticationStorage"), sealed, since it holds the tokens.
    AuthenticationStorage();
    explicit AuthenticationStorage(Ref<runtime::ILocalStorageObject<AuthenticationStorageDTO>> record);

    const std::optional<AuthenticationState>& GetState() const { return record.authenticationState; }
    void SetState(std::optional<AuthenticationState> state);

    static void RegisterTypes(TypeModule& module);

private:
    Ref<runtime::ILocalStorageObject<AuthenticationStorageDTO>> storage;
    AuthenticationStorageDTO record;
};

} // namespace fizzmere::accounts
