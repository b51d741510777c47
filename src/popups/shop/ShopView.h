#pragma once

#include "popups/shop/ShopViewBase.h"

namespace fizzmere::ui {
class UIGridLayout;
class UILabel;
class UIVerticalListVariableHeightItems;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// The coin shop: a scrolling list of the coin packs sold through the store, the watch-ad button last.
/// Its controller shows it without parameters and then calls Initialize.
class ShopView : public ShopViewBase
{
public:
    void Initialize(bool showNewPack);

    /// Shows the bought item's rewards until that view closes itself.
    Routine AnimatePurchase(Weak<purchases::ShopViewItem> entry) override;

    static void Describe(TypeBuilder<ShopView>& type);

private:
    void UpdateShopItemsUI() override { CreateList(); }
    bool ShopItemIsCoinPack(const player_state::ShopItem& shopItem) const override;
    void CreateList();

    Weak<ui::UIVerticalListVariableHeightItems> shopItemsList;
    bool showNewPack = false;
};

/// The coin shop as a grid, with a remove-ads line, a most-popular sticker and a VIP button.
class ShopViewClassic : public ShopViewBase
{
public:
    /// Flies five coins from the entry to the counter.
    Routine AnimatePurchase(Weak<purchases::ShopViewItem> entry) override;

    static void Describe(TypeBuilder<ShopViewClassic>& type);

private:
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void UpdateShopItemsUI() override;
    void ShowRemoveAdsLabel();

    Weak<ui::UILabel> anyPurchaseRemovesAdsLabel;
    Weak<SceneObject> mostPopularSticker;
    Weak<SceneObject> vipButton;
    Weak<ui::UIGridLayout> gridForShopItems;
};

} // namespace fizzmere::popups
