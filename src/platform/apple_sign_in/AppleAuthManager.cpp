/*
 * Plays Sign in with Apple without a sheet: a preset answer settles each login, or holds it until
 * AnswerHeld is called. Answers, credential states and revocations are queued, and Update calls
 * their callbacks, so none runs inside the call that caused it. The states by user id link the
 * parts: approving a login or revoking a user writes them, and GetCredentialState reads them.
 */
#include "platform/apple_sign_in/AppleAuthManager.h"

#include <utility>

namespace fizzmere::platform {
namespace {

constexpr int canceledCode = 1001;

AppleIdCredential SamplePerson()
{
    return {.user = "000417.sample-player.0931",
            .email = "sample.player@privaterelay.example",
            .fullName = PersonName{.givenName = "Sample", .familyName = "Player"},
            .identityToken = "sample-identity-token"};
}

} // namespace

AppleAuthManagerStandIn& AppleAuthManagerStandIn::Instance()
{
    static auto& instance = *new Ref(New<AppleAuthManagerStandIn>());
    return *instance;
}

AppleAuthManagerStandIn::AppleAuthManagerStandIn() : person(SamplePerson()) {}

// The queue is swapped for an empty one first, so a callback may add to it without disturbing the
// loop.
void AppleAuthManagerStandIn::Update()
{
    // What an answer starts arrives at the next update.
    for (const std::function<void()>& deliver : std::exchange(arrived, {}))
        deliver();
}

void AppleAuthManagerStandIn::LoginWithAppleId(AppleLoginOptions options, LoginSuccess success, Failure failure)
{
    ++loginsStarted;
    PendingLogin login{options, std::move(success), std::move(failure)};
    if (answer != AppleLoginAnswer::Hold)
        return Answer(std::move(login), answer);

    // A second sheet cannot open over the first.
    if (heldLogin)
        Answer(*std::exchange(heldLogin, std::nullopt), AppleLoginAnswer::Cancel);
    heldLogin = std::move(login);
}

// Returns false if no login is held or the answer is Hold, and a held login then stays held.
bool AppleAuthManagerStandIn::AnswerHeld(AppleLoginAnswer heldAnswer)
{
    if (!heldLogin || heldAnswer == AppleLoginAnswer::Hold)
        return false;
    Answer(*std::exchange(heldLogin, std::nullopt), heldAnswer);
    return true;
}

void AppleAuthManagerStandIn::Answer(PendingLogin login, AppleLoginAnswer loginAnswer)
{
    switch (loginAnswer)
    {
    case AppleLoginAnswer::Approve:
    {
        // A copy, so an email or name that this login did not ask for is still there for the next
        // one.
        AppleIdCredential credential = person;
        if (!login.options.includeEmail)
            credential.email.reset();
        if (!login.options.includeFullName)
            credential.fullName.reset();
        // Written at once, ahead of the success callback, and it also replaces an earlier Revoked.
        states[credential.user] = AppleCredentialState::Authorized;
        arrived.push_back([success = login.success, credential] { success(credential); });
        return;
    }
    case AppleLoginAnswer::OtherCredential:
        arrived.push_back([success = login.success] { success(std::nullopt); });
        return;
    case AppleLoginAnswer::Cancel:
    // LoginWithAppleId and AnswerHeld both keep Hold from getting here; it shares this branch to
    // complete the switch.
    case AppleLoginAnswer::Hold:
        arrived.push_back([failure = login.failure] {
            failure(AppleError{.code = canceledCode, .localizedDescription = "The user canceled the authorization."});
        });
        return;
    }
}

void AppleAuthManagerStandIn::GetCredentialState(const std::string& userId, CredentialStateSuccess success,
                                                 Failure failure)
{
    // The preset error is used up by one call, and the next call reads the states again.
    if (std::optional<AppleError> error = std::exchange(failNextCredentialState, std::nullopt))
        return arrived.push_back([failure = std::move(failure), error = *error] { failure(error); });

    const auto found = states.find(userId);
    // Read now rather than at delivery, so a Revoke between this call and the next Update does not
    // change the answer.
    const AppleCredentialState state = found == states.end() ? AppleCredentialState::NotFound : found->second;
    arrived.push_back([success = std::move(success), state] { success(state); });
}

void AppleAuthManagerStandIn::SetCredentialsRevokedCallback(RevokedCallback callback)
{
    revokedCallback = std::move(callback);
}

void AppleAuthManagerStandIn::Revoke(const std::string& userId, std::string message)
{
    states[userId] = AppleCredentialState::Revoked;
    arrived.push_back([this, message = std::move(message)] {
        // Looked up at delivery, so a callback set after Revoke but before Update still hears of
        // it; with none set, the message is dropped.
        if (revokedCallback)
            revokedCallback(message);
    });
}

// Changes the state silently, whereas Revoke also queues the callback.
void AppleAuthManagerStandIn::SetCredentialState(const std::string& userId, AppleCredentialState state)
{
    states[userId] = state;
}

// The sample person gives "Sample" in the short style and "Sample Player" otherwise. A short name
// without a given name falls back to the joined parts, and absent or empty parts add no extra
// space.
std::string AppleAuthManagerStandIn::FormatName(const PersonName& name, PersonNameStyle style) const
{
    if (style == PersonNameStyle::Short && name.givenName)
        return *name.givenName;

    std::string text;
    for (const std::optional<std::string>& part : {name.givenName, name.middleName, name.familyName})
    {
        if (!part || part->empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += *part;
    }
    return text;
}

} // namespace fizzmere::platform
