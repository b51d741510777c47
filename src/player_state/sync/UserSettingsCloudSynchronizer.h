#pragma once

#include "player_state/settings/UserSettingsManager.h"

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::cloud {
class IRequestFactory;
template <class Result>
class CloudRequest;
template <class Result>
class CloudResponse;
struct UserSettingsResult;
} // namespace fizzmere::cloud

namespace fizzmere::runtime {
class IEngineApplication;
}

namespace fizzmere::player_state {

class CompatibilityHandler;
class IUserSettingsProvider;

/// Keeps the document in step with the backend's. One synchronization does one thing: it sends the local changes or,
/// when there are none, downloads and merges the document, at most once between two returns to the foreground.
class UserSettingsCloudSynchronizer : public IUserSettingsCloudSynchronizer
{
public:
    struct Services
    {
        Ref<UserSettingsManager> settings;
        Ref<cloud::IRequestFactory> requests;
        Ref<accounts::IAccount> account;
        Ref<IUserSettingsProvider> provider;
        Ref<CompatibilityHandler> compatibility;
        Ref<analytics::IAnalytics> analytics;
        Ref<runtime::IEngineApplication> application;
    };

    explicit UserSettingsCloudSynchronizer(Services dependencies);

    Routine Synchronize(Ref<EnumeratorResult<bool>> result) override;
    void OnWillEnterForeground() { hasDownloadedUserSettingsThisSession = false; }

    static void RegisterTypes(TypeModule& module);

private:
    using Request = Ref<cloud::CloudRequest<cloud::UserSettingsResult>>;

    Routine Patch(Ref<EnumeratorResult<bool>> result);
    Routine DownloadForTheFirstTime(Ref<EnumeratorResult<bool>> result);
    Routine DownloadForThisSession(Ref<EnumeratorResult<bool>> result);
    Routine Create();

    /// Lets the player choose between the progress on this device and that of the user they have logged in as.
    Routine HandleSwitchingUser(cloud::UserSettingsDTO document);

    Request MakePatchRequest() const;
    std::optional<cloud::UserSettingsDTO>
    DocumentOf(const cloud::CloudResponse<cloud::UserSettingsResult>& response) const;
    std::optional<cloud::UserSettingsDTO>
    OwnDocumentOf(const cloud::CloudResponse<cloud::UserSettingsResult>& response) const;
    void LogPatchOutcome(const cloud::CloudResponse<cloud::UserSettingsResult>& response) const;
    /// Sends a patch, and forgets it once the backend has said whether it took it.
    Routine Send(Request request);
    Routine Download(Request request);

    /// Takes a document that already holds the local state as the cloud copy.
    void Adopt(const cloud::UserSettingsDTO& document);
    void Merge(const cloud::UserSettingsDTO& document);
    void OnUserChanged(const std::optional<accounts::CloudUser>& user);

    Services services;
    bool syncInProgress = false;
    bool hasDownloadedUserSettingsThisSession = false;
};

} // namespace fizzmere::player_state
