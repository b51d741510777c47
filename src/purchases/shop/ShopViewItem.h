/*
 * Declares the entries of the shop views: a common base that keeps the item and reports clicks,
 * one kind for coin packs and one for bundles. The owner of a view calls Initialize(), which leads
 * to the kind's UpdateUI(), and listens to OnClick, which hands over the entry itself. The weak
 * members point to scene objects and are filled through the registered fields, not by a
 * constructor.
 */
#pragma once

#include "core/object/Event.h"
#include "engine/scene/SceneObject.h"
#include "player_state/shop/ShopItem.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {
class RewardItem;
}

namespace fizzmere::ui {
class UIGridLayout;
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::purchases {

/// One entry of a shop view.
class ShopViewItem : public Component
{
public:
    Event<ShopViewItem&> OnClick;

    void Initialize(player_state::ShopItem item, bool isBestOffer);
    const player_state::ShopItem& GetShopItem() const { return shopItem; }

    /// Where bought coins start to fly.
    Vector3 GetCoinSpawnPos() const { return coinSpawnPos->Position() - Vector3(0, 0, 40); }

    static void RegisterTypes(TypeModule& module);

protected:
    // Called by Initialize() once the item is stored; it must cope with being called again for
    // another item.
    virtual void UpdateUI() = 0;

    /// The store's price, or "-".
    std::string FormattedPrice() const;
    Ref<player_state::ShopItemMetaData> MetaData() const;

    player_state::ShopItem shopItem;
    // Only the coin entry reads it; a bundle's stickers follow the configuration instead.
    bool bestOffer = false;

private:
    void Clicked() { OnClick.Raise(*this); }

    // Must be set before GetCoinSpawnPos() is called, which uses it without a test.
    Weak<SceneObject> coinSpawnPos;
};

class ShopViewCoinsItem : public ShopViewItem
{
public:
    static void Describe(TypeBuilder<ShopViewCoinsItem>& type);

private:
    void UpdateUI() override;
    void ShowCoinSprite();

    // This label and the three after it are used without a test, so a layout must provide them.
    Weak<ui::UILabel> amount;
    Weak<ui::UILabel> price;
    Weak<SceneObject> unlimitedLivesBanner;
    Weak<ui::UILabel> unlimitedLivesDurationLabel;

    // Optional.
    Weak<ui::UILabel> saveTitle;
    Weak<ui::UILabel> saveAmount;
    Weak<ui::UISprite> coinSprite;
    Weak<SceneObject> bestOfferSticker;
};

class ShopViewBundleItem : public ShopViewItem
{
public:
    struct BundleIcon
    {
        // Compared with the item's type to choose the icon.
        std::string shopItem;
        Weak<SceneObject> icon;
    };

    using ShopViewItem::Initialize;
    // Declaring this overload would hide the base's Initialize(), hence the using line above.
    void Initialize(player_state::ShopItem item, const std::string& formattedPrice, const std::string& bundleName);

    static void Describe(TypeBuilder<ShopViewBundleItem>& type);

private:
    void UpdateUI() override;
    void FillRewardGrid();

    Weak<ui::UILabel> titleLabel;
    Weak<ui::UILabel> coinsAmountLabel;
    Weak<SceneObject> unlimitedLivesBannerPivot;
    Weak<ui::UILabel> unlimitedLivesTimeLabel;
    Weak<ui::UILabel> priceLabel;
    Weak<ui::UIGridLayout> rewardGrid;
    // The pattern for the reward tiles, cloned once for each tile of the grid.
    Weak<popups::RewardItem> rewardItem;
    std::vector<BundleIcon> bundleIcons;

    // Optional.
    Weak<SceneObject> mostPopularSticker;
    Weak<SceneObject> bestValueSticker;
};

} // namespace fizzmere::purchases
