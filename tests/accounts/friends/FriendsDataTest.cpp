/*
 * Feeds prepared answers to the friends download and checks the two cached lists, their saved copy
 * and how often the synchronized event is raised. Logging in triggers the first download, so its
 * answer is scripted before BootLoggedIn; later ones go through Download. An answer with content
 * replaces both lists, while a failed or empty one leaves them alone.
 */
#include "accounts/friends/FriendsData.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "runtime/prefs/LocalStorage.h"
#include "tests/support/OnlineGameTest.h"

#include <gmock/gmock.h>

namespace fizzmere::accounts {

namespace {

using namespace testing;

const std::string getFriends = "/game/v1/user-settings/get-friends";

struct FriendsData : OnlineGameTest
{
    void BootLoggedIn()
    {
        BootOnline();
        // Subscribed before the login, because the download it triggers raises the event that the
        // tests count as the first.
        Built<IFriendsEvents>()->FriendsAndSettingsSynchronized.Subscribe([this] { ++synchronized; });
        ASSERT_TRUE(LogIn());
        StepSeconds(1);
    }

    // Queues one answer and runs the download to its end, so the caller can check the cache right
    // away.
    void Download(std::string answer)
    {
        backend.AnswerNext(getFriends, std::move(answer));
        RunToEnd(Built<IFriendsDataDownloader>()->UpdateFriendDataNow());
    }

    static const std::vector<CloudUser>& Users() { return Built<IFriendsCache>()->GetFriendsCloudUser(); }
    static const std::vector<UserSettingsForCloudUser>& Settings()
    {
        return Built<IFriendsCache>()->GetFriendsSettings();
    }

    // Reads the saved text through a storage object of its own, so it shows what was written and
    // not what the cache holds in memory.
    static Ref<JsonMap> Stored()
    {
        return ParseJsonMap(New<runtime::PlayerPrefsSignedString>("UserSettings", "FriendData")->Load());
    }

    int synchronized = 0;
};

TEST_F(FriendsData, ADownloadReplacesBothListsWholeAndKeepsNoAccountTypeOrSecret)
{
    backend.Script(getFriends, R"({"friends": [
        {"_id": "u1", "externalId": "e1", "displayName": "Ada", "accountType": "google", "authSecret": "s", "pushEnabled": true},
        {"_id": "u2", "externalId": "e2", "displayName": "Bea"}]})");
    BootLoggedIn();
    ASSERT_THAT(Users(), SizeIs(2));
    EXPECT_EQ(Users()[0].cloudId + Users()[0].externalId + Users()[0].displayName, "u1e1Ada");
    EXPECT_TRUE(Users()[0].pushEnabled);
    // Both values were sent for this friend, yet neither reaches the cache.
    EXPECT_EQ(Users()[0].accountType + Users()[0].authSecret, "");
    EXPECT_THAT(Settings(), IsEmpty());
    EXPECT_EQ(synchronized, 1);
    EXPECT_THAT(Stored()->GetList("friendsUsers")->Count(), 2u) << "Saved at once";

    Download(R"({"returnCode": 0, "settings": [{"_id": "document", "userId": "u2", "version": 7,
                                                 "publicSettings": {"ps": {"map": 3}}}]})");
    // The answer carries settings but no friends, so the list of two users becomes empty instead
    // of being kept.
    EXPECT_THAT(Users(), IsEmpty()) << "Nothing is merged";
    ASSERT_THAT(Settings(), SizeIs(1));
    EXPECT_EQ(Settings()[0].cloudId, "u2") << "The friend's id, not the document's";
    EXPECT_EQ(Settings()[0].version, 7);
    // The saved copy uses "_id" for the friend's id as well, although the download had it under
    // "userId".
    EXPECT_EQ(Stored()->GetList("friendsSettings")->GetMap(0)->GetString("_id"), "u2");
    EXPECT_EQ(synchronized, 2);
}

TEST_F(FriendsData, ADownloadThatFailsOrBringsNothingChangesNothing)
{
    backend.Script(getFriends, R"({"friends": [{"_id": "u1", "externalId": "e1"}]})");
    BootLoggedIn();
    // Four ways to bring nothing: no lists, empty lists, an error code despite a filled list, and
    // an empty body. The friend from the login must survive each one.
    for (const char* answer : {R"({"returnCode": 0})", R"({"returnCode": 0, "friends": [], "settings": []})",
                               R"({"returnCode": -2, "friends": [{"_id": "u9", "externalId": "e9"}]})", ""})
    {
        Download(answer);
        ASSERT_THAT(Users(), SizeIs(1)) << answer;
        EXPECT_EQ(Users()[0].cloudId, "u1") << answer;
    }
    EXPECT_EQ(synchronized, 1);

    Built<IFriendsDataDownloader>()->ResetData();
    EXPECT_THAT(Users(), IsEmpty());
    // The reset is saved too, so the emptied lists would also be what the next start reads.
    EXPECT_EQ(WriteJson(Stored()), R"({"friendsSettings":[],"friendsUsers":[]})");
    EXPECT_EQ(synchronized, 1) << "A reset raises nothing";
}

TEST_F(FriendsData, AStoredFriendWithoutAnExternalIdIsDroppedAtTheStart)
{
    // Written before the boot, since the stored friends are read at the start. Of the three, u2
    // has no externalId and u3 an empty one; both are dropped and only u1 stays.
    New<runtime::PlayerPrefsSignedString>("UserSettings", "FriendData")
        ->Save(R"({"friendsSettings": [], "friendsUsers": [{"_id": "u1", "externalId": "e1"}, {"_id": "u2"},
                                                          {"_id": "u3", "externalId": ""}]})");
    BootOnline();
    ASSERT_THAT(Users(), SizeIs(1));
    EXPECT_EQ(Users()[0].cloudId, "u1");
}

} // namespace

} // namespace fizzmere::accounts
