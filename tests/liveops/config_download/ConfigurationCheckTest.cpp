/*
 * Exercises Mend, which compares a downloaded configuration with the shipped one, repairs the
 * download in place and returns one message for each repair. The tests go from single fields to
 * placement entries and then to entries of the popup and shop lists. They also fix the limits:
 * usable downloaded values win, a gap that the shipped document cannot fill throws, and sections
 * of the wrong shape are left for the decoder.
 */
#include "liveops/config_download/ConfigurationCheck.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fizzmere::liveops {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Serves as the source of repairs for two tests, so Mend must leave it unchanged. The two
// placement entries sit in different placements and lists, and a missing one is put back at its
// own place.
const Ref<JsonMap> shipped = ParseJsonMap(R"({
  "LivesConfig": {"LifeRegenerationTime": 1200, "NotLoggedInMaxlives": 5, "LoggedInMaxlives": 8},
  "TournamentConfig": {"LifeRegenerationTime": 1800, "LifeRegenerationMaxCount": 5},
  "Placements": {
    "PreAnimateAvatar": {"Unskippable": [{"ID": "LogoutNatively", "Enabled": true, "PlacementCategory": 1}]},
    "MapIdle": {"ViewLimit": 2, "Skippable": [{"ID": "IncompatibleVersionPlacement", "PlacementCategory": 1}]}
  }
})");

TEST(ConfigurationCheck, FieldsThatWouldStopTheGameComeFromTheShippedDocument)
{
    // The mended text is compared whole, so it pins the order of keys as well as the values. The
    // count is the number of messages, one for each field or entry repaired.
    struct Case
    {
        std::string downloaded;
        const char* mended;
        int mends;
    };
    // Nothing here needs mending. LogoutNatively is in another placement than in the shipped
    // document and neither entry has "Enabled" or a category, yet both count as listed and
    // runnable.
    const auto placements = R"("TournamentConfig": {"LifeRegenerationTime": 600, "LifeRegenerationMaxCount": 3},
        "Placements": {"MapIdle": {"ViewLimit": 1, "Skippable": [
        {"ID": "IncompatibleVersionPlacement"}, {"ID": "LogoutNatively"}]}})";
    // The empty document takes 7 mends: three lives fields, two tournament fields and two
    // placement entries. ViewLimit is not copied along. The second takes 2, for the 0 and for the
    // "5" that is text; its 12 stays although the shipped value is 8, and so does the field the
    // shipped document lacks. The third shows that 1 is enough for a count of lives.
    const Case cases[] = {
        {"{}",
         R"({"LivesConfig":{"LifeRegenerationTime":1200,"NotLoggedInMaxlives":5,"LoggedInMaxlives":8},)"
         R"("TournamentConfig":{"LifeRegenerationTime":1800,"LifeRegenerationMaxCount":5},)"
         R"("Placements":{"PreAnimateAvatar":{"Unskippable":[{"ID":"LogoutNatively","Enabled":true,)"
         R"("PlacementCategory":1}]},"MapIdle":{"Skippable":[{"ID":"IncompatibleVersionPlacement",)"
         R"("PlacementCategory":1}]}}})",
         7},
        {R"({"LivesConfig": {"LifeRegenerationTime": 0, "NotLoggedInMaxlives": "5", "LoggedInMaxlives": 12,
             "InfiniteLivesDurationInSeconds": 60}, )" +
             std::string(placements) + "}",
         R"({"LivesConfig":{"LifeRegenerationTime":1200,"NotLoggedInMaxlives":5,"LoggedInMaxlives":12,)"
         R"("InfiniteLivesDurationInSeconds":60},"TournamentConfig":{"LifeRegenerationTime":600,)"
         R"("LifeRegenerationMaxCount":3},"Placements":{"MapIdle":{"ViewLimit":1,"Skippable":[)"
         R"({"ID":"IncompatibleVersionPlacement"},{"ID":"LogoutNatively"}]}}})",
         2},
        {R"({"LivesConfig": {"LifeRegenerationTime": 60, "NotLoggedInMaxlives": 1, "LoggedInMaxlives": 1}, )" +
             std::string(placements) + "}",
         R"({"LivesConfig":{"LifeRegenerationTime":60,"NotLoggedInMaxlives":1,"LoggedInMaxlives":1},)"
         R"("TournamentConfig":{"LifeRegenerationTime":600,"LifeRegenerationMaxCount":3},)"
         R"("Placements":{"MapIdle":{"ViewLimit":1,"Skippable":[{"ID":"IncompatibleVersionPlacement"},)"
         R"({"ID":"LogoutNatively"}]}}})",
         0},
    };
    for (const Case& c : cases)
    {
        // Parsed anew for each case because Mend writes into it.
        const Ref<JsonMap> document = ParseJsonMap(c.downloaded);
        const std::vector<std::string> mends = ConfigurationCheck::Mend(*document, *shipped);
        EXPECT_EQ(WriteJson(document), c.mended) << c.downloaded;
        EXPECT_EQ(mends.size(), static_cast<std::size_t>(c.mends)) << c.downloaded;
    }
}

TEST(ConfigurationCheck, EachMendIsToldAndWhatCannotBeMendedIsRefused)
{
    // Breaks four things at once: a negative time, a count of 0 and, through the empty list, both
    // placement entries. The messages come in a fixed order, fields before placements, and name
    // the bad value next to the one used.
    const Ref<JsonMap> document = ParseJsonMap(R"({"LivesConfig": {"LifeRegenerationTime": -5,
        "NotLoggedInMaxlives": 5, "LoggedInMaxlives": 8}, "TournamentConfig": {"LifeRegenerationTime": 600,
        "LifeRegenerationMaxCount": 0}, "Placements": {"MapIdle": {"Skippable": []}}})");
    EXPECT_THAT(ConfigurationCheck::Mend(*document, *shipped),
                ElementsAre(HasSubstr("LivesConfig.LifeRegenerationTime is -5: the shipped 1200 is used instead"),
                            HasSubstr("TournamentConfig.LifeRegenerationMaxCount is 0: the shipped 5 is used instead"),
                            HasSubstr("do not list the runnable LogoutNatively"),
                            HasSubstr("do not list the runnable IncompatibleVersionPlacement")));

    // An empty download needs the lives counts too, and this shipped document has just the time.
    // With no value on either side Mend throws instead of returning a document that is still
    // incomplete.
    const Ref<JsonMap> lacking = ParseJsonMap(R"({"LivesConfig": {"LifeRegenerationTime": 60}})");
    EXPECT_THROW(ConfigurationCheck::Mend(*ParseJsonMap("{}"), *lacking), Error);

    // What the decoder refuses with the whole document is left to it.
    const Ref<JsonMap> undecodable = ParseJsonMap(R"({"LivesConfig": 5, "Placements": []})");
    ConfigurationCheck::Mend(*undecodable, *shipped);
    EXPECT_EQ(WriteJson(undecodable),
              R"({"LivesConfig":5,"Placements":[],)"
              R"("TournamentConfig":{"LifeRegenerationTime":1800,"LifeRegenerationMaxCount":5}})");
}

TEST(ConfigurationCheck, EntriesThatTheGameLooksUpAreAddedFromTheShippedDocument)
{
    // Valid values for the fields checked above, shared by both documents, so that the messages
    // below come from the list entries alone. Neither document has placements, and so none are
    // asked for.
    const auto lives =
        R"("LivesConfig": {"LifeRegenerationTime": 60, "NotLoggedInMaxlives": 1, "LoggedInMaxlives": 1},
        "TournamentConfig": {"LifeRegenerationTime": 60, "LifeRegenerationMaxCount": 1})";
    // Doubled braces are fmt's escape for literal ones; the single pair takes the lives text.
    const Ref<JsonMap> withEntries = ParseJsonMap(fmt::format(R"({{{}, "PopupConfig": {{"popupConfigDatas": [
        {{"popupClassName": "LivesManager", "priority": 10}}, {{"popupClassName": "BoosterManager", "priority": 20}}]}},
        "ShopConfig": {{"ShopItems": [{{"Identifier": "ShopItemContinue", "CurrencyPrice": 70}},
        {{"Identifier": "ShopItemExtraLives", "CurrencyPrice": 90}}]}}}})",
                                                              lives));
    // BoosterManager is present with priority 5 where the other document has 20, and LivesManager
    // is missing. The shop lacks both items of the other document.
    const Ref<JsonMap> document = ParseJsonMap(fmt::format(R"({{{}, "PopupConfig": {{"maxPopupSequence": 1,
        "popupConfigDatas": [{{"popupClassName": "BoosterManager", "priority": 5}}]}},
        "ShopConfig": {{"ShopItems": [{{"Identifier": "ShopItemBoosterRocket", "CurrencyPrice": 1}}]}}}})",
                                                           lives));

    // Just two messages: an entry with another priority is not a gap, and ShopItemExtraLives is
    // not asked for.
    EXPECT_THAT(ConfigurationCheck::Mend(*document, *withEntries),
                ElementsAre(HasSubstr("PopupConfig.popupConfigDatas lacks LivesManager"),
                            HasSubstr("ShopConfig.ShopItems lacks ShopItemContinue")));
    // The missing entry is appended behind the downloaded ones with its shipped priority 10, while
    // the downloaded 5 and maxPopupSequence stay.
    EXPECT_EQ(WriteJson(document->Get("PopupConfig")),
              R"({"maxPopupSequence":1,"popupConfigDatas":[{"popupClassName":"BoosterManager","priority":5},)"
              R"({"popupClassName":"LivesManager","priority":10}]})");
    // The shop does without the other items.
    EXPECT_EQ(WriteJson(document->Get("ShopConfig")),
              R"({"ShopItems":[{"Identifier":"ShopItemBoosterRocket","CurrencyPrice":1},)"
              R"({"Identifier":"ShopItemContinue","CurrencyPrice":70}]})");
}

} // namespace
} // namespace fizzmere::liveops
