#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Sign in with Apple, as the phone offers it.

namespace fizzmere::platform {

struct PersonName
{
    std::optional<std::string> givenName;
    std::optional<std::string> middleName;
    std::optional<std::string> familyName;
};

enum class PersonNameStyle
{
    /// The given name alone, where there is one.
    Short,
    /// Every part of the name.
    Long,
};

/// What "Sign in with Apple" gives for an Apple ID.
struct AppleIdCredential
{
    /// Stable for the app and the person.
    std::string user;
    std::optional<std::string> email;
    std::optional<PersonName> fullName;

    /// The identity token's bytes. Never log it.
    std::string identityToken;
};

struct AppleError
{
    int code = 0;
    std::string localizedDescription;
};

enum class AppleCredentialState
{
    Revoked,
    Authorized,
    NotFound,
    Transferred,
};

struct AppleLoginOptions
{
    bool includeFullName = false;
    bool includeEmail = false;
};

/// The phone's "Sign in with Apple". Main thread only: answers wait until Update delivers them.
class IAppleAuthManager : public virtual Object
{
public:
    /// Without a credential when the login gave one of another kind than an Apple ID.
    using LoginSuccess = std::function<void(const std::optional<AppleIdCredential>&)>;
    using CredentialStateSuccess = std::function<void(AppleCredentialState)>;
    using Failure = std::function<void(const AppleError&)>;
    using RevokedCallback = std::function<void(const std::string& message)>;

    /// Delivers the answers that have arrived since the last call.
    virtual void Update() = 0;

    /// Calls back once, with a credential or an error.
    virtual void LoginWithAppleId(AppleLoginOptions options, LoginSuccess success, Failure failure) = 0;
    virtual void GetCredentialState(const std::string& userId, CredentialStateSuccess success, Failure failure) = 0;

    /// Told when the player withdraws the app's access to their Apple ID. An empty callback clears it.
    virtual void SetCredentialsRevokedCallback(RevokedCallback callback) = 0;

    virtual std::string FormatName(const PersonName& name, PersonNameStyle style) const = 0;
};

/// What the player does in the Apple ID sheet. Hold keeps it open until AnswerHeld.
enum class AppleLoginAnswer
{
    Approve,
    Cancel,
    /// A credential of another kind than an Apple ID, such as a stored password.
    OtherCredential,
    Hold,
};

/// The phone's Apple ID, played by this process and scripted by tests. A person who approves a login is authorized
/// until revoked; any other user id is not found.
class AppleAuthManagerStandIn final : public IAppleAuthManager
{
public:
    static AppleAuthManagerStandIn& Instance();

    void Update() override;
    void LoginWithAppleId(AppleLoginOptions options, LoginSuccess success, Failure failure) override;
    void GetCredentialState(const std::string& userId, CredentialStateSuccess success, Failure failure) override;
    void SetCredentialsRevokedCallback(RevokedCallback callback) override;
    std::string FormatName(const PersonName& name, PersonNameStyle style) const override;

    /// Whether this phone offers "Sign in with Apple" at all. It does not, unless a test says so.
    bool isSupported = false;

    /// For the logins from now on.
    AppleLoginAnswer answer = AppleLoginAnswer::Approve;

    /// Who approves. The name and e-mail are shared only when the login asks for them.
    AppleIdCredential person;

    /// Fails the next credential state check with it.
    std::optional<AppleError> failNextCredentialState;

    /// Answers the login that Hold keeps open; false when none is.
    bool AnswerHeld(AppleLoginAnswer heldAnswer);

    /// The player withdraws the app's access. The revoked callback hears of it at the next update, if one is set.
    void Revoke(const std::string& userId, std::string message);
    void SetCredentialState(const std::string& userId, AppleCredentialState state);

    bool HasRevokedCallback() const { return static_cast<bool>(revokedCallback); }
    int LoginsStarted() const { return loginsStarted; }

private:
    friend Access;
    AppleAuthManagerStandIn();

    struct PendingLogin
    {
        AppleLoginOptions options;
        LoginSuccess success;
        Failure failure;
    };

    void Answer(PendingLogin login, AppleLoginAnswer loginAnswer);

    std::vector<std::function<void()>> arrived;
    std::optional<PendingLogin> heldLogin;
    std::map<std::string, AppleCredentialState> states;
    RevokedCallback revokedCallback;
    int loginsStarted = 0;
};

} // namespace fizzmere::platform
