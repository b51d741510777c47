#pragma once

#include "accounts/profile/Profile.h"
#include "accounts/sync/CloudSynchronizable.h"
#include "core/object/Event.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

class IPublicDataProvider;

/// The player's profile. A routine that fails leaves an invalid profile in its result.
class IProfileAccess : public virtual Object
{
public:
    /// After every SynchronizeProfile, but not after a background synchronization.
    Event<> ProfileSynchronized;

    bool HasValidLocalProfile() const { return GetLocalProfile().IsValid(); }
    virtual Profile GetLocalProfile() const = 0;

    /// The next synchronization asks the backend again.
    virtual void ClearCachedCloudProfile() = 0;
    virtual void ClearCache() = 0;

    /// The device's, or else the backend's, or else a new one with a random name and avatar.
    virtual Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>> result) = 0;
    /// Fetches, creates or updates the backend's copy, and applies it at once. (The access service's Synchronize:
    /// the synchronizer, which is this service too, has a Synchronize of its own.)
    virtual Routine SynchronizeProfile(Ref<EnumeratorResult<Profile>> result) = 0;
    virtual Routine SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                          Ref<EnumeratorResult<bool>> result) = 0;
};

/// Keeps the device's copy of the profile, which outlives the run, in step with the backend's. It is also the access
/// service (ProfileAccess), the backend client with its get, creation and update commands (ProfileCloud and
/// ProfileCommandFactory), and both caches: `localProfile` (LocalProfileCache, stored at every change) and
/// `cloudProfile` (CloudProfileCache, in memory). `Profile` is the stored record (ProfileData); an invalid one stands
/// for none.
class ProfileSynchronizer : public CloudSynchronizable<Profile>, public IProfileAccess
{
public:
    ProfileSynchronizer(Ref<cloud::IRequestFactory> requestFactory, Ref<IPublicDataProvider> publicData,
                        Ref<analytics::IAnalytics> analytics);

    Profile GetLocalProfile() const override { return localProfile; }
    void ClearCachedCloudProfile() override { cloudProfile = {}; }
    void ClearCache() override;
    Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>> result) override;
    Routine SynchronizeProfile(Ref<EnumeratorResult<Profile>> result) override;
    Routine SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                  Ref<EnumeratorResult<bool>> result) override;

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const Profile& profile) override;

    static void RegisterTypes(TypeModule& module);

private:
    enum class Change
    {
        Create,
        Update,
    };

    Routine SynchronizeInternal(Ref<EnumeratorResult<Profile>> result);
    Routine RefreshCloudProfile();
    Routine Send(Change change, std::optional<std::string> name, std::optional<Avatar> avatar,
                 Ref<EnumeratorResult<Profile>> result);
    void SetLocalProfile(Profile profile);
    Ref<JsonMap> LatestPublicData() const;

    Ref<cloud::IRequestFactory> requestFactory;
    Ref<IPublicDataProvider> publicData;
    Ref<analytics::IAnalytics> analytics;
    Ref<runtime::ILocalStorageObject<Profile>> storage;
    Profile localProfile;
    Profile cloudProfile;
};

foundation::SystemBuilder ProfileSynchronizationSystemBuilder();

} // namespace fizzmere::accounts
