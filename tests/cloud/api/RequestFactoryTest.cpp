#include "cloud/api/RequestFactory.h"

#include "cloud/records/AbTestRecords.h"
#include "cloud/records/AssetBundleRecords.h"
#include "cloud/records/ConfigurationRecords.h"
#include "cloud/records/DeviceRecords.h"
#include "cloud/records/EmailSubscriptionRecords.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/EngagementRewardRecords.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/records/GenericTournamentRecords.h"
#include "cloud/records/LeaderboardRecords.h"
#include "cloud/records/LevelDashRecords.h"
#include "cloud/records/LevelHelpRecords.h"
#include "cloud/records/LevelRatingRecords.h"
#include "cloud/records/ProfileRecords.h"
#include "cloud/records/SocialChallengeRecords.h"
#include "cloud/records/StarTournamentRecords.h"
#include "cloud/records/TeamChatRecords.h"
#include "cloud/records/TeamHelpRecords.h"
#include "cloud/records/TeamRecords.h"
#include "cloud/records/TournamentRecords.h"
#include "cloud/records/UserRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "cloud/records/UserSupportRecords.h"
#include "cloud/records/WebshopRecords.h"
#include "tests/support/OnlineGameTest.h"

namespace fizzmere::cloud {

namespace {

using RequestFactory = OnlineGameTest;

// The backend signs with its own code and takes the mode from the path, so a 0 proves both.
TEST_F(RequestFactory, EveryOperationReachesItsPathWithAValidSignature)
{
    BootOnline();
    ASSERT_TRUE(LogIn());

    const auto factory = Built<IRequestFactory>();
    const auto check = [&](const std::string& path, const Ref<CloudRequestBase>& request) {
        backend.Script(path, "{}");
        // Dropping earlier calls, such as those made while logging in, lets the matcher demand
        // exactly one call to this path, with return code 0.
        backend.ClearCalls();
        RunToEnd(request->Execute());
        EXPECT_THAT(backend.Calls(path), testing::ElementsAre(testing::Field(&StandInBackend::Call::returnCode, 0)))
            << path;
    };
// Expands once for each row of the endpoint list, pasting Name into the factory method's name, so
// an endpoint added to the list is checked without further work here. The unused arguments have to
// stay because the macro must accept the whole row.
#define CHECK_ROW(Name, path, mode, Parameters, Result)                                                                \
    check(path, factory->Create##Name##Request({}, RequestPriority::Default));
    FIZZMERE_ENDPOINTS(CHECK_ROW)
}

TEST_F(RequestFactory, APatchOfAnOldVersionIsRefusedWithTheCurrentDocument)
{
    BootOnline();
    ASSERT_TRUE(LogIn());
    const std::string userId = TheAccount()->GetCloudUser()->cloudId;
    // The document is changed on the backend itself, and its version is read afterwards so that it
    // includes this edit.
    backend.EditUserSettings(userId, [](JsonMap& document) { document.GetMap("privateSettings")->Set("old", 1); });
    const int version = backend.UserSettings(userId)->GetInt("version");

    const auto patch = [](int basedOn) {
        // The first map sets values and the second removes them, both by dotted path:
        // privateSettings.lives.count becomes count inside the lives map of the private settings.
        const auto request = Built<IRequestFactory>()->CreateUserSettingsPathRequest(
            {basedOn, JsonMap::Of({{"privateSettings.lives.count", 5}}), JsonMap::Of({{"privateSettings.old", true}})},
            RequestPriority::Default);
        RunToEnd(request->Execute());
        return request->GetResponse();
    };
    const auto refused = patch(version - 1);
    EXPECT_EQ(refused->GetReturnCode(), ReturnCode::NotLatestVersion);
    // The refusal still carries the stored document, and finding the old entry there shows that
    // the removal was not applied.
    EXPECT_TRUE(refused->GetResult().userSettings.value().privateSettings->Contains("old"));

    const UserSettingsDTO patched = patch(version)->GetResult().userSettings.value();
    // The second patch is accepted on the same version, so the refused one did not raise it.
    // Success raises it by exactly one.
    EXPECT_EQ(patched.version, version + 1);
    EXPECT_EQ(patched.privateSettings->GetMap("lives")->GetInt("count"), 5);
    EXPECT_FALSE(patched.privateSettings->Contains("old"));
}

} // namespace

} // namespace fizzmere::cloud
