#include "purchases/offers/RewardLayouts.h"

#include "content/localization/L.h"
#include "engine/resources/Resources.h"
#include "popups/rewards/RewardItem.h"
#include "purchases/offers/SpecialOfferView.h"
#include "tests/purchases/offers/SpecialOffersFixture.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"

namespace fizzmere::purchases::offers {
namespace {

using player_state::ItemAmount;

/// The game's classification of items, with tiles and amounts that need no inventory.
class TilesWithoutInventory final : public game::SpecialOffersRewardInformationProvider
{
public:
    // The base class gets null for its dependency, so a method that needs it has to be overridden
    // here before a layout may call it.
    TilesWithoutInventory() : SpecialOffersRewardInformationProvider(nullptr) {}

    // Ignores the item and makes the same template tile for each, which is enough because the
    // tests count tiles and do not look at them.
    Weak<popups::RewardItem> GetBoosterItemInstance(const ItemAmount&) override
    {
        return Instantiate(Resources::Require<SceneObject>("SpecialOffers/RewardItemTemplate"))
            ->GetComponent<popups::RewardItem>();
    }
    std::optional<std::string> GetFormattedCoinsAmount(const std::vector<ItemAmount>& items) const override
    {
        // The first coin item supplies the amount and later ones are not added to it. No value
        // means that the rewards hold no coins.
        for (const ItemAmount& item : items)
            if (IsCoinItem(item))
                return L::FormatNumber(item.amount);
        return std::nullopt;
    }
};

class RewardLayoutsTest : public SpecialOffersFixture
{
protected:
    struct Laid
    {
        std::string coins;
        int columns = 0;
        int tiles = 0;
    };

    /// What the chosen layout shows: its coins text ("-" without a coins label), its columns and tiles (-1 without a
    /// grid).
    Laid Lay(const std::vector<ItemAmount>& rewards)
    {
        const Weak<SceneObject> layout = creator->Create(rewards)->LayoutObject();
        // Inactive objects are searched too, so a grid that is switched off is still found.
        const Weak<ui::UIGridLayout> grid = layout->GetComponentInChildren<ui::UIGridLayout>(Inactive::Include);
        Laid laid;
        // The coins label sits under Coins in some layouts and directly under the root in others.
        // The nested one is tried first.
        const Weak<SceneObject> coinsLabel = layout->Find("Coins/Label");
        const Weak<SceneObject> alone = layout->Find("Label");
        laid.coins = coinsLabel ? coinsLabel->GetComponent<ui::UILabel>()->Text()
                     : alone    ? alone->GetComponent<ui::UILabel>()->Text()
                                : "-";
        laid.columns = grid ? grid->numColums : -1;
        // Tiles are counted as the direct children of the object that carries the grid.
        laid.tiles = grid ? grid->Owner()->ChildCount() : -1;
        return laid;
    }

    Ref<IRewardLayoutCreator> creator = New<RewardLayoutCreator>(New<TilesWithoutInventory>(), New<AssetModel>());
};

TEST_F(RewardLayoutsTest, TheItemsChooseTheLayoutAndTheNumberOfTilesItsColumns)
{
    const std::vector<ItemAmount> five{
        {"BoosterBomb", 1}, {"BoosterRocket", 1}, {"BoosterMagic", 1}, {"BoosterClear3Rows", 1}, {"Life", 1}};
    // Three rewards but two tiles, because the coins go to the label and not into the grid.
    const Laid bombsRocketsCoins = Lay({{"BoosterBomb", 3}, {"BoosterRocket", 2}, {"Coin", 1000}});
    EXPECT_EQ(bombsRocketsCoins.coins, L::FormatNumber(1000));
    EXPECT_EQ(bombsRocketsCoins.columns, 2);
    EXPECT_EQ(bombsRocketsCoins.tiles, 2);

    const Laid fiveBoosters = Lay(five);
    EXPECT_EQ(fiveBoosters.coins, "-") << "the boosters-only layout";
    EXPECT_EQ(fiveBoosters.columns, 3);
    EXPECT_EQ(fiveBoosters.tiles, 5);
    // Four tiles still fit two columns; the fifth is what brings the third column.
    EXPECT_EQ(Lay({five.begin(), five.begin() + 4}).columns, 2);

    const Laid coinsAlone = Lay({{"Coin", 1000}});
    EXPECT_EQ(coinsAlone.coins, L::FormatNumber(1000)) << "coins are a booster type too: coins and boosters";
    EXPECT_EQ(coinsAlone.columns, 2);
    // The layout has its grid with two columns, but no tile is made for the coins.
    EXPECT_EQ(coinsAlone.tiles, 0);
}

TEST_F(RewardLayoutsTest, WhatNoLayoutOrViewShowsFailsWithItsName)
{
    // The error is caught by hand because its text is checked in parts. The failure added after
    // the call reports the case where nothing was thrown.
    try
    {
        creator->Create({{"Mystery", 1}});
        ADD_FAILURE() << "an unsupported item was laid out";
    }
    catch (const Error& error)
    {
        EXPECT_TRUE(error.Message().starts_with("Reward combination is not supported. Reward=")) << error.Message();
        EXPECT_NE(error.Message().find("Mystery"), std::string::npos) << error.Message();
    }

    // The offer has to be received before it can be looked up by its id, so that the template is
    // the only thing wrong with the request.
    Receive({Offer("offer")});
    try
    {
        // The cast makes an enumeration value for which the factory has no view, as a number in
        // received data could.
        SpecialOfferViewFactory(New<AssetModel>()).CreateView(OfferById("offer"), SpecialOfferTemplate(5));
        ADD_FAILURE() << "template 5 made a view";
    }
    catch (const Error& error)
    {
        EXPECT_EQ(error.Message(), "No view exists for template = 5");
    }
}

} // namespace
} // namespace fizzmere::purchases::offers
