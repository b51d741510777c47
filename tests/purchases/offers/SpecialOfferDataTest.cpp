/*
 * Checks how special offer data is read from JSON, written back, upgraded between versions and
 * merged from two saves. Decoding is tested on full, partial and empty input, so the defaults of
 * absent fields are pinned down. Upgrades go through the handler one version at a time on raw JSON
 * maps, before any typed record exists. Merges fill a third state from the local and the cloud
 * one.
 */
#include "core/json/JsonText.h"
#include "purchases/offers/SpecialOffersHandler.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"

namespace fizzmere::purchases::offers {
namespace {

using runtime::JsonSerializer;
using testing::ElementsAre;
using testing::IsEmpty;

class SpecialOfferDataTest : public EngineTest
{
protected:
    /// Upgrades need no feature manager.
    Ref<SpecialOffersHandler> handler =
        New<SpecialOffersHandler>(New<FixedConfigGetter<SpecialOffersConfig>>(), nullptr, nullptr);
};

TEST_F(SpecialOfferDataTest, TheSectionGivesTheCoolDownTheMinimumLevelAndTheReminders)
{
    const auto config = JsonSerializer::Decode<SpecialOffersConfig>(
        R"({"GlobalCooldown": 600, "MinimumLevel": 3,
            "FeatureNotificationSettings": {"NotificationsEnabled": true, "NotificationTimes": [3600, 600]}})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->globalCooldown, 600);
    EXPECT_EQ(config->minimumLevel, 3);
    ASSERT_TRUE(config->featureNotificationSettings);
    // The times keep the order of the configuration and are not sorted.
    EXPECT_THAT(config->featureNotificationSettings->GetNotificationTimes(), ElementsAre(3600, 600));

    // An empty section is valid: numbers become 0, and the reminder settings stay null, so a
    // reader must test them before use.
    const auto empty = JsonSerializer::Decode<SpecialOffersConfig>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->globalCooldown, 0);
    EXPECT_EQ(empty->minimumLevel, 0);
    EXPECT_FALSE(empty->featureNotificationSettings);
}

TEST_F(SpecialOfferDataTest, MetadataReadsItsRecordsEnumerationsByNameOrNumberAndItsDefaults)
{
    const auto metaData = JsonSerializer::Decode<SpecialOfferMetaData>(
        R"({"Overview": {"SpecialOfferType": "Coins", "SpecialOfferTemplate": 1, "analyticsId": "bombs",
                         "textureURL": "https://a.test/p.png", "buttonTextureURL": "https://a.test/b.png",
                         "levelRequired": 12, "priority": 4},
            "NewPrice": {"CoinPriceNow": "250", "OverrideColor": true, "LabelColor": "FF000080",
                         "OverrideStrokeColor": true, "StrokeColor": "#00FF00", "EnableShadow": true},
            "OldPrice": {"CoinPriceBefore": "400"},
            "Discount": {"PriceReduction": "40"},
            "Timer": {"ShowLabel": true},
            "BuyNow": {},
            "PurchaseCount": {"Amount": 2},
            "Rewards": {"reward": [{"Type": "BoosterBomb", "Amount": 3}]},
            "TextureURL": "https://a.test/old.png"})");
    ASSERT_TRUE(metaData);
    EXPECT_TRUE(metaData->IsComplete());
    // The type is given by its name and the template by its number, and both forms must be
    // understood.
    EXPECT_EQ(metaData->overview->specialOfferType, SpecialOfferTypeEnum::Coins);
    EXPECT_EQ(metaData->overview->specialOfferTemplate, SpecialOfferTemplate::PricePositionOnBuyButton);
    EXPECT_FALSE(metaData->overview->showDismissButton) << "absent";
    // The JSON key is buttonTextureURL, although the accessor has another name.
    EXPECT_EQ(metaData->overview->SideMapButtonTextureURL(), "https://a.test/b.png");
    EXPECT_EQ(metaData->overview->levelRequired, 12);
    EXPECT_EQ(metaData->overview->priority, 4);
    EXPECT_EQ(metaData->newPrice->coinPriceNow, "250");
    // A price text that is absent is no value rather than empty text, which is also why it is left
    // out when written.
    EXPECT_FALSE(metaData->newPrice->iapPriceNow);
    EXPECT_TRUE(metaData->newPrice->overrideColor);
    // Colours are red, green, blue and an optional alpha in hexadecimal. FF000080 ends in 80,
    // which is 128 of 255; the stroke colour has no alpha and becomes opaque. The leading # may be
    // there or not.
    EXPECT_EQ(metaData->newPrice->labelColor, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(metaData->newPrice->strokeColor, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(metaData->newPrice->enableShadow);
    // An empty BuyNow object still counts as present, so the metadata is complete and only the
    // field takes its default.
    EXPECT_FALSE(metaData->buyNow->showLabel);
    EXPECT_EQ(metaData->purchaseCount->amount, 2);
    // This flag defaults to true when absent, unlike the other flags checked here.
    EXPECT_TRUE(metaData->rewards->automaticRewardLayout) << "absent";
    EXPECT_THAT(metaData->rewards->reward, ElementsAre(player_state::ItemAmount{"BoosterBomb", 3}));
    // The TextureURL at the top level is kept in this field, apart from the texture in Overview.
    EXPECT_EQ(metaData->backwardsCompatibility, "https://a.test/old.png");

    const auto partial = JsonSerializer::Decode<SpecialOfferMetaData>(R"({"Overview": {}})");
    ASSERT_TRUE(partial);
    // Overview is there but the other sections are not. Decoding still succeeds, so callers have
    // to ask IsComplete before they use a section.
    EXPECT_FALSE(partial->IsComplete());
    EXPECT_FALSE(partial->rewards);

    const std::string written = JsonSerializer::Encode(*metaData);
    EXPECT_EQ(written.find("IapPriceNow"), std::string::npos) << "texts that are none are left out";
    // Read as "Coins" but written as 1: enumerations go out as numbers.
    EXPECT_NE(written.find(R"("SpecialOfferType":1)"), std::string::npos) << written;
}

TEST_F(SpecialOfferDataTest, TheStatesKeepTheirShortKeys)
{
    auto instance = New<SpecialOfferInstanceCustomData>();
    instance->didShowTimeStamp = 100;
    instance->purchasesLeft = 2;
    // The round trip shows that writing and reading agree on the keys, without naming them.
    const auto read = JsonSerializer::Decode<SpecialOfferInstanceCustomData>(JsonSerializer::Encode(instance));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->didShowTimeStamp, 100);
    EXPECT_EQ(read->purchasesLeft, 2);

    const auto type =
        JsonSerializer::Decode<SpecialOfferCustomData>(R"({"gct": 500, "pendingPurchases": ["a", "b", "a"]})");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->globalCooldownTimestamp, 500);
    // The list holds a twice, since the same purchase can be pending more than once. One removal
    // drops the first and leaves b, a.
    type->RemovePendingPurchase("a");
    EXPECT_THAT(type->pendingPurchases, ElementsAre("b", "a")) << "only the first";
}

TEST_F(SpecialOfferDataTest, UpgradesStepByStepAndNotFromVersionThree)
{
    const auto old = ParseJsonMap(
        R"({"Overview": {"AnalyticsId": "bombs", "NotificationDisplayName": "Bombs", "TextureURL": "t",
                         "SideMapButtonTextureURL": "b"},
            "Rewards": {"AutomaticRewardLayout": false, "OfferEntryRewardConfig": [{"Type": "Coin", "Amount": 5}]},
            "PurchaseCount": {"Amount": 3}})");
    // These steps have nothing to change and give back the map as it came.
    for (const int from : {0, 1, 2, 4, 5, 7, 9})
        EXPECT_EQ(handler->UpgradeMetaData(old, from, from + 1), old) << from;
    // Null means that data of version 3 cannot be carried on to version 4.
    EXPECT_FALSE(handler->UpgradeMetaData(old, 3, 4));

    // The step from 6 to 7 adds the values under new key names, most of them with a small first
    // letter. The new map keeps the old keys beside them, and the input stays as it was.
    const auto renamed = handler->UpgradeMetaData(old, 6, 7);
    const auto overview = renamed->GetMap("Overview");
    EXPECT_EQ(overview->GetString("analyticsId"), "bombs");
    EXPECT_EQ(overview->GetString("notificationDisplayName"), "Bombs");
    EXPECT_EQ(overview->GetString("textureURL"), "t");
    EXPECT_EQ(overview->GetString("buttonTextureURL"), "b");
    EXPECT_EQ(overview->GetString("AnalyticsId"), "bombs") << "the old keys stay";
    // The fallback is true, so a key that had not been carried over would show up as true here.
    EXPECT_FALSE(renamed->GetMap("Rewards")->GetBool("automaticRewardLayout", true));
    EXPECT_EQ(renamed->GetMap("Rewards")->GetList("reward")->Count(), 1u);
    EXPECT_FALSE(old->GetMap("Overview")->Contains("analyticsId")) << "the input is left alone";

    // The step from 8 to 9 sets the purchase count to 1 whatever it was, here 3, and does so on a
    // copy.
    const auto once = handler->UpgradeMetaData(old, 8, 9);
    EXPECT_EQ(once->GetMap("PurchaseCount")->GetInt("Amount"), 1);
    EXPECT_EQ(old->GetMap("PurchaseCount")->GetInt("Amount"), 3);

    // Upgrades must go up by exactly one version and start within the known range: 10 is past the
    // last step, 2 to 4 skips one, and -1 lies before the first.
    for (const auto [from, to] : {std::pair{10, 11}, {2, 4}, {-1, 0}})
        EXPECT_ANY_THROW(handler->UpgradeMetaData(old, from, to)) << from << " to " << to;
}

TEST_F(SpecialOfferDataTest, MergesKeepTheLaterShowingAndCoolDownAndTheFewerPurchases)
{
    auto current = New<SpecialOfferInstanceCustomData>();
    current->didShowTimeStamp = 100;
    current->purchasesLeft = 2;
    auto cloud = New<SpecialOfferInstanceCustomData>();
    cloud->didShowTimeStamp = 150;
    cloud->purchasesLeft = 1;
    auto merged = New<SpecialOfferInstanceCustomData>();
    handler->MergeFeatureInstanceStates(merged, current, cloud);
    // The later of 100 and 150 wins, but the smaller of 2 and 1 purchases, so a purchase made on
    // one device is not given back by the other's state.
    EXPECT_EQ(merged->didShowTimeStamp, 150);
    EXPECT_EQ(merged->purchasesLeft, 1);

    auto here = New<SpecialOfferCustomData>();
    here->globalCooldownTimestamp = 500;
    here->pendingPurchases = {"a"};
    auto there = New<SpecialOfferCustomData>();
    there->globalCooldownTimestamp = 400;
    auto mergedType = handler->NewFeatureTypeCustomData();
    handler->MergeFeatureTypeState(mergedType, here, there);
    // Here the local side holds the later time, 500 against 400, so the result does not simply
    // follow the cloud.
    EXPECT_EQ(mergedType->globalCooldownTimestamp, 500);
    // The pending purchase of the local state is not taken into the merged one.
    EXPECT_THAT(mergedType->pendingPurchases, IsEmpty());
}

} // namespace
} // namespace fizzmere::purchases::offers
