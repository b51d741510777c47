/*
 * Checks the shop's lookups, first on a small hand-written catalogue and then on the configuration
 * that the booted game loads. The first test passes a config getter to the manager and changes its
 * section afterwards, so results have to follow the section's current content. The version test
 * needs no manager, since the rule sits on the config struct. The last test joins shop items,
 * inventory metadata and the atlas, so that an item lacking its price, metadata or icon fails with
 * its id.
 */
#include "player_state/shop/ShopManager.h"

#include "platform/device/Device.h"
#include "player_state/inventory/IInventoryService.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/store/InAppProduct.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingLog.h"
#include "ui/widgets/sprites/UIAtlas.h"

namespace fizzmere::player_state {
namespace {

using ShopManagerTest = BootedGameTest;
using testing::ElementsAre;
using testing::Field;

auto Is(const std::string& type)
{
    return Field(&ShopItem::type, type);
}

TEST_F(ShopManagerTest, LooksUpTheCurrentCatalogue)
{
    const auto config = New<FixedConfigGetter<ShopConfig>>();
    const auto shop = New<ShopManager>(config);
    EXPECT_FALSE(shop->GetShopItem("A"));

    // "A" is listed twice to show that the first entry wins: its 100 coins are found, not the
    // empty list of the second.
    config->section.shopItems = {{"A", "coins", 0, "SpecialOffer", {{"Coin", 100}}},
                                 {"B", "", 20, "offer", {{"Coin", 3}, {"BoosterBomb", 1}}},
                                 {"A", "lives", 20, "", {}}};
    EXPECT_EQ(shop->GetShopItem("A")->CoinAmount(), 100);
    // The tag matches as a part of the text and by case: "SpecialOffer" contains "Offer", "offer"
    // does not.
    EXPECT_THAT(shop->ShopItemsWithCustomTag("Offer"), ElementsAre(Is("A")));
    // "B" holds coins too, but its IAP identifier is empty, so it is left out.
    EXPECT_THAT(shop->ShopItemsWithIAPForItems("Coin"), ElementsAre(Is("A")));
    EXPECT_THAT(shop->GetShopItem("A")->FullIAPIdentifier(), testing::EndsWith(".iap.coins"));
    EXPECT_EQ(shop->GetShopItem("A")->FormattedPricePreferIAP(nullptr), "-");
    // The price is divided by the summed amounts: 20 / (3 + 1) = 5. The item without contents
    // below keeps its full 20 instead of dividing by zero.
    EXPECT_EQ(shop->GetShopItem("B")->CalculatePricePerItem(nullptr), 5);
    EXPECT_EQ(config->section.shopItems.back().CalculatePricePerItem(nullptr), 20);
    const auto log = New<RecordingLog>();
    EXPECT_FALSE(shop->GetMetaDataForShopItem(*shop->GetShopItem("B")));
    EXPECT_THAT(log->text,
                testing::HasSubstr(
                    "No meta data asset found for 'B' in folder 'Assets/[ShopItems]/Resources/ShopItemMetaData'"));
}

TEST_F(ShopManagerTest, TheRemoveAdsTextComparesEachPartOfTheVersion)
{
    // Each part is compared by itself with the same part of 1.19.5. "2.0.9" fails on its middle 0
    // despite the higher 2, and "9.99" fails for want of a third part.
    platform::Device::Profile().versionName = "1.19.5";
    for (const auto& [version, shown] : std::vector<std::pair<std::string, bool>>{
             {"1.19.5", true}, {"2.20.5", true}, {"1.20.0", false}, {"2.0.9", false}, {"9.99", false}, {"", false}})
        EXPECT_EQ(ShopConfig{.minimumVersionToShowAdRemovalTextIOS = version}.ShouldShowRemoveAdsText(), shown)
            << version;
}

TEST_F(ShopManagerTest, TheSampleItemsHaveIconsAndTheBoostersAreOnSale)
{
    BootGame();
    const auto inventory = Built<IInventoryService>();
    const auto shop = Built<IShopManager>();
    EXPECT_GE(inventory->GetAmount("Coin"), shop->GetShopItem(purchases::ShopItemIdentifier::Continue)->currencyPrice);

    const auto atlas = Resources::Require<ui::UIAtlas>("UI/Default");
    for (const auto& item : inventory->GetAllItemsMetaData())
        EXPECT_TRUE(atlas->GetSprite(item->iconSpriteName)) << item->Id();

    for (const auto& id : {purchases::ShopItemIdentifier::Continue, purchases::ShopItemIdentifier::ExtraLives,
                           purchases::ShopItemIdentifier::Freebie, purchases::ShopItemIdentifier::UnlockGate})
    {
        // The item is asserted before use, because the lines after it dereference it.
        const auto item = shop->GetShopItem(id);
        ASSERT_TRUE(item) << id.value;
        EXPECT_GT(item->currencyPrice, 0) << id.value;
        EXPECT_TRUE(atlas->GetSprite(shop->GetMetaDataForShopItem(*item)->ImageSpriteName())) << id.value;
    }

    ASSERT_EQ(inventory->GetAllItemsMetaData<BoosterMetaData>().size(), 8);
    for (const auto& booster : inventory->GetAllItemsMetaData<BoosterMetaData>())
    {
        const ShopItem offer = shop->GetShopItem(booster->inGameShopItemIdentifier).value();
        EXPECT_GT(offer.Amount(booster->Id()), 0);
        EXPECT_TRUE(shop->GetMetaDataForShopItem(offer));
    }
}

} // namespace
} // namespace fizzmere::player_state
