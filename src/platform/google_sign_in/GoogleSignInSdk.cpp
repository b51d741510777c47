/*
 * Plays the Google sign-in with prepared outcomes or a sample person. SignIn and SignInSilently
 * choose an outcome and hand it to Start, which covers the game if a chooser is due and then holds
 * the task or completes it. Complete records the user at once, while a worker fills in the task's
 * outcome and posts the removal of the cover to the main thread.
 */
#include "platform/google_sign_in/GoogleSignInSdk.h"

#include "engine/workers/Workers.h"
#include "platform/device/Activity.h"
#include "platform/google_sign_in/GoogleSignInDispatcher.h"

#include <array>
#include <utility>

namespace fizzmere::platform {
namespace {

constexpr std::array<std::pair<GoogleSignInStatusCode, std::string_view>, 11> statusNames{{
    {GoogleSignInStatusCode::SuccessCache, "SuccessCache"},
    {GoogleSignInStatusCode::Success, "Success"},
    {GoogleSignInStatusCode::ApiNotConnected, "ApiNotConnected"},
    {GoogleSignInStatusCode::Canceled, "Canceled"},
    {GoogleSignInStatusCode::Interrupted, "Interrupted"},
    {GoogleSignInStatusCode::InvalidAccount, "InvalidAccount"},
    {GoogleSignInStatusCode::Timeout, "Timeout"},
    {GoogleSignInStatusCode::DeveloperError, "DeveloperError"},
    {GoogleSignInStatusCode::InternalError, "InternalError"},
    {GoogleSignInStatusCode::NetworkError, "NetworkError"},
    {GoogleSignInStatusCode::Error, "Error"},
}};

GoogleSignInUser SamplePerson()
{
    return {.userId = "104729000000000000001",
            .email = "sample.player@example.com",
            .idToken = "sample-sdk-id-token",
            .displayName = "Sample Player",
            .givenName = "Sample",
            .familyName = "Player"};
}

} // namespace

std::string NameOf(GoogleSignInStatusCode status)
{
    for (const auto& [code, name] : statusNames)
        if (code == status)
            return std::string(name);
    // A code without an entry in the table is given as its number.
    return std::to_string(static_cast<int>(status));
}

GoogleSignInOutcome GoogleSignInOutcome::SignedIn(GoogleSignInUser user)
{
    return {.user = std::move(user)};
}

GoogleSignInOutcome GoogleSignInOutcome::Canceled()
{
    return {.canceled = true};
}

GoogleSignInOutcome GoogleSignInOutcome::Failed(GoogleSignInStatusCode status, std::string message)
{
    // Built before the message is moved away. "Sign in required" becomes "One or more errors
    // occurred. (Sign in required)".
    std::string text = "One or more errors occurred. (" + message + ")";
    return {.faulted = true, .innerErrors = {{status, std::move(message)}}, .errorText = std::move(text)};
}

GoogleSignInOutcome GoogleSignInOutcome::FailedWithoutStatus(std::string text)
{
    return {.faulted = true, .errorText = std::move(text)};
}

bool GoogleSignInTask::IsCompleted() const
{
    return completion && completion->IsDone();
}

const GoogleSignInOutcome& GoogleSignInTask::Ended() const
{
    static const GoogleSignInOutcome running;
    // The worker writes the outcome, so it is read only after the completion has finished. Until
    // then, callers get a shared default outcome.
    return completion && completion->HasFinished() ? *outcome : running;
}

Ref<GoogleSignInSdk> GoogleSignInSdk::DefaultInstance()
{
    // The instance is deliberately not deleted, so it stays usable while other statics are
    // destroyed at exit.
    static auto& instance = *new Ref(New<GoogleSignInSdk>());
    return instance;
}

GoogleSignInSdk::GoogleSignInSdk() : person(SamplePerson()) {}

Ref<GoogleSignInTask> GoogleSignInSdk::SignIn()
{
    // A prepared outcome serves one sign-in; the next falls back to the sample person.
    GoogleSignInOutcome outcome =
        std::exchange(nextSignIn, std::nullopt).value_or(GoogleSignInOutcome::SignedIn(person));
    return Start(std::move(outcome), !configuration.hidePopups);
}

Ref<GoogleSignInTask> GoogleSignInSdk::SignInSilently()
{
    // A prepared outcome comes first, then the user who is still signed in. With neither, the task
    // fails with InvalidAccount, as it does after SignOut.
    std::optional<GoogleSignInOutcome> outcome = std::exchange(nextSilentSignIn, std::nullopt);
    if (!outcome)
        outcome = signedIn ? GoogleSignInOutcome::SignedIn(*signedIn)
                           : GoogleSignInOutcome::Failed(GoogleSignInStatusCode::InvalidAccount, "Sign in required");
    return Start(*std::move(outcome), false);
}

void GoogleSignInSdk::SignOut()
{
    ++signOuts;
    signedIn.reset();
}

void GoogleSignInSdk::Disconnect()
{
    ++disconnects;
    signedIn.reset();
}

Ref<GoogleSignInTask> GoogleSignInSdk::Start(GoogleSignInOutcome outcome, bool showsChooser)
{
    const auto task = New<GoogleSignInTask>();
    // Covered before the task can be held, so the chooser stays up until ReleaseHeld lets the
    // sign-in complete.
    if (showsChooser)
        Activity::Cover("Choose an account");
    if (holdsSignIns)
        held.push_back({task, std::move(outcome), showsChooser});
    else
        Complete(task, std::move(outcome), showsChooser);
    return task;
}

void GoogleSignInSdk::ReleaseHeld()
{
    // The list is emptied first, and the sign-ins complete in the order in which they were
    // started.
    for (Held& waiting : std::exchange(held, {}))
        Complete(waiting.task, std::move(waiting.outcome), waiting.showsChooser);
}

void GoogleSignInSdk::Complete(const Ref<GoogleSignInTask>& task, GoogleSignInOutcome outcome, bool showsChooser)
{
    // Set on the caller's thread, before the task reports its end. A canceled or failed outcome
    // has no user and leaves an earlier sign-in in place.
    if (outcome.user)
        signedIn = outcome.user;
    task->completion = Workers::Run([filled = task->outcome, outcome = std::move(outcome), showsChooser] {
        *filled = outcome;
        // Activity belongs to the main thread, so the worker posts the Uncover that matches
        // Start's Cover. The cover therefore stays until the dispatcher is on and a frame has run.
        if (showsChooser)
            GoogleSignInDispatcher::Post([] { Activity::Uncover(); });
    });
}

} // namespace fizzmere::platform
