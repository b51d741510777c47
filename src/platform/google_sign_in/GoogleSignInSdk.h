#pragma once

#include "core/object/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The phone's Google sign-in SDK.

namespace fizzmere {
class WorkerTask;
}

namespace fizzmere::platform {

/// The SDK's published status codes.
enum class GoogleSignInStatusCode
{
    SuccessCache = -1,
    Success = 0,
    ApiNotConnected = 1,
    Canceled = 2,
    Interrupted = 3,
    InvalidAccount = 4,
    Timeout = 5,
    DeveloperError = 6,
    InternalError = 7,
    NetworkError = 8,
    Error = 9,
};

/// As the SDK spells it, such as "NetworkError".
std::string NameOf(GoogleSignInStatusCode status);

struct GoogleSignInConfiguration
{
    std::string webClientId;
    bool requestAuthCode = false;
    bool forceTokenRefresh = false;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool requestProfile = false;
    bool useGameSignIn = false;
    bool hidePopups = false;
    std::optional<std::string> accountName;
    std::vector<std::string> additionalScopes;
};

/// The person that a sign-in gives.
struct GoogleSignInUser
{
    std::string userId;
    std::string email;

    /// A signed JSON Web Token. Never log it.
    std::string idToken;
    std::string displayName;
    std::string givenName;
    std::string familyName;
    std::string imageUrl;
};

struct GoogleSignInError
{
    GoogleSignInStatusCode status = GoogleSignInStatusCode::Error;
    std::string message;
};

/// How a sign-in ends: with a user, cancelled, or faulted with an aggregate error.
struct GoogleSignInOutcome
{
    std::optional<GoogleSignInUser> user;
    bool canceled = false;
    bool faulted = false;

    /// The aggregate error's inner errors, the first being what failed; and its own text.
    std::vector<GoogleSignInError> innerErrors;
    std::string errorText;

    static GoogleSignInOutcome SignedIn(GoogleSignInUser user);
    static GoogleSignInOutcome Canceled();
    static GoogleSignInOutcome Failed(GoogleSignInStatusCode status, std::string message);

    /// An aggregate error without an inner one.
    static GoogleSignInOutcome FailedWithoutStatus(std::string text);
};

/// A sign-in that the SDK completes on a thread of its own.
class GoogleSignInTask final : public Object
{
public:
    /// Main thread only. Until it is true the readers below read nothing.
    bool IsCompleted() const;

    bool IsCanceled() const { return Ended().canceled; }
    bool IsFaulted() const { return Ended().faulted; }
    std::optional<GoogleSignInUser> Result() const { return Ended().user; }
    std::vector<GoogleSignInError> InnerErrors() const { return Ended().innerErrors; }
    std::string ErrorText() const { return Ended().errorText; }

private:
    friend class GoogleSignInSdk;

    const GoogleSignInOutcome& Ended() const;

    /// Filled by the worker before it finishes.
    std::shared_ptr<GoogleSignInOutcome> outcome = std::make_shared<GoogleSignInOutcome>();
    Ref<WorkerTask> completion;
};

/// The phone's Google sign-in, played by this process and scripted by tests. The interactive sign-in shows the
/// account chooser over the game, where `person` approves unless a test has scripted another answer; the silent one
/// gives whoever is signed in. It answers on a worker thread, and closes the chooser through the
/// GoogleSignInDispatcher.
class GoogleSignInSdk final : public Object
{
public:
    static Ref<GoogleSignInSdk> DefaultInstance();

    void SetConfiguration(GoogleSignInConfiguration newConfiguration) { configuration = std::move(newConfiguration); }
    const GoogleSignInConfiguration& Configuration() const { return configuration; }

    /// Main thread only.
    Ref<GoogleSignInTask> SignIn();
    Ref<GoogleSignInTask> SignInSilently();
    void SignOut();

    /// Also withdraws the game's access to the account.
    void Disconnect();

    /// Who approves in the chooser.
    GoogleSignInUser person;

    /// The next sign-in of each kind ends so.
    std::optional<GoogleSignInOutcome> nextSignIn;
    std::optional<GoogleSignInOutcome> nextSilentSignIn;

    /// Sign-ins wait for ReleaseHeld, with the chooser open.
    bool holdsSignIns = false;
    void ReleaseHeld();

    std::optional<GoogleSignInUser> SignedInUser() const { return signedIn; }
    int SignOuts() const { return signOuts; }
    int Disconnects() const { return disconnects; }

private:
    friend Access;
    GoogleSignInSdk();

    Ref<GoogleSignInTask> Start(GoogleSignInOutcome outcome, bool showsChooser);
    void Complete(const Ref<GoogleSignInTask>& task, GoogleSignInOutcome outcome, bool showsChooser);

    struct Held
    {
        Ref<GoogleSignInTask> task;
        GoogleSignInOutcome outcome;
        bool showsChooser = false;
    };

    GoogleSignInConfiguration configuration;
    std::optional<GoogleSignInUser> signedIn;
    std::vector<Held> held;
    int signOuts = 0;
    int disconnects = 0;
};

} // namespace fizzmere::platform
