#include "accounts/profile/ProfileAccess.h"

#include "accounts/profile/PublicDataProvider.h"
#include "cloud/records/ProfileRecords.h"
#include "core/json/JsonText.h"
#include "runtime/prefs/LocalStorage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::accounts {

namespace {

using namespace testing;

const std::string get = "/profile/v1/get";
const std::string create = "/profile/v1/create";
const std::string update = "/profile/v1/update";

struct Profiles : OnlineGameTest
{
    Profiles()
    {
        // Both scripted copies of the handler hold this same map through their Ref, so it outlives
        // the constructor and serves create and update alike.
        const auto stored = JsonMap::Of({{"_id", "p"}, {"country", "DK"}});
        const auto change = [stored](const StandInBackend::Call& call) {
            for (const char* key : {"userName", "avatar", "publicData"})
            {
                // A key that a call leaves out keeps its earlier value, so an update with
                // publicData alone does not erase the userName.
                if (call.body->Contains(key))
                    stored->Set(key, call.body->Get(key));
            }
            return JsonMap::Of({{"profile", stored}});
        };
        backend.Script(create, change);
        backend.Script(update, change);
    }

    static Profile EnsureProfileExists()
    {
        const auto result = New<EnumeratorResult<Profile>>();
        RunToEnd(TheAccount()->EnsureProfileExists(result));
        return result->value;
    }

    static bool Rename(std::string name)
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(TheAccount()->SetProfileInformation(name, std::nullopt, result));
        return result->value;
    }
};

TEST_F(Profiles, AFreshPlayerGetsADefaultProfileOnlyWhenOneIsNeeded)
{
    BootOnline();
    // Wraps the analytics service that the boot has built, so it has to come after BootOnline.
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    Synchronize();
    EXPECT_THAT(backend.Calls(get), IsEmpty());

    backend.ClearCalls();
    int synchronized = 0;
    TheAccount()->ProfileSynced.Subscribe([&] { ++synchronized; });
    // The first call finds no profile at get and goes on to create; the second is answered from
    // the profile already held and adds no path.
    EXPECT_NE(EnsureProfileExists().name, "");
    EXPECT_TRUE(EnsureProfileExists().IsValid());
    EXPECT_THAT(backend.Paths(), ElementsAre(get, create));
    EXPECT_EQ(synchronized, 1) << "Only the first had to ask the backend";
    EXPECT_EQ(analytics->Last("profileCreated").Get("ProfileAvatarType"), Any("game"));

    // The rename to "Refused" meets the scripted failure and the next one goes through. The single
    // profileEdited event shows that a refused rename is not reported.
    backend.FailNext(update, -9);
    EXPECT_FALSE(Rename("Refused"));
    EXPECT_TRUE(Rename("Ada"));
    EXPECT_EQ(TheAccount()->GetProfile().ToString(), "'Ada (ID: p)'");
    EXPECT_THAT(analytics->Names(), Contains("profileEdited").Times(1));
}

struct Stars : IPublicDataCreator
{
    Ref<JsonMap> Create() override { return JsonMap::Of({{"stars", 12}}); }
};

TEST_F(Profiles, TheBackendsProfileIsAdoptedAndGetsTheLatestPublicData)
{
    backend.Script(get, R"({"profile": {"_id": "p", "userName": "Ada", "avatar": {"features": {"frame": "gold"}}}})");
    BootOnline();
    EXPECT_EQ(EnsureProfileExists().avatar.DefaultFeatures().frame, "gold");
    EXPECT_THAT(backend.Paths(), ElementsAre(get));

    Built<IPublicDataProvider>()->RegisterDataCreator(New<Stars>());
    // The first run sends the creator's data; by the second it has not changed, so there is still
    // one update.
    Synchronize();
    Synchronize();
    ASSERT_THAT(backend.Calls(update), SizeIs(1));
    EXPECT_FALSE(backend.Calls(update)[0].body->Contains("userName"));
    EXPECT_EQ(TheAccount()->GetProfile().publicData->GetInt("stars"), 12);
}

TEST_F(Profiles, AProfileThatOnlyTheDeviceHasIsCreatedAgainAfterARestart)
{
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_TRUE(Rename("Ada"));
        Engine::Shutdown();
    });
    RunInOwnProcess([this] {
        BootOnline();
        Synchronize();
    });
    // One create comes from the rename, the other from synchronising in the second process: the
    // backend has no profile to give, so the device's own is sent with its name.
    ASSERT_THAT(backend.Calls(create), SizeIs(2));
    EXPECT_EQ(backend.Calls(create)[1].body->GetString("userName"), "Ada");
}

TEST_F(Profiles, AStoredProfileWithoutAnIdIsNoneAndIsWrittenBackEmpty)
{
    // Saved before the boot, which reads the record and replaces it.
    const auto record = New<runtime::PlayerPrefsSignedString>("ProfileSynchronization", "localProfileStorage");
    record->Save(R"({"_id": "", "name": "Ada", "country": "DK"})");
    BootOnline();
    EXPECT_FALSE(TheAccount()->HasValidProfile());
    const Ref<JsonMap> stored = ParseJsonMap(record->Load());
    // The default "missing" tells a key with an empty value from one that is absent.
    EXPECT_EQ(stored->GetString("name", "missing"), "");
    EXPECT_EQ(stored->GetString("country", "missing"), "");

    Profile named;
    named.id = "p";
    EXPECT_EQ(named.ToString(), "Invalid profile") << "An id without a name";
}

struct ProfileModel : EngineTest
{};

TEST_F(ProfileModel, AnAvatarWithoutFeaturesAndPublicDataWithoutACreatorAreEmptyTables)
{
    const Avatar avatar = Avatar::From(cloud::AvatarDTO{.type = "game", .value = "a1"});
    EXPECT_EQ(avatar.id + avatar.type, "a1game");
    // The pointer is tested first, because missing features must give a table and not null.
    EXPECT_TRUE(avatar.features && avatar.features->IsEmpty());
    EXPECT_EQ(avatar.DefaultFeatures().frame, "");

    PublicDataProvider provider;
    EXPECT_TRUE(provider.GetCachedData()->IsEmpty());
    provider.RecreateData();
    const Ref<JsonMap> first = provider.GetCachedData();
    provider.RecreateData();
    EXPECT_TRUE(first->IsEmpty());
    // The variable first keeps the earlier table alive, so the new one cannot land at the same
    // address and pass for it.
    EXPECT_NE(first.Get(), provider.GetCachedData().Get()) << "A new table each time";
}

TEST_F(Profiles, AClearedProfileStaysClearedAfterARestart)
{
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_TRUE(Rename("Ada"));
        // The clearing has to reach the device's storage; otherwise the second process would find
        // "Ada" again, as in the restart test above.
        Built<IProfileAccess>()->ClearCache();
        Engine::Shutdown();
    });
    RunInOwnProcess([this] {
        BootOnline();
        EXPECT_FALSE(TheAccount()->HasValidProfile());
    });
}

} // namespace

} // namespace fizzmere::accounts
