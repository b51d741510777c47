/*
 * Keeps the OAuth plugin's authorization state between runs and describes its JSON form.
 * AuthenticationStorage loads the record once when it is made, answers reads from memory and
 * writes the whole record back on each SetState. The two RegisterTypes methods supply the key for
 * each field, and both are needed for a full record, since the stored object wraps an
 * AuthenticationState.
 */
#include "accounts/google/AuthenticationState.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/EncryptedString.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

using namespace runtime;

// The wrappers nest from the inside out: the signed preference entry holds the text, the encrypted
// string seals it, and the JSON object turns the record into that text.
AuthenticationStorage::AuthenticationStorage()
    : AuthenticationStorage(New<LocalStorageJSONObject<AuthenticationStorageDTO>>(
          New<EncryptedString>(New<PlayerPrefsSignedString>("OAuthSignin", "AuthenticationStorage"))))
{}

// The parameter has the same name as the member and has been moved from by the time the member is
// set, so the record is loaded through storage. That works because storage is declared first.
AuthenticationStorage::AuthenticationStorage(Ref<ILocalStorageObject<AuthenticationStorageDTO>> record)
    : storage(std::move(record)), record(storage->Load())
{}

// Nothing is merged: the new state replaces the old one entirely, and an empty optional clears it,
// tokens included.
void AuthenticationStorage::SetState(std::optional<AuthenticationState> state)
{
    // Memory is updated first because Save writes the record as it then stands.
    record.authenticationState = std::move(state);
    storage->Save(record);
}

void AuthenticationStorage::RegisterTypes(TypeModule& module)
{
    module.Add<AuthenticationStorageDTO>("VelmoraModules.OAuthSignin.AuthenticationStorageDTO")
        .Json("authenticationState", &AuthenticationStorageDTO::authenticationState);
}

// Types are added from the innermost outwards, each before the ones that hold it. A field without
// a key here would not survive a save and load.
void AuthenticationState::RegisterTypes(TypeModule& module)
{
    // No keys are given, so the type keeps an object's place in the JSON without its content.
    module.Add<AdditionalParameters>("VelmoraModules.OAuthSignin.AdditionalParameters");
    // The field names follow the snake_case keys of the OpenID discovery document, unlike the
    // camelCase ones of the types around it.
    module.Add<DiscoveryDoc>("VelmoraModules.OAuthSignin.DiscoveryDoc")
        .Json("issuer", &DiscoveryDoc::issuer)
        .Json("authorization_endpoint", &DiscoveryDoc::authorization_endpoint)
        .Json("device_authorization_endpoint", &DiscoveryDoc::device_authorization_endpoint)
        .Json("token_endpoint", &DiscoveryDoc::token_endpoint)
        .Json("userinfo_endpoint", &DiscoveryDoc::userinfo_endpoint)
        .Json("revocation_endpoint", &DiscoveryDoc::revocation_endpoint)
        .Json("jwks_uri", &DiscoveryDoc::jwks_uri)
        .Json("response_types_supported", &DiscoveryDoc::response_types_supported)
        .Json("subject_types_supported", &DiscoveryDoc::subject_types_supported)
        .Json("id_token_signing_alg_values_supported", &DiscoveryDoc::id_token_signing_alg_values_supported)
        .Json("scopes_supported", &DiscoveryDoc::scopes_supported)
        .Json("token_endpoint_auth_methods_supported", &DiscoveryDoc::token_endpoint_auth_methods_supported)
        .Json("claims_supported", &DiscoveryDoc::claims_supported)
        .Json("code_challenge_methods_supported", &DiscoveryDoc::code_challenge_methods_supported)
        .Json("grant_types_supported", &DiscoveryDoc::grant_types_supported);
    // One registration serves two places: the state's own "config" and the "configuration" inside
    // a request.
    module.Add<Config>("VelmoraModules.OAuthSignin.Config")
        .Json("authorizationEndpoint", &Config::authorizationEndpoint)
        .Json("tokenEndpoint", &Config::tokenEndpoint)
        .Json("discoveryDoc", &Config::discoveryDoc);
    // The same type describes authorization and token requests, so part of it is normally empty:
    // the code challenge belongs to the first kind, the grant type and authorization code to the
    // second.
    module.Add<Request>("VelmoraModules.OAuthSignin.Request")
        .Json("configuration", &Request::configuration)
        .Json("clientId", &Request::clientId)
        .Json("responseType", &Request::responseType)
        .Json("redirectUri", &Request::redirectUri)
        .Json("scope", &Request::scope)
        .Json("state", &Request::state)
        .Json("nonce", &Request::nonce)
        .Json("codeVerifier", &Request::codeVerifier)
        .Json("codeVerifierChallenge", &Request::codeVerifierChallenge)
        .Json("codeVerifierChallengeMethod", &Request::codeVerifierChallengeMethod)
        .Json("additionalParameters", &Request::additionalParameters)
        .Json("grantType", &Request::grantType)
        .Json("authorizationCode", &Request::authorizationCode)
        .Json("refreshToken", &Request::refreshToken);
    // The key here is "additional_parameters", while requests and token responses use
    // "additionalParameters". The spellings must stay different to match the plugin's JSON.
    module.Add<LastAuthorizationResponse>("VelmoraModules.OAuthSignin.LastAuthorizationResponse")
        .Json("request", &LastAuthorizationResponse::request)
        .Json("state", &LastAuthorizationResponse::state)
        .Json("code", &LastAuthorizationResponse::code)
        .Json("scope", &LastAuthorizationResponse::scope)
        .Json("additional_parameters", &LastAuthorizationResponse::additional_parameters);
    module.Add<MLastTokenResponse>("VelmoraModules.OAuthSignin.MLastTokenResponse")
        .Json("request", &MLastTokenResponse::request)
        .Json("token_type", &MLastTokenResponse::token_type)
        .Json("access_token", &MLastTokenResponse::access_token)
        .Json("expires_at", &MLastTokenResponse::expires_at)
        .Json("id_token", &MLastTokenResponse::id_token)
        .Json("refresh_token", &MLastTokenResponse::refresh_token)
        .Json("scope", &MLastTokenResponse::scope)
        .Json("additionalParameters", &MLastTokenResponse::additionalParameters);
    // Type and code are plain numbers rather than the enum, so a code that AuthorizationErrorCode
    // does not list still survives a load and save.
    module.Add<MAuthorizationException>("VelmoraModules.OAuthSignin.MAuthorizationException")
        .Json("type", &MAuthorizationException::type)
        .Json("code", &MAuthorizationException::code)
        .Json("error", &MAuthorizationException::error)
        .Json("errorDescription", &MAuthorizationException::errorDescription)
        .Json("errorUri", &MAuthorizationException::errorUri);
    // A refresh token can occur in three places: here, in a request, and as "refresh_token" in the
    // token response. Nothing in this class keeps them in step.
    module.Add<AuthenticationState>("VelmoraModules.OAuthSignin.AuthenticationState")
        .Json("refreshToken", &AuthenticationState::refreshToken)
        .Json("scope", &AuthenticationState::scope)
        .Json("mAuthorizationException", &AuthenticationState::mAuthorizationException)
        .Json("lastAuthorizationResponse", &AuthenticationState::lastAuthorizationResponse)
        .Json("mLastTokenResponse", &AuthenticationState::mLastTokenResponse)
        .Json("config", &AuthenticationState::config);
}

} // namespace fizzmere::accounts
