/*
 * Checks the table of keys and texts that goes along with a support message, first for an offline
 * player and then for a logged-in one. Both tests boot the game before calling Create(), which
 * builds a new provider from the booted services. A table shows the state at the moment it was
 * made, so a test that changes something calls Create() again instead of reading the old table.
 */
#include "user_support/game/MessageMetaData.h"

#include "core/json/JsonText.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/install/InstallId.h"
#include "tests/support/OnlineGameTest.h"
#include "user_support/game/AttachmentClaimers.h"

namespace fizzmere::user_support {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

/// As the support module builds it when a message is sent.
Ref<JsonMap> Create()
{
    return New<MessageMetaData>(BootedGameTest::Built<IClientMessageMetaDataProvider>(),
                                BootedGameTest::Built<accounts::IAccount>(),
                                BootedGameTest::Built<runtime::IInstallId>())
        ->CreateMetaData();
}

/// Offline: no install id, no backend device or user and no external account.
class SupportMetaDataOffline : public BootedGameTest
{};

class SupportMetaData : public OnlineGameTest
{};

TEST_F(SupportMetaDataOffline, APlayerWithoutIdsSendsTheTenKeysThatAreAlwaysThere)
{
    BootGame();
    ASSERT_FALSE(Built<runtime::IInstallId>()->IsSet());
    Built<level::IMainProgression>()->Developer_CompleteLevels(4, 3, false);

    const Ref<JsonMap> table = Create();
    // ElementsAre fixes both the set and the order, so an added or moved key fails here. An id
    // that the player lacks must be missing as a key, not present with an empty text.
    EXPECT_THAT(table->Keys(),
                ElementsAre("Version", "DeviceType", "DeviceModel", "DeviceManufacturer", "DeviceOperatingSystem",
                            "DeviceLanguage", "DeviceCountry", "UserIsPaying", "userSettings", "customData"));
    // This value is JSON written into a string, so it is compared as text. With 4 as the first
    // argument to Developer_CompleteLevels, the number expected here is 5.
    EXPECT_EQ(table->GetString("customData"), R"({"FarthestCompletedLevelHumanNumber":5})");
    EXPECT_EQ(table->GetString("UserIsPaying"), "False");
    EXPECT_EQ(table->GetString("DeviceLanguage"), "English");

    // The settings are also JSON inside a string and have to be parsed before their two maps can
    // be compared.
    const Ref<JsonMap> settings = ParseJsonMap(table->GetString("userSettings"));
    ASSERT_TRUE(settings);
    const auto local = Built<player_state::IUserSettings>()->UserSettingsToHashTable();
    EXPECT_EQ(WriteJson(Any(settings->GetMap("privateSettings"))), WriteJson(Any(local.privateSettings)));
    EXPECT_EQ(WriteJson(Any(settings->GetMap("publicSettings"))), WriteJson(Any(local.publicSettings)));

    // The earlier table keeps its "False"; only one created after the claim can say "True".
    Built<IAttachmentsListener>()->AdsOffClaimed();
    EXPECT_EQ(Create()->GetString("UserIsPaying"), "True");
}

TEST_F(SupportMetaData, ARegisteredLoggedInPlayerAddsTheAccountAndBackendIdsButNoEmptyEmail)
{
    BootOnline();
    ASSERT_TRUE(LogIn());
    StepSeconds(2);

    const Ref<JsonMap> table = Create();
    // Unlike the offline check, this one allows further keys and any order.
    EXPECT_THAT(table->Keys(), IsSupersetOf({"InstallID", "DisplayName", "ExternalAccountID", "AccountType",
                                             "VelmoraDeviceID", "PlayerId", "VelmoraUserID"}));
    EXPECT_FALSE(table->Contains("Email"));
    EXPECT_EQ(table->GetString("DisplayName"), "Perrin Quill Ashdown");
    EXPECT_EQ(table->GetString("ExternalAccountID"), "test-perrin");
    EXPECT_EQ(table->GetString("AccountType"), "test");
    EXPECT_EQ(table->GetString("InstallID"), Built<runtime::IInstallId>()->Get());
    EXPECT_EQ(table->GetString("VelmoraUserID"), TheAccount()->GetCloudUser()->cloudId);
    // The whole table is searched as text, so the word fails the test in a key as well as in a
    // value.
    EXPECT_EQ(WriteJson(Any(table)).find("token"), std::string::npos);

    provider->LogOutOutsideTheGame();
    StepSeconds(1);
    EXPECT_FALSE(Create()->Contains("DisplayName"));
}

} // namespace
} // namespace fizzmere::user_support
