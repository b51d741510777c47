/*
 * Keeps a copy of the player's friends in memory and in local storage, and refreshes it from the
 * cloud. The synchronizer calls Synchronize and hands what it brings to OnNewData, while
 * UpdateFriendDataNow runs the same download at once and calls OnNewData itself. Either way the
 * data goes through Store, which replaces both copies, and the event follows. One object serves as
 * cache, event source and downloader, so all three published interfaces share its state.
 */
#include "accounts/friends/FriendsData.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

using namespace cloud;

namespace {

/// The stored record: the friends' public settings and users, as last downloaded.
struct PersistableState
{
    std::vector<UserSettingsForCloudUser> settings;
    std::vector<CloudUser> users;
};

// A missing list counts as an empty one, so a result without friends or settings gives an empty
// record rather than an error.
PersistableState FriendsIn(const GetFriendsDataResult& data)
{
    PersistableState friends;
    for (const CloudUserDTO& user : data.friends.value_or(std::vector<CloudUserDTO>()))
    {
        // The reference points into the vector and holds only until the next emplace_back, so the
        // user is edited within the same pass.
        CloudUser& kept = friends.users.emplace_back(CloudUser::From(user));
        // Both fields are blanked before the record can reach memory or storage, so a friend's
        // sign-in details are never kept.
        kept.accountType.clear();
        kept.authSecret.clear();
    }
    for (const FriendUserSettingsDTO& settings : data.settings.value_or(std::vector<FriendUserSettingsDTO>()))
        friends.settings.push_back({settings.userId.value_or(""), settings.publicSettings, settings.version});
    return friends;
}

/// Downloads the friends and keeps them, as the friends cache (the persisted-state handler) too. Entries without an
/// external id are dropped when the record is loaded.
class FriendsDataDownloader : public CloudSynchronizable<PersistableState>,
                              public IFriendsCache,
                              public IFriendsEvents,
                              public IFriendsDataDownloader
{
public:
    // The storage member is declared before friends and so is initialized first, which the call to
    // Load relies on.
    explicit FriendsDataDownloader(Ref<IRequestFactory> requestFactory)
        : requestFactory(std::move(requestFactory)),
          storage(runtime::SignedRecord<PersistableState>("UserSettings", "FriendData")),
          friends(storage->Load())
    {
        // This trims only the copy in memory; the stored record stays as it was until the next
        // Store.
        std::erase_if(friends.users, [](const CloudUser& user) { return user.externalId.empty(); });
    }

    const std::vector<CloudUser>& GetFriendsCloudUser() const override { return friends.users; }
    const std::vector<UserSettingsForCloudUser>& GetFriendsSettings() const override { return friends.settings; }
    void ResetData() override { Store({}); }

    Routine UpdateFriendDataNow() override
    {
        // The value stays empty unless Download fills it, which is how a failure is told from new
        // data.
        const auto result = New<Result>();
        co_yield Download(RequestPriority::Interactive, result);
        if (result->value)
            OnNewData(*result->value);
    }

    AuthenticationMode GetAuthenticationMode() const override { return AuthenticationMode::User; }

    Routine Synchronize(Ref<Result> result) override { return Download(RequestPriority::Default, std::move(result)); }

    void OnNewData(const PersistableState& data) override
    {
        // Storing comes before the event so that listeners who read the cache find the new
        // friends.
        Store(data);
        FriendsAndSettingsSynchronized.Raise();
    }

private:
    Routine Download(RequestPriority priority, Ref<Result> result)
    {
        const auto request = requestFactory->CreateGetFriendsDataRequest({}, priority);
        co_yield request->Execute();

        const auto response = request->GetResponse();
        PersistableState downloaded = FriendsIn(response->GetResult());
        // Both lists must be empty for a successful answer to be ignored: no users with three
        // settings still replaces the cache.
        if (response->WasSuccessful() && !(downloaded.users.empty() && downloaded.settings.empty()))
            result->value = std::move(downloaded);
    }

    void Store(PersistableState value)
    {
        // References handed out by the getters stay bound to these vectors but show the new
        // content, while iterators and references to single entries become invalid.
        friends = std::move(value);
        storage->Save(friends);
    }

    Ref<IRequestFactory> requestFactory;
    Ref<runtime::ILocalStorageObject<PersistableState>> storage;
    PersistableState friends;
};

} // namespace

foundation::SystemBuilder FriendsSynchronizationSystemBuilder()
{
    return [](Ref<IRequestFactory> requestFactory, Ref<ICloudSynchronizer> synchronizer) {
        const auto downloader = New<FriendsDataDownloader>(requestFactory);
        synchronizer->RegisterCloudSynchronizable(downloader, 0);
        return foundation::Publish<IFriendsCache, IFriendsEvents, IFriendsDataDownloader>(downloader, downloader,
                                                                                          downloader);
    };
}

void RegisterFriendsTypes(TypeModule& module)
{
    module.Add<UserSettingsForCloudUser>("VelmoraModules.FriendsSynchronization.UserSettingsForCloudUser")
        .Json("_id", &UserSettingsForCloudUser::cloudId)
        .Json("publicSettings", &UserSettingsForCloudUser::publicSettings)
        .Json("version", &UserSettingsForCloudUser::version);
    // These keys are the format of the saved record, so changing one cuts off what was saved under
    // it.
    module.Add<PersistableState>("VelmoraModules.FriendsSynchronization.PersistableState")
        .Json("friendsSettings", &PersistableState::settings)
        .Json("friendsUsers", &PersistableState::users);
}

} // namespace fizzmere::accounts
