/*
 * Keeps one profile in two caches, a stored local one and a cloud one in memory, and brings both
 * in line with the backend. Requests from the account arrive through ProfileAccess, background
 * runs through the synchronizer's registration, and both work on the same ProfileSynchronizer.
 * Creations and updates end in Send, which touches the caches only after a valid answer. Failure
 * travels as an invalid profile, so callers test the result instead of catching an error.
 */
#include "accounts/profile/ProfileAccess.h"

#include "accounts/profile/DefaultProfileData.h"
#include "accounts/profile/PublicDataProvider.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/ProfileRecords.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/collections/HashtableDifference.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

using namespace cloud;

namespace {

struct ProfileEventBase
{
    analytics::RequiredParam<std::string> profileId, profileAvatarType;
};

// Adds no field: the type alone selects the event name that RegisterTypes attaches, profileCreated
// here and profileEdited for its sibling.
struct ProfileCreatedEvent : ProfileEventBase
{};

struct ProfileEditedEvent : ProfileEventBase
{};

// Folds a failed request, an answer without a profile and a profile without an id into the same
// empty value, so that callers need only IsValid.
Profile ProfileIn(const CloudResponse<ProfileResult>& response)
{
    const auto& received = response.GetResult().profile;
    const Profile profile = response.WasSuccessful() && received ? Profile::From(*received) : Profile();
    return profile.IsValid() ? profile : Profile();
}

} // namespace

ProfileSynchronizer::ProfileSynchronizer(Ref<IRequestFactory> requestFactory, Ref<IPublicDataProvider> publicData,
                                         Ref<analytics::IAnalytics> analytics)
    : requestFactory(std::move(requestFactory)),
      publicData(std::move(publicData)),
      analytics(std::move(analytics)),
      storage(runtime::SignedRecord<Profile>("ProfileSynchronization", "localProfileStorage")),
      localProfile(storage->Load())
{
    // Load can run in the initializer list because storage is declared before localProfile. A
    // loaded record without an id is overwritten here, so leftover fields such as a name don't
    // linger in storage.
    if (!localProfile.IsValid())
        SetLocalProfile({});
}

void ProfileSynchronizer::ClearCache()
{
    // Both copies have to go. If the cloud copy stayed, the next SynchronizeAndApply would find it
    // valid and store it as the local profile again.
    SetLocalProfile({});
    ClearCachedCloudProfile();
}

Routine ProfileSynchronizer::SynchronizeAndApply(Ref<EnumeratorResult<Profile>> result)
{
    co_yield SynchronizeInternal(result);
    // Applied even when the result is invalid; OnNewData then keeps the local profile and renews
    // its public data.
    OnNewData(result->value);
}

Routine ProfileSynchronizer::CreateProfile(std::optional<std::string> name, std::optional<Avatar> avatar,
                                           Ref<EnumeratorResult<Profile>> result)
{
    return Send(Change::Create, std::move(name), std::move(avatar), std::move(result));
}

Routine ProfileSynchronizer::UpdateProfile(std::optional<std::string> name, std::optional<Avatar> avatar,
                                           Ref<EnumeratorResult<Profile>> result)
{
    return Send(Change::Update, std::move(name), std::move(avatar), std::move(result));
}

Routine ProfileSynchronizer::CreateDefaultProfile(Ref<EnumeratorResult<Profile>> result)
{
    // This is a plain function that returns Send's routine, so the random name and avatar are
    // drawn at the call and not when the routine runs.
    const auto defaults = Resources::Require<DefaultProfileData>("DefaultProfileData");
    return CreateProfile(defaults->GetDefaultProfileName(), defaults->GetDefaultProfileAvatar(), std::move(result));
}

Routine ProfileSynchronizer::Synchronize(Ref<Result> result)
{
    if (!localProfile.IsValid())
        co_return;

    const auto profile = New<EnumeratorResult<Profile>>();
    co_yield SynchronizeInternal(profile);
    result->value = profile->value;
}

void ProfileSynchronizer::OnNewData(const Profile& profile)
{
    // An invalid profile, which is what a failed fetch leaves, falls back to the local one, so a
    // failure never erases what the device has. If neither is valid, nothing is stored.
    Profile latest = profile.IsValid() ? profile : localProfile;
    if (!latest.IsValid())
        return;
    // The public data is made on this device, so the fresh map replaces whatever the delivered
    // profile carried.
    latest.publicData = LatestPublicData();
    SetLocalProfile(std::move(latest));
}

// Settles on one of three outcomes: create the backend's profile from the local one, update its
// public data, or leave it as it is. A valid cloudProfile from earlier in the run spares the
// fetch, until ClearCachedCloudProfile empties it.
Routine ProfileSynchronizer::SynchronizeInternal(Ref<EnumeratorResult<Profile>> result)
{
    if (!cloudProfile.IsValid())
        co_yield RefreshCloudProfile();
    // Set before the branches, so that the early returns below already leave the right answer.
    result->value = cloudProfile;

    if (!cloudProfile.IsValid())
    {
        if (localProfile.IsValid())
            co_yield Send(Change::Create, localProfile.name, localProfile.avatar, result);
        co_return;
    }

    // The map can be dereferenced because Profile::From and the default profile both supply one,
    // never null.
    if (!runtime::HashtableDifference::AnyDifference(*cloudProfile.publicData, *LatestPublicData()))
        co_return;
    // The update gets a result of its own: Send writes an invalid profile on failure, which would
    // otherwise replace the valid cloud profile already in the caller's result.
    const auto updated = New<EnumeratorResult<Profile>>();
    // No name and no avatar are passed, so only the public data is sent for a change.
    co_yield Send(Change::Update, std::nullopt, std::nullopt, updated);
    if (updated->value.IsValid())
        result->value = updated->value;
}

Routine ProfileSynchronizer::RefreshCloudProfile()
{
    const auto request = requestFactory->CreateGetProfileRequest({}, RequestPriority::Default);
    co_yield request->Execute();
    // Anything but a valid answer leaves cloudProfile invalid, and the next synchronization
    // therefore asks again.
    cloudProfile = ProfileIn(*request->GetResponse());
}

Routine ProfileSynchronizer::Send(Change change, std::optional<std::string> name, std::optional<Avatar> avatar,
                                  Ref<EnumeratorResult<Profile>> result)
{
    // Public data goes along with every creation and update, while an absent name or avatar stays
    // unset in the request.
    CreateOrUpdateProfileParameters parameters{.userName = name, .publicData = LatestPublicData()};
    if (avatar)
        parameters.avatar = AvatarDTO{.type = avatar->type, .value = avatar->id, .features = avatar->features};

    const auto request = change == Change::Create
                             ? requestFactory->CreateCreateProfileRequest(parameters, RequestPriority::Default)
                             : requestFactory->CreateUpdateProfileRequest(parameters, RequestPriority::Default);
    co_yield request->Execute();

    const Profile profile = ProfileIn(*request->GetResponse());
    // Written before the validity test, so the caller sees the failure while both caches and the
    // analytics stay untouched.
    result->value = profile;
    if (!profile.IsValid())
        co_return;

    SetLocalProfile(profile);
    cloudProfile = profile;
    const ProfileEventBase event{profile.id, profile.avatar.type};
    if (change == Change::Create)
        analytics->LogEvent(ProfileCreatedEvent{event});
    else
        analytics->LogEvent(ProfileEditedEvent{event});
}

void ProfileSynchronizer::SetLocalProfile(Profile profile)
{
    // The only place that changes localProfile after construction; going around it would let
    // memory and storage drift apart.
    localProfile = std::move(profile);
    storage->Save(localProfile);
}

Ref<JsonMap> ProfileSynchronizer::LatestPublicData() const
{
    // Recreating first matters, since GetCachedData alone returns the map of the last recreation,
    // which may predate changes in the game.
    publicData->RecreateData();
    return publicData->GetCachedData();
}

Routine ProfileAccess::EnsureProfileExists(Ref<EnumeratorResult<Profile>> result)
{
    if (HasValidLocalProfile())
    {
        result->value = GetLocalProfile();
        co_return;
    }

    // A profile that the backend has arrives in the local cache this way.
    co_yield Synchronize(result);
    // Without a local profile the synchronization can't create one, so still having none means
    // that the backend gave none. Only then is a random one made, and its outcome replaces the one
    // in the result.
    if (!HasValidLocalProfile())
        co_yield synchronizer->CreateDefaultProfile(result);
}

Routine ProfileAccess::Synchronize(Ref<EnumeratorResult<Profile>> result)
{
    co_yield synchronizer->SynchronizeAndApply(result);
    // Raised after a failed synchronization as well, so a listener has to check the profile
    // itself.
    ProfileSynchronized.Raise();
}

Routine ProfileAccess::SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                             Ref<EnumeratorResult<bool>> result)
{
    const auto profile = New<EnumeratorResult<Profile>>();
    // The local profile decides between the two commands. Either way the bool tells whether the
    // backend answered with a valid profile.
    if (HasValidLocalProfile())
        co_yield synchronizer->UpdateProfile(profileName, avatar, profile);
    else
        co_yield synchronizer->CreateProfile(profileName, avatar, profile);
    result->value = profile->value.IsValid();
}

void ProfileSynchronizer::RegisterTypes(TypeModule& module)
{
    module.Add<DefaultProfileData>();
    module.Add<ProfileEventBase>("VelmoraModules.ProfileSynchronization.ProfileEventBase")
        .Field("ProfileId", &ProfileEventBase::profileId)
        .Field("ProfileAvatarType", &ProfileEventBase::profileAvatarType);
    module.Add<ProfileCreatedEvent>("VelmoraModules.ProfileSynchronization.ProfileCreatedEvent")
        .Base<ProfileEventBase>()
        .Attributes(analytics::EventAttribute{"profileCreated"});
    module.Add<ProfileEditedEvent>("VelmoraModules.ProfileSynchronization.ProfileEditedEvent")
        .Base<ProfileEventBase>()
        .Attributes(analytics::EventAttribute{"profileEdited"});
}

foundation::SystemBuilder ProfileSynchronizationSystemBuilder()
{
    return [](Ref<ICloudSynchronizer> cloudSynchronizer, Ref<IRequestFactory> requestFactory,
              Ref<analytics::IAnalytics> analytics) {
        // The synchronizer and the published interface share this one provider, so a creator
        // registered later through the interface feeds the synchronizer's requests.
        const auto publicData = New<PublicDataProvider>();
        const auto synchronizer = New<ProfileSynchronizer>(requestFactory, publicData, analytics);
        // The same object also goes into ProfileAccess, so background runs and direct requests see
        // the same caches.
        cloudSynchronizer->RegisterCloudSynchronizable(synchronizer, 0);
        return foundation::Publish<IPublicDataProvider, IProfileAccess>(publicData, New<ProfileAccess>(synchronizer));
    };
}

} // namespace fizzmere::accounts
