/*
 * Plays a phone's OAuth sign-in plugin inside the process: an account chooser, an
 * authorization-code flow with PKCE, and the exchange and refresh of tokens, with the outcome kept
 * in one JSON state document. InitializeSDK fetches the endpoints and keys that the later steps
 * need. PerformAuthentication opens the chooser, Tick runs it down and Answer starts the
 * authorization request; PerformTokenExchange then trades the recorded code for tokens, and
 * PerformTokenRefresh renews them. RunWork runs the network part at once or hands it to a worker,
 * and a mutex guards what the two sides share. Callbacks carry no result, so a caller reads the
 * state document afterwards.
 */
#include "platform/oauth/OAuthPlugin.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/net/Http.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/workers/Workers.h"
#include "platform/device/Activity.h"
#include "platform/oauth/IdTokenCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace fizzmere::platform {

namespace {

using namespace std::chrono_literals;

// The player waits on the sign-in screen for each of these, so each gives up as soon as an interactive cloud request.
constexpr auto requestTimeout = 10s;
constexpr const char* chooserTitle = "Choose an account";
// Tick compares the presenter's answer with the texts of both buttons, so they also serve as the
// values that tell the choices apart.
constexpr const char* refuseButton = "Deny";
constexpr const char* cancelButton = "Cancel";

// While this is empty, Tick settles the chooser with the prepared answer.
OAuthPlugin::Presenter presenter;

// The error types and codes of the state document.
enum ErrorType
{
    GeneralError = 0,
    AuthorizationError = 1,
    TokenError = 2,
};

constexpr int userCanceled = 1;
constexpr int networkError = 3;
constexpr int serverError = 4;
constexpr int idTokenValidation = 9;
constexpr int stateMismatch = 9;

// One failed step, as Record writes it under "mAuthorizationException".
struct Failure
{
    int type = GeneralError;
    int code = 0;
    std::string error;
    std::string description;
};

/// The keys that the state document may hold, by record: "" is a value, "{}" an object that is kept empty, and any
/// other name a record of that name.
const std::map<std::string_view, std::map<std::string_view, std::string_view>>& StateSchema()
{
    // The views point at string literals, which live as long as the program.
    static const std::map<std::string_view, std::map<std::string_view, std::string_view>> schema{
        {"AuthenticationState",
         {{"refreshToken", ""},
          {"scope", ""},
          {"mAuthorizationException", "MAuthorizationException"},
          {"lastAuthorizationResponse", "LastAuthorizationResponse"},
          {"mLastTokenResponse", "MLastTokenResponse"},
          {"config", "Config"}}},
        {"Config", {{"authorizationEndpoint", ""}, {"tokenEndpoint", ""}, {"discoveryDoc", "DiscoveryDoc"}}},
        {"DiscoveryDoc",
         {{"issuer", ""},
          {"authorization_endpoint", ""},
          {"device_authorization_endpoint", ""},
          {"token_endpoint", ""},
          {"userinfo_endpoint", ""},
          {"revocation_endpoint", ""},
          {"jwks_uri", ""},
          {"response_types_supported", ""},
          {"subject_types_supported", ""},
          {"id_token_signing_alg_values_supported", ""},
          {"scopes_supported", ""},
          {"token_endpoint_auth_methods_supported", ""},
          {"claims_supported", ""},
          {"code_challenge_methods_supported", ""},
          {"grant_types_supported", ""}}},
        {"Request",
         {{"configuration", "Config"},
          {"clientId", ""},
          {"responseType", ""},
          {"redirectUri", ""},
          {"scope", ""},
          {"state", ""},
          {"nonce", ""},
          {"codeVerifier", ""},
          {"codeVerifierChallenge", ""},
          {"codeVerifierChallengeMethod", ""},
          {"additionalParameters", "{}"},
          {"grantType", ""},
          {"authorizationCode", ""},
          {"refreshToken", ""}}},
        {"LastAuthorizationResponse",
         {{"request", "Request"}, {"state", ""}, {"code", ""}, {"scope", ""}, {"additional_parameters", "{}"}}},
        {"MLastTokenResponse",
         {{"request", "Request"},
          {"token_type", ""},
          {"access_token", ""},
          {"expires_at", ""},
          {"id_token", ""},
          {"refresh_token", ""},
          {"scope", ""},
          {"additionalParameters", "{}"}}},
        {"MAuthorizationException",
         {{"type", ""}, {"code", ""}, {"error", ""}, {"errorDescription", ""}, {"errorUri", ""}}},
    };
    return schema;
}

// Copies the keys that the schema lists for this record and descends into nested records by their
// schema name. Unlisted keys, none values and nested records that are not maps are dropped. From
// an AuthenticationState of {"scope": "openid", "foo": 1, "config": 3} only the scope is left: foo
// is not listed, and 3 is not a map.
Ref<JsonMap> KeepKnown(const JsonMap& record, std::string_view recordName)
{
    // The lookup throws for an unknown name, so each record name that the schema uses as a value
    // needs an entry of its own.
    const auto& fields = StateSchema().at(recordName);
    const auto kept = New<JsonMap>();
    for (const auto& [key, value] : record)
    {
        const auto field = fields.find(key);
        if (field == fields.end() || value.IsNone())
            continue;
        // A deep copy, so that the kept record shares no list or map with its source.
        if (field->second.empty())
            kept->Set(key, DeepCopyJson(value));
        else if (field->second == "{}")
            kept->Set(key, New<JsonMap>());
        else if (const Ref<JsonMap> child = AsJsonMap(value))
            kept->Set(key, KeepKnown(*child, field->second));
    }
    return kept;
}

std::string RandomToken(std::size_t bytes)
{
    return ToBase64Url(SecureRandomBytes(bytes));
}

// Serves both the query of the authorization request and the body of the token request. Values are
// encoded, so an "&" inside one cannot start a new field; names go out as they are and must need
// no encoding.
std::string FormOf(const std::vector<std::pair<std::string, std::string>>& fields)
{
    return Join(fields, "&", [](const auto& field) { return field.first + "=" + PercentEncode(field.second); });
}

// Reads the parameters after the first "?"; an address without one gives an empty map. The first
// of a repeated name wins, because emplace does not overwrite: "?code=a&code=b&flag" gives code
// "a" and an empty flag.
std::map<std::string, std::string> QueryOf(std::string_view address)
{
    std::map<std::string, std::string> parameters;
    const std::size_t mark = address.find('?');
    if (mark == std::string_view::npos)
        return parameters;
    for (const std::string& piece : Split(address.substr(mark + 1), '&', EmptyPieces::Drop))
    {
        const std::size_t equals = piece.find('=');
        // Without an equals sign the position is npos, and substr then takes the whole piece as
        // the name.
        parameters.emplace(PercentDecode(piece.substr(0, equals)),
                           equals == std::string::npos ? "" : PercentDecode(piece.substr(equals + 1)));
    }
    return parameters;
}

// Gives the number that the state document pairs with an authorization error: "access_denied" is
// 1002, and a text that is not in the table is 1008.
int AuthorizationCodeOf(std::string_view error)
{
    static const std::map<std::string_view, int> codes{
        {"invalid_request", 1000},           {"unauthorized_client", 1001}, {"access_denied", 1002},
        {"unsupported_response_type", 1003}, {"invalid_scope", 1004},       {"server_error", 1005},
        {"temporarily_unavailable", 1006},
    };
    const auto found = codes.find(error);
    return found == codes.end() ? 1008 : found->second;
}

// The token endpoint has numbers of its own, so the same text differs by step: "invalid_scope" is
// 2005 here and 1004 in AuthorizationCodeOf. Any text that is not in the table, the empty one
// included, is 2007.
int TokenCodeOf(std::string_view error)
{
    static const std::map<std::string_view, int> codes{
        {"invalid_request", 2000},     {"invalid_client", 2001},         {"invalid_grant", 2002},
        {"unauthorized_client", 2003}, {"unsupported_grant_type", 2004}, {"invalid_scope", 2005},
    };
    const auto found = codes.find(error);
    return found == codes.end() ? 2007 : found->second;
}

/// The transport's failure, if the exchange did not reach an answer of the server's own.
std::optional<Failure> TransportFailure(const HttpResponse& response)
{
    if (response.outcome == HttpOutcome::NetworkError || response.outcome == HttpOutcome::TimedOut ||
        response.outcome == HttpOutcome::Cancelled)
        return Failure{GeneralError, networkError, "Network error", response.error};
    // A status below 500 is left to the caller, since a 400 may carry an OAuth error that says
    // more than the status does.
    if (response.status >= 500)
        return Failure{GeneralError, serverError, "Server error", response.reason};
    return std::nullopt;
}

// The plugin's requests go through here, so that none of them misses the timeout.
HttpResponse Fetch(HttpRequest request)
{
    request.timeout = requestTimeout;
    return Http::Fetch(std::move(request));
}

std::int64_t UnixSeconds(DateTime time)
{
    return (time - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
}

} // namespace

// What the plugin shares with the work it has started. Each piece of work holds its own shared_ptr
// to this, so it outlives them all. The mutex guards every field. Config and TokenRequest take no
// lock and need the caller to hold it; Change and Record lock for themselves and must not be
// called with it held, since std::mutex is not recursive.
struct OAuthPlugin::Shared
{
    mutable std::mutex mutex;
    std::string issuer, clientId, redirectUri, scopes;
    bool isInitialized = false;
    // Set together with isInitialized, so once the flag is true this is not null. Code that reads
    // the endpoints relies on that.
    Ref<JsonMap> discovery;
    JsonWebKeys keys;

    /// Replaced whole, never changed in place, so that a copy may be read outside the lock.
    Ref<JsonMap> state;

    // Settles the chooser when there is no presenter; otherwise its person is the account that the
    // presenter offers.
    AccountChooserAnswer nextAnswer;
    bool isSynchronous = false;
    float chooserSeconds = 0.5f;
    // The three counters count attempts and not successes. An exchange or refresh counts even when
    // there is nothing to send, while an authentication counts only once the chooser opens.
    int authentications = 0;
    int exchanges = 0;
    int refreshes = 0;

    // Needs the lock held and discovery set.
    Ref<JsonMap> Config() const
    {
        return JsonMap::Of({{"authorizationEndpoint", discovery->GetString("authorization_endpoint")},
                            {"tokenEndpoint", discovery->GetString("token_endpoint")},
                            {"discoveryDoc", KeepKnown(*discovery, "DiscoveryDoc")}});
    }

    /// A copy of the state with the change made, which then becomes the state.
    void Change(const std::function<void(JsonMap&)>& change)
    {
        // The change runs under the lock, so it must not call anything that takes the mutex. The
        // new document is put in place last: if the change throws, the state stays as it was, and
        // a reader that copied the earlier Ref goes on reading an unaltered document.
        const std::lock_guard lock(mutex);
        const Ref<JsonMap> next = state ? AsJsonMap(DeepCopyJson(state)) : New<JsonMap>();
        change(*next);
        state = next;
    }

    /// Keeps the earlier responses.
    void Record(const Failure& failure)
    {
        // Replaces any earlier error. It stays until an authorization or token request succeeds
        // and removes it, or until the whole state is replaced.
        Change([&](JsonMap& document) {
            document.Set("mAuthorizationException", JsonMap::Of({{"type", failure.type},
                                                                 {"code", failure.code},
                                                                 {"error", failure.error},
                                                                 {"errorDescription", failure.description}}));
        });
    }

    // Fetches the discovery document and then the keys it points to, without holding the lock
    // during either request, so that other calls do not wait for the network. A failure leaves no
    // error in the state; IsInitialized is where a caller sees the result.
    void Initialize(const std::string& discoveryUrl)
    {
        const HttpResponse answer = Fetch(HttpRequest::Get(discoveryUrl));
        const Ref<JsonMap> document = answer.Succeeded() ? ParseJsonMap(answer.body) : nullptr;
        std::string expectedIssuer;
        {
            const std::lock_guard lock(mutex);
            expectedIssuer = issuer;
        }
        // The issuer must match character for character, so a trailing slash on one side alone is
        // enough to fail.
        if (!document || document->GetString("issuer") != expectedIssuer ||
            document->GetString("authorization_endpoint").empty() || document->GetString("token_endpoint").empty())
            return;
        const HttpResponse keyAnswer = Fetch(HttpRequest::Get(document->GetString("jwks_uri")));
        const Ref<JsonMap> keyDocument = keyAnswer.Succeeded() ? ParseJsonMap(keyAnswer.body) : nullptr;
        JsonWebKeys found = keyDocument ? JsonWebKeys::FromDocument(*keyDocument) : JsonWebKeys{};
        // Without a key no ID token could be checked, so a set that yields none does not
        // initialize the plugin.
        if (found.IsEmpty())
            return;

        const std::lock_guard lock(mutex);
        // All three change under one lock, so no reader can see the flag without the endpoints and
        // keys that belong to it.
        discovery = document;
        keys = std::move(found);
        isInitialized = true;
    }

    // Sends the authorization request and reads the code or the error from the address that the
    // provider redirects to, with no browser in between. The chooser's answer travels along as
    // login_hint and consent. The outcome, good or bad, ends up in the state, where the callback's
    // owner finds it.
    void Authorize(Ref<JsonMap> request, const std::string& person, bool consents)
    {
        std::string endpoint, redirect;
        {
            const std::lock_guard lock(mutex);
            endpoint = discovery->GetString("authorization_endpoint");
            redirect = redirectUri;
        }
        // Only the challenge goes out here. The verifier stays in the stored request until the
        // exchange, where it proves that the same client asked for the code.
        const std::string query = FormOf({{"client_id", request->GetString("clientId")},
                                          {"redirect_uri", request->GetString("redirectUri")},
                                          {"response_type", "code"},
                                          {"scope", request->GetString("scope")},
                                          {"state", request->GetString("state")},
                                          {"nonce", request->GetString("nonce")},
                                          {"code_challenge", request->GetString("codeVerifierChallenge")},
                                          {"code_challenge_method", "S256"},
                                          {"login_hint", person},
                                          {"consent", consents ? "granted" : "denied"}});
        HttpRequest asked = HttpRequest::Get(endpoint + "?" + query);
        // The provider's answer is a redirect to the game's own address, which the plugin reads and never follows.
        asked.followRedirects = false;
        const HttpResponse answer = Fetch(std::move(asked));
        if (const auto failure = TransportFailure(answer))
            return Record(*failure);

        const std::string location = answer.headers.Find("Location").value_or("");
        // The "?" belongs to the comparison, so an address that merely begins like the game's own,
        // with a longer path for instance, does not pass.
        if (answer.status != 302 || !location.starts_with(redirect + "?"))
            return Record({AuthorizationError, 1000, "invalid_request", "The provider did not redirect to the game"});
        const std::map<std::string, std::string> parameters = QueryOf(location);
        // A missing parameter reads as empty, so the checks below treat absent and empty alike.
        const auto parameter = [&](const std::string& name) {
            const auto found = parameters.find(name);
            return found == parameters.end() ? std::string() : found->second;
        };
        // Checked before the error and the code, so that neither is taken from an answer to some
        // other request.
        if (parameter("state") != request->GetString("state"))
            return Record(
                {GeneralError, stateMismatch, "State mismatch", "The answer's state does not match the request's"});
        if (const std::string error = parameter("error"); !error.empty())
            return Record({AuthorizationError, AuthorizationCodeOf(error), error, parameter("error_description")});
        if (parameter("code").empty())
            return Record({AuthorizationError, 1008, "invalid_response", "The answer holds no code"});

        // A new code makes the earlier tokens and the earlier error obsolete. Their removal is
        // also what lets IsSigningIn report true until the exchange has left tokens or an error.
        Change([&](JsonMap& document) {
            document.Set("lastAuthorizationResponse", JsonMap::Of({{"request", request},
                                                                   {"state", parameter("state")},
                                                                   {"code", parameter("code")},
                                                                   {"scope", request->GetString("scope")},
                                                                   {"additional_parameters", New<JsonMap>()}}));
            document.Set("config", request->GetMap("configuration"));
            document.Set("scope", request->GetString("scope"));
            document.Remove("mLastTokenResponse");
            document.Remove("refreshToken");
            document.Remove("mAuthorizationException");
        });
    }

    /// Asks the token endpoint and keeps the answer if its ID token holds.
    void RequestTokens(Ref<JsonMap> request, std::optional<std::string> nonce, DateTime now)
    {
        std::string endpoint;
        // An absent nonce, as in a refresh, leaves the nonce unchecked.
        IdTokenExpectation expected{.now = now, .nonce = std::move(nonce)};
        {
            const std::lock_guard lock(mutex);
            endpoint = discovery->GetString("token_endpoint");
            expected.issuer = issuer;
            expected.audience = clientId;
            // A renewal goes on signing in the person whom the kept token names, and no one else.
            const Ref<JsonMap> last = state ? state->GetMap("mLastTokenResponse") : nullptr;
            // No time is given for this check, so a kept token that has expired still tells whom
            // the renewal must name.
            if (request->GetString("grantType") == "refresh_token" && last)
                if (const Ref<JsonMap> claims =
                        ValidIdTokenClaims(last->GetString("id_token"), keys, {.issuer = issuer, .audience = clientId}))
                    expected.subject = claims->GetString("sub");
        }
        std::vector<std::pair<std::string, std::string>> fields{{"grant_type", request->GetString("grantType")},
                                                                {"client_id", request->GetString("clientId")}};
        // The exchange repeats the redirect address of the authorization and hands over the
        // verifier, which the server hashes and compares with the challenge it got earlier.
        if (request->GetString("grantType") == "authorization_code")
        {
            fields.emplace_back("code", request->GetString("authorizationCode"));
            fields.emplace_back("redirect_uri", request->GetString("redirectUri"));
            fields.emplace_back("code_verifier", request->GetString("codeVerifier"));
        }
        else
            fields.emplace_back("refresh_token", request->GetString("refreshToken"));

        const HttpResponse answer =
            Fetch(HttpRequest::Post(endpoint, FormOf(fields), {{"Content-Type", "application/x-www-form-urlencoded"}}));
        if (const auto failure = TransportFailure(answer))
            return Record(*failure);
        // Parsed before the status is judged, because an error answer may bring its own "error"
        // and "error_description" as JSON.
        const Ref<JsonMap> body = ParseJsonMap(answer.body);
        if (answer.status >= 400)
        {
            // An error answer without readable JSON leaves this empty; it is then recorded as
            // "token_error" with code 2007.
            const std::string error = body ? body->GetString("error") : "";
            return Record({TokenError, TokenCodeOf(error), error.empty() ? "token_error" : error,
                           body ? body->GetString("error_description") : ""});
        }
        if (!body)
            return Record({GeneralError, 5, "The token response is not JSON", ""});

        const std::string idToken = body->GetString("id_token");
        bool isValid = false;
        {
            // Another initialization may replace the keys meanwhile, so they are read under the
            // lock.
            const std::lock_guard lock(mutex);
            isValid = ValidIdTokenClaims(idToken, keys, expected) != nullptr;
        }
        // Nothing of the answer is kept when the check fails, the access token included. Tokens
        // from an earlier answer stay, since Record touches only the error.
        if (!isValid)
            return Record({GeneralError, idTokenValidation, "ID token validation error",
                           "The ID token's signature, issuer, audience, expiry, nonce or subject does not hold"});

        // A server may leave the refresh token out of a renewal; the one just used then stays in
        // force. In an exchange the request has none to fall back on.
        const std::string refreshToken = body->GetString("refresh_token", request->GetString("refreshToken"));
        // The expiry is kept in milliseconds of Unix time and counts from when the request was
        // made: with now at 1000 seconds and an expires_in of 3600, it is (1000 + 3600) * 1000 =
        // 4600000.
        const auto response = JsonMap::Of({{"request", request},
                                           {"token_type", body->GetString("token_type")},
                                           {"access_token", body->GetString("access_token")},
                                           {"expires_at", (UnixSeconds(now) + body->GetInt("expires_in")) * 1000},
                                           {"id_token", idToken},
                                           {"refresh_token", refreshToken},
                                           {"scope", body->GetString("scope", request->GetString("scope"))},
                                           {"additionalParameters", New<JsonMap>()}});
        Change([&](JsonMap& document) {
            document.Set("mLastTokenResponse", response);
            document.Set("refreshToken", refreshToken);
            document.Remove("mAuthorizationException");
        });
    }

    // Holds what both grants have in common; the caller adds the code and verifier, or the refresh
    // token. Needs the lock held and discovery set, as Config does.
    Ref<JsonMap> TokenRequest(std::string grantType) const
    {
        return JsonMap::Of({{"configuration", Config()},
                            {"clientId", clientId},
                            {"grantType", std::move(grantType)},
                            {"redirectUri", redirectUri},
                            {"scope", scopes},
                            {"additionalParameters", New<JsonMap>()}});
    }
};

OAuthPlugin& OAuthPlugin::Instance()
{
    // Never deleted, because the frame step that the constructor registers holds a plain pointer
    // to the instance.
    static auto* instance = new OAuthPlugin();
    return *instance;
}

void OAuthPlugin::SetPresenter(Presenter newPresenter)
{
    presenter = std::move(newPresenter);
}

OAuthPlugin::OAuthPlugin() : shared(std::make_shared<Shared>())
{
    Engine::AddFrameStep(FramePhase::Input, [this] { Tick(); });
}

void OAuthPlugin::SetNextAnswer(AccountChooserAnswer answer)
{
    const std::lock_guard lock(shared->mutex);
    shared->nextAnswer = std::move(answer);
}

AccountChooserAnswer OAuthPlugin::NextAnswer() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->nextAnswer;
}

void OAuthPlugin::SetSynchronousCallbacks(bool synchronous)
{
    const std::lock_guard lock(shared->mutex);
    shared->isSynchronous = synchronous;
}

// Runs the work before returning when callbacks are synchronous; otherwise hands it to a worker
// and keeps the task in pending until Tick drops it. The mutex does not cover pending, so the
// caller must be on the thread that runs Tick.
void OAuthPlugin::RunWork(std::function<void()> work)
{
    // The flag is copied and the lock released before the work starts, because the work takes the
    // same mutex.
    bool synchronous = false;
    {
        const std::lock_guard lock(shared->mutex);
        synchronous = shared->isSynchronous;
    }
    if (synchronous)
        work();
    else
        pending.push_back(Workers::Run(std::move(work)));
}

void OAuthPlugin::InitializeSDK(std::string issuer, std::string clientId, std::string redirectUri, std::string scopes,
                                Callback done)
{
    {
        const std::lock_guard lock(shared->mutex);
        // Copied and not moved like the others, because the address below is still built from the
        // parameter.
        shared->issuer = issuer;
        shared->clientId = std::move(clientId);
        shared->redirectUri = std::move(redirectUri);
        shared->scopes = std::move(scopes);
    }
    // With no issuer there is nothing to fetch, and the callback runs before this call returns,
    // whether callbacks are synchronous or not.
    if (issuer.empty())
        return done();

    // Trimmed for the address alone, so that it gets no double slash. The stored issuer keeps its
    // exact text for the comparisons with the discovery document and the tokens.
    const std::string discoveryUrl = TrimEnd(issuer, "/") + "/.well-known/openid-configuration";
    RunWork([shared = shared, discoveryUrl, done = std::move(done)] {
        shared->Initialize(discoveryUrl);
        done();
    });
}

bool OAuthPlugin::IsInitialized() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->isInitialized;
}

// Opens the chooser and leaves the callback in it until Answer takes it out. A call before
// initialization, or while a chooser is open, records an error and calls back without opening one.
void OAuthPlugin::PerformAuthentication(Callback done)
{
    if (!IsInitialized())
    {
        // Recorded before the callback is started, so that the callback finds the error in the
        // state.
        shared->Record({GeneralError, 0, "The plugin is not initialized", ""});
        return RunWork(std::move(done));
    }
    if (chooser)
    {
        shared->Record({GeneralError, 2, "Another authorization is under way", ""});
        return RunWork(std::move(done));
    }

    float seconds = 0;
    bool synchronous = false;
    {
        // The lock ends with this block, because NextAnswer and Answer below take it again.
        const std::lock_guard lock(shared->mutex);
        ++shared->authentications;
        seconds = shared->chooserSeconds;
        synchronous = shared->isSynchronous;
    }
    Activity::Cover(chooserTitle);
    chooser = Chooser{std::move(done), seconds};
    // The prepared answer is used without a wait and without asking the presenter, and the request
    // and the callback are over when this returns.
    if (synchronous)
        Answer(NextAnswer());
}

// Counts an open chooser down and settles it when its time is up. With 0.5 seconds to wait and
// frames of 0.25 seconds, the second frame brings it to 0 and answers.
void OAuthPlugin::Tick()
{
    // Comes before the early returns, so that finished tasks are also dropped while no chooser is
    // open.
    std::erase_if(pending, [](const Ref<WorkerTask>& task) { return task->IsDone(); });
    if (!chooser)
        return;
    chooser->secondsLeft -= Time::UnscaledDeltaTime();
    if (chooser->secondsLeft > 0)
        return;

    AccountChooserAnswer answer = NextAnswer();
    if (presenter)
    {
        const std::optional<std::string> pressed =
            presenter(chooserTitle, "to continue to Fizzmere", {answer.person, refuseButton, cancelButton});
        // No button at all counts as Cancel. Any text other than the two fixed buttons is taken as
        // the person's account.
        if (!pressed || *pressed == cancelButton)
            answer.choice = AccountChoice::Cancel;
        else if (*pressed == refuseButton)
            answer.choice = AccountChoice::Refuse;
        else
            answer = {AccountChoice::Approve, *pressed};
    }
    EngineLog::Guard([&] { Answer(answer); });
}

// Closes the chooser and carries out the choice; needs an open one. Cancel ends here without a
// request, while a refusal still goes to the provider, so that its error comes from the provider's
// own answer.
void OAuthPlugin::Answer(const AccountChooserAnswer& answer)
{
    // The callback is taken out and the chooser emptied before anything can call back. A
    // synchronous callback may thus start a new authentication without being told that one is
    // under way.
    Callback done = std::move(chooser->done);
    chooser.reset();
    Activity::Uncover();

    if (answer.choice == AccountChoice::Cancel)
    {
        shared->Record({GeneralError, userCanceled, "User cancelled flow", ""});
        return RunWork(std::move(done));
    }

    Ref<JsonMap> request;
    {
        const std::lock_guard lock(shared->mutex);
        // 32 random bytes make at least 43 characters of base64url, the shortest verifier that
        // PKCE allows.
        const std::string verifier = RandomToken(32);
        // The state ties the redirect to this request and the nonce ties the ID token to it. The
        // challenge hashes the verifier's text, not the bytes it was made from, as S256 defines
        // it.
        request = JsonMap::Of({{"configuration", shared->Config()},
                               {"clientId", shared->clientId},
                               {"responseType", "code"},
                               {"redirectUri", shared->redirectUri},
                               {"scope", shared->scopes},
                               {"state", RandomToken(16)},
                               {"nonce", RandomToken(16)},
                               {"codeVerifier", verifier},
                               {"codeVerifierChallenge", ToBase64Url(Sha256(verifier))},
                               {"codeVerifierChallengeMethod", "S256"},
                               {"additionalParameters", New<JsonMap>()}});
    }
    RunWork([shared = shared, request, answer, done = std::move(done)] {
        shared->Authorize(request, answer.person, answer.choice == AccountChoice::Approve);
        done();
    });
}

// Builds the token request from the last recorded authorization: the code comes from the response,
// the verifier and nonce from the request stored with it. The schema keeps all of these, so an
// exchange also works on a state that SetAuthorizationObject has restored.
void OAuthPlugin::PerformTokenExchange(Callback done)
{
    Ref<JsonMap> request;
    std::optional<std::string> nonce;
    {
        const std::lock_guard lock(shared->mutex);
        ++shared->exchanges;
        const Ref<JsonMap> authorization = shared->state ? shared->state->GetMap("lastAuthorizationResponse") : nullptr;
        if (shared->isInitialized && authorization)
        {
            const Ref<JsonMap> asked = authorization->GetMap("request");
            request = shared->TokenRequest("authorization_code");
            request->Set("authorizationCode", authorization->GetString("code"));
            request->Set("codeVerifier", asked ? asked->GetString("codeVerifier") : "");
            nonce = asked ? asked->GetString("nonce") : "";
        }
    }
    // Still null when the plugin is not initialized or no authorization is recorded. Handled after
    // the lock is released, since Record takes it.
    if (!request)
    {
        shared->Record({TokenError, 2000, "invalid_request", "There is no authorization to exchange"});
        return RunWork(std::move(done));
    }
    // The time is taken now and not when the work gets to run, so waiting for a worker cannot make
    // the token seem to last longer.
    RunWork([shared = shared, request, nonce, now = Clock::UtcNow(), done = std::move(done)] {
        shared->RequestTokens(request, nonce, now);
        done();
    });
}

// Uses the refresh token at the top of the state, which a token answer sets and a new
// authorization removes.
void OAuthPlugin::PerformTokenRefresh(Callback done)
{
    Ref<JsonMap> request;
    {
        const std::lock_guard lock(shared->mutex);
        ++shared->refreshes;
        const std::string refreshToken = shared->state ? shared->state->GetString("refreshToken") : "";
        if (shared->isInitialized && !refreshToken.empty())
        {
            request = shared->TokenRequest("refresh_token");
            request->Set("refreshToken", refreshToken);
        }
    }
    if (!request)
    {
        shared->Record({TokenError, 2000, "invalid_request", "There is no refresh token"});
        return RunWork(std::move(done));
    }
    // The request sends no nonce, so none is expected in the new ID token; the subject ties it to
    // the earlier one instead.
    RunWork([shared = shared, request, now = Clock::UtcNow(), done = std::move(done)] {
        shared->RequestTokens(request, std::nullopt, now);
        done();
    });
}

std::optional<std::string> OAuthPlugin::GetAuthorizationObject() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->state ? std::optional(WriteJson(shared->state)) : std::nullopt;
}

// Replaces the whole state. Absent text or text that does not parse as a JSON object clears it,
// and keys outside the schema are lost.
void OAuthPlugin::SetAuthorizationObject(std::optional<std::string> json)
{
    const Ref<JsonMap> document = json ? ParseJsonMap(*json) : nullptr;
    const std::lock_guard lock(shared->mutex);
    shared->state = document ? KeepKnown(*document, "AuthenticationState") : nullptr;
}

// Takes the person's details from the kept ID token after checking its signature, issuer and
// audience anew. No time is given, so an expired token still tells who is signed in. Before
// initialization there are no keys to check with, and a restored state gives nothing yet.
std::optional<std::string> OAuthPlugin::GetUserInformation() const
{
    const std::lock_guard lock(shared->mutex);
    const Ref<JsonMap> response = shared->state ? shared->state->GetMap("mLastTokenResponse") : nullptr;
    if (!response)
        return std::nullopt;
    const std::string idToken = response->GetString("id_token");
    const Ref<JsonMap> claims =
        ValidIdTokenClaims(idToken, shared->keys, {.issuer = shared->issuer, .audience = shared->clientId});
    if (!claims)
        return std::nullopt;
    return WriteJson(JsonMap::Of({{"email", claims->GetString("email")},
                                  {"subject", claims->GetString("sub")},
                                  {"id_token", idToken},
                                  {"name", claims->GetString("name")},
                                  {"given_name", claims->GetString("given_name")},
                                  {"family_name", claims->GetString("family_name")}}));
}

int OAuthPlugin::Authentications() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->authentications;
}

int OAuthPlugin::Exchanges() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->exchanges;
}

int OAuthPlugin::Refreshes() const
{
    const std::lock_guard lock(shared->mutex);
    return shared->refreshes;
}

// True while handed-off work of any kind is unfinished, and also between a recorded authorization
// and the outcome of its exchange, when no task need be running.
bool OAuthPlugin::IsSigningIn() const
{
    // Tick drops finished tasks only when it runs, so some may still be in the list and must not
    // count.
    if (std::ranges::any_of(pending, [](const Ref<WorkerTask>& task) { return !task->IsDone(); }))
        return true;
    const std::lock_guard lock(shared->mutex);
    const Ref<JsonMap>& state = shared->state;
    return state && state->GetMap("lastAuthorizationResponse") && !state->GetMap("mLastTokenResponse") &&
           !state->GetMap("mAuthorizationException");
}

} // namespace fizzmere::platform
