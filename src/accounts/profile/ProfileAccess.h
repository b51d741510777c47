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
    /// After every Synchronize of this service, but not after a background synchronization.
    Event<> ProfileSynchronized;

    bool HasValidLocalProfile() const { return GetLocalProfile().IsValid(); }
    virtual Profile GetLocalProfile() const = 0;

    /// The next synchronization asks the backend again.
    virtual void ClearCachedCloudProfile() = 0;
    virtual void ClearCache() = 0;

    /// The device's, or else the backend's, or else a new one with a random name and avatar.
    virtual Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>> result) = 0;

    /// Fetches, creates or updates the backend's copy, and applies it at once.
    virtual Routine Synchronize(Ref<EnumeratorResult<Profile>> result) = 0;
    virtual Routine SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                          Ref<EnumeratorResult<bool>> result) = 0;
};

/// Keeps the device's copy of the profile, which outlives the run, in step with the backend's. It is also the backend
/// client with its get, creation and update commands (ProfileCloud and ProfileCommandFactory), and holds both caches:
/// `localProfile` (LocalProfileCache, stored at every change) and `cloudProfile` (CloudProfileCache, in memory).
/// `Profile` is the stored record (ProfileData); an invalid one stands for none.
class ProfileSynchronizer : public CloudSynchronizable<Profile>
{
public:
    ProfileSynchronizer(Ref<cloud::IRequestFactory> requestFactory, Ref<IPublicDataProvider> publicData,
                        Ref<analytics::IAnalytics> analytics);

    const Profile& GetLocalProfile() const { return localProfile; }
    void ClearCachedCloudProfile() { cloudProfile = {}; }

    /// Stores the empty profile, and empties the backend's copy too.
    void ClearCache();

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }

    /// In the background, only for a player who has a profile on this device.
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const Profile& profile) override;

    /// The synchronization, and its result applied at once.
    Routine SynchronizeAndApply(Ref<EnumeratorResult<Profile>> result);

    // The commands: each stores what the backend answers in both caches, and logs its analytics event.
    Routine CreateProfile(std::optional<std::string> name, std::optional<Avatar> avatar,
                          Ref<EnumeratorResult<Profile>> result);
    Routine UpdateProfile(std::optional<std::string> name, std::optional<Avatar> avatar,
                          Ref<EnumeratorResult<Profile>> result);

    /// With a random name and avatar of the game's.
    Routine CreateDefaultProfile(Ref<EnumeratorResult<Profile>> result);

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

/// What the account works with: the profile made sure of, changed and synchronized on request.
class ProfileAccess : public IProfileAccess
{
public:
    explicit ProfileAccess(Ref<ProfileSynchronizer> synchronizer) : synchronizer(std::move(synchronizer)) {}

    Profile GetLocalProfile() const override { return synchronizer->GetLocalProfile(); }
    void ClearCachedCloudProfile() override { synchronizer->ClearCachedCloudProfile(); }
    void ClearCache() override { synchronizer->ClearCache(); }
    Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>> result) override;
    Routine Synchronize(Ref<EnumeratorResult<Profile>> result) override;
    Routine SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                  Ref<EnumeratorResult<bool>> result) override;

private:
    Ref<ProfileSynchronizer> synchronizer;
};

foundation::SystemBuilder ProfileSynchronizationSystemBuilder();

} // namespace fizzmere::accounts
