#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/shop/ShopItem.h"
#include "ui/views/UIView.h"

namespace fizzmere::board_view {
class CoinAnimation;
class CoinPanel;
} // namespace fizzmere::board_view

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// Sells one continue for coins, with a coin counter of its own. Shown with the ShopItemIdentifier of the continue
/// and whether the player is in distress; "ShopItemContinueSpecial" sells the plain continue here. Closes with
/// 1 once it is bought, and with 0 when closed.
class PurchaseContinueView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<PurchaseContinueView>& type);

    /// The shop's item of this type; a shop without it is a broken configuration, and throws.
    static player_state::ShopItem RequireShopItem(const std::string& type);

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override { animFiber->Terminate(); }

    virtual void SetIconTemplate();
    std::string GetTitle() const;
    static std::string GetIconicTemplate(const std::string& name) { return "IconicPrefabs/" + name; }
    static bool HasEnoughCoins(int total);

    /// Runs the coin shop for the shortfall first; once the item is paid, closes with `result`.
    Routine Buy(player_state::ShopItem item, int result);
    Routine AnimateCoins(int numCoins, Vector3 spawnPos);
    void DismissView() { Close(purchaseResult); }

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> description;
    Weak<ui::UILabel> buyButtonPrice;
    /// Optional.
    Weak<ui::UILabel> buyButtonDescription;
    Weak<SceneObject> objPivot;
    Weak<board_view::CoinPanel> coinPanel;
    Weak<board_view::CoinAnimation> coinAnimationTemplate;
    Weak<SceneObject> coinSpawnPos;

    Weak<SceneObject> iconPivot;
    int purchaseResult = 0;
    player_state::ShopItem shopItem;
    std::string shopItemType;
    /// While a purchase runs, every button is ignored.
    bool blockInput = false;
    Ref<Fiber> animFiber = New<Fiber>();

private:
    void PurchaseClicked();
    void Dismiss();
};

/// The same, with a second and richer offer: five moves with a bonus item, and after bombs a reset of the bombs.
/// Closes with 2 when that offer is bought.
class PurchaseSpecialContinueView : public PurchaseContinueView
{
public:
    static void Describe(TypeBuilder<PurchaseSpecialContinueView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void SetIconTemplate() override {}
    void PurchaseClickedSpecial();

    Weak<SceneObject> objPivotSpecial;
    Weak<SceneObject> iconPivotSpecial;
    Weak<ui::UILabel> buyButtonDescriptionResetBombs;
    Weak<ui::UILabel> buyButtonSpecialPrice;
    Weak<ui::UILabel> buyButtonSpecialDescriptionMoves;
    Weak<ui::UILabel> buyButtonSpecialDescriptionBonusItem;
    Weak<ui::UILabel> buyButtonSpecialDescriptionResetBombs;
    Weak<ui::UILabel> buyContinueLocal;

    player_state::ShopItem shopItemSpecial;
};

} // namespace fizzmere::popups
