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

struct Friends
{
    std::vector<UserSettingsForCloudUser> settings;
    std::vector<CloudUser> users;
};

Friends FriendsIn(const GetFriendsDataResult& data)
{
    Friends friends;
    for (const CloudUserDTO& user : data.friends.value_or(std::vector<CloudUserDTO>()))
    {
        CloudUser& kept = friends.users.emplace_back(CloudUser::From(user));
        kept.accountType.clear();
        kept.authSecret.clear();
    }
    for (const FriendUserSettingsDTO& settings : data.settings.value_or(std::vector<FriendUserSettingsDTO>()))
        friends.settings.push_back({settings.userId.value_or(""), settings.publicSettings, settings.version});
    return friends;
}

class FriendsDataDownloader : public CloudSynchronizable<Friends>,
                              public IFriendsCache,
                              public IFriendsEvents,
                              public IFriendsDataDownloader
{
public:
    explicit FriendsDataDownloader(Ref<IRequestFactory> requestFactory)
        : requestFactory(std::move(requestFactory)),
          storage(runtime::SignedRecord<Friends>("UserSettings", "FriendData")),
          friends(storage->Load())
    {
        std::erase_if(friends.users, [](const CloudUser& user) { return user.externalId.empty(); });
    }

    const std::vector<CloudUser>& GetFriendsCloudUser() const override { return friends.users; }
    const std::vector<UserSettingsForCloudUser>& GetFriendsSettings() const override { return friends.settings; }
    void ResetData() override { Store({}); }

    Routine UpdateFriendDataNow() override
    {
        const auto result = New<Result>();
        co_yield Synchronize(result);
        if (result->value)
            OnNewData(*result->value);
    }

    AuthenticationMode GetAuthenticationMode() const override { return AuthenticationMode::User; }

    Routine Synchronize(Ref<Result> result) override
    {
        const auto request = requestFactory->CreateGetFriendsDataRequest({}, RequestPriority::Default);
        co_yield request->Execute();

        const auto response = request->GetResponse();
        Friends downloaded = FriendsIn(response->GetResult());
        if (response->WasSuccessful() && !(downloaded.users.empty() && downloaded.settings.empty()))
            result->value = std::move(downloaded);
    }

    void OnNewData(const Friends& data) override
    {
        Store(data);
        FriendsAndSettingsSynchronized.Raise();
    }

private:
    void Store(Friends value)
    {
        friends = std::move(value);
        storage->Save(friends);
    }

    Ref<IRequestFactory> requestFactory;
    Ref<runtime::ILocalStorageObject<Friends>> storage;
    Friends friends;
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
    module.Add<Friends>("VelmoraModules.FriendsSynchronization.PersistableState")
        .Json("friendsSettings", &Friends::settings)
        .Json("friendsUsers", &Friends::users);
}

} // namespace fizzmere::accounts
