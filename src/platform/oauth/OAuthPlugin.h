#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The phone's OAuth plugin, with its account chooser.

namespace fizzmere {
class WorkerTask;
}

namespace fizzmere::platform {

/// What the player does in the account chooser.
enum class AccountChoice
{
    Approve,
    /// Closes the chooser.
    Cancel,
    /// Declines the consent.
    Refuse,
};

struct AccountChooserAnswer
{
    AccountChoice choice = AccountChoice::Approve;

    /// The person to sign in as, for Approve.
    std::string person = "Sample Player";
};

/// The phone's OAuth plugin, played by this process: the authorization-code flow of OpenID Connect with PKCE against
/// the configured issuer, whose discovery document and key set it reads when initialized. Its state is a JSON document
/// that holds only the keys that the game knows. Every ID token it keeps was checked: signature, issuer, audience,
/// expiry and, at the exchange, the nonce. Certificates are verified as for every request.
///
/// Each operation that takes a callback calls it exactly once, from a worker thread unless callbacks are synchronous.
/// The callback must only take note: it may run on any thread. Call the plugin from the main thread.
class OAuthPlugin
{
public:
    using Callback = std::function<void()>;

    /// Shows the chooser and returns the pressed button's caption, or nothing when it was dismissed, which cancels.
    using Presenter = std::function<std::optional<std::string>(const std::string& title, const std::string& message,
                                                               const std::vector<std::string>& buttons)>;

    static OAuthPlugin& Instance();

    /// Without a presenter, the chooser gives the answer that the script has set.
    static void SetPresenter(Presenter presenter);

    /// For every chooser from now on, until another is set.
    void SetNextAnswer(AccountChooserAnswer answer);
    AccountChooserAnswer NextAnswer() const;

    /// The work of each operation, and its callback, then run inside the call.
    void SetSynchronousCallbacks(bool synchronous);

    // The plugin's methods.

    void InitializeSDK(std::string issuer, std::string clientId, std::string redirectUri, std::string scopes,
                       Callback done);
    bool IsInitialized() const;
    void PerformAuthentication(Callback done);
    void PerformTokenExchange(Callback done);
    void PerformTokenRefresh(Callback done);
    std::optional<std::string> GetAuthorizationObject() const;
    void SetAuthorizationObject(std::optional<std::string> json);
    std::optional<std::string> GetUserInformation() const;

    /// How many chooser screens, exchanges and refreshes the plugin has begun.
    int Authentications() const;
    int Exchanges() const;
    int Refreshes() const;

    /// From the chooser's answer until the code that it gave is exchanged or refused (a code lives only a minute of
    /// the provider's clock), and while any work of the plugin is on its way to the provider.
    bool IsSigningIn() const;

    struct Shared;

private:
    OAuthPlugin();

    void Tick();
    void RunWork(std::function<void()> work);
    void Answer(const AccountChooserAnswer& answer);

    std::shared_ptr<Shared> shared;
    struct Chooser
    {
        Callback done;
        float secondsLeft = 0;
    };
    std::optional<Chooser> chooser;

    /// Polled once a frame, so that a simulated clock waits for the work as it does for a request.
    std::vector<Ref<WorkerTask>> pending;
};

} // namespace fizzmere::platform
