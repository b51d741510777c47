#pragma once

#include "engine/scene/SceneObject.h"
#include "events/tournament/TournamentRank.h"
#include "player_state/shop/ShopItem.h"

#include <functional>

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::purchases {

/// One pack of the ticket shop: its tickets, price, saving and stack picture. A tap on its buy button is reported.
class TicketShopItem : public Component
{
public:
    using PurchaseCallback = std::function<void(TicketShopItem&)>;

    /// The discount is shown, as a percentage, on the best offer alone. The tier picks the stack picture.
    void Init(player_state::ShopItem item, bool bestOffer, const std::string& discount, events::TournamentRank rank,
              int tier, PurchaseCallback callback);

    const player_state::ShopItem& GetShopItem() const { return shopItem; }
    events::TournamentRank Rank() const { return rank; }
    int Tier() const { return tier; }

    static void Describe(TypeBuilder<TicketShopItem>& type);

private:
    void ButtonClicked();

    Weak<ui::UILabel> amountOfTickets;
    Weak<ui::UISprite> ticketIcon;
    Weak<ui::UILabel> saveTitle;
    Weak<ui::UILabel> saveAmount;
    Weak<ui::UILabel> price;
    Weak<SceneObject> bestOfferSticker;
    std::vector<Weak<SceneObject>> ticketStaks;
    events::TournamentRank rank = events::TournamentRank::None;
    int tier = 0;
    player_state::ShopItem shopItem;
    PurchaseCallback purchaseCallback;
};

} // namespace fizzmere::purchases
