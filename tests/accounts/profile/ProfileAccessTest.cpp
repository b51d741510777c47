#include "accounts/profile/ProfileAccess.h"

#include "accounts/profile/PublicDataProvider.h"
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
        const auto stored = JsonMap::Of({{"_id", "p"}, {"country", "DK"}});
        const auto change = [stored](const StandInBackend::Call& call) {
            for (const char* key : {"userName", "avatar", "publicData"})
            {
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
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    Synchronize();
    EXPECT_THAT(backend.Calls(get), IsEmpty());

    backend.ClearCalls();
    EXPECT_NE(EnsureProfileExists().name, "");
    EXPECT_TRUE(EnsureProfileExists().IsValid());
    EXPECT_THAT(backend.Paths(), ElementsAre(get, create));
    EXPECT_EQ(analytics->Last("profileCreated").Get("ProfileAvatarType"), Any("game"));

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
    ASSERT_THAT(backend.Calls(create), SizeIs(2));
    EXPECT_EQ(backend.Calls(create)[1].body->GetString("userName"), "Ada");
}

} // namespace

} // namespace fizzmere::accounts
