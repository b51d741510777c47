/*
 * Fills one ticket offer in the shop and forwards its button to whoever set it up. Init first
 * hides the sticker and the stacks, then writes icon, amount, price and discount from the shop
 * item, and finally shows the stack picture for the tier. ButtonClicked passes this item to the
 * callback that Init stored.
 */
#include "purchases/tickets/TicketShopItem.h"

#include "core/types/TypeBuilder.h"
#include "events/tournament/views/RankLook.h"
#include "foundation/boot/ManagerRepository.h"
#include "purchases/store/InAppProduct.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::purchases {

using foundation::ManagerRepository;

void TicketShopItem::Init(player_state::ShopItem item, bool bestOffer, const std::string& discount,
                          events::TournamentRank itemRank, int itemTier, PurchaseCallback callback)
{
    bestOfferSticker->SetActive(false);
    // Clears what an earlier Init may have shown, so at most the one stack chosen below is
    // visible.
    for (const Weak<SceneObject>& stack : ticketStaks)
        stack->SetActive(false);

    // `item` has been moved from after this line, so the code below reads the member.
    shopItem = std::move(item);
    rank = itemRank;
    tier = itemTier;
    // The sprite name ends in the rank's numeric value, so a rank with value 2 gives TicketRank2.
    // Renumbering the ranks would change which sprites are used.
    ticketIcon->SetSpriteName(fmt::format("TicketRank{}", static_cast<int>(rank)));
    // Just the first reward is counted, and an item without rewards shows 0.
    amountOfTickets->SetText(std::to_string(shopItem.rewards.empty() ? 0 : shopItem.rewards.front().amount));
    price->SetText(shopItem.FormattedPricePreferIAP(
        ManagerRepository::Has<iap::IProducts>() ? ManagerRepository::Get<iap::IProducts>() : nullptr));

    events::RankLook::ApplyFontStyle(*amountOfTickets, rank);

    saveTitle->Owner()->SetActive(bestOffer);
    saveAmount->Owner()->SetActive(bestOffer);
    if (bestOffer)
        saveAmount->SetText(fmt::format("{}%", discount));
    bestOfferSticker->SetActive(bestOffer);

    // Stored before the tier check, so an offer whose tier has no stack can still be bought.
    purchaseCallback = std::move(callback);
    // The tier is a zero-based index: with three stacks, 0 to 2 show one and other values show
    // none.
    if (tier < 0 || tier >= static_cast<int>(ticketStaks.size()))
        return;
    const std::string ticketSprite = events::RankLook::TicketIcon(rank);
    ticketStaks[tier]->SetActive(true);
    for (const Weak<ui::UISprite>& sprite : ticketStaks[tier]->GetComponentsInChildren<ui::UISprite>(Inactive::Include))
        sprite->SetSpriteName(ticketSprite);
}

void TicketShopItem::ButtonClicked()
{
    // A click before Init, or with an empty callback, does nothing.
    if (purchaseCallback)
        purchaseCallback(*this);
}

void TicketShopItem::Describe(TypeBuilder<TicketShopItem>& type)
{
    type.Name("TicketShopItem")
        .Base<Component>()
        .Field("amountOfTickets", &TicketShopItem::amountOfTickets)
        .Field("ticketIcon", &TicketShopItem::ticketIcon)
        .Field("saveTitle", &TicketShopItem::saveTitle)
        .Field("saveAmount", &TicketShopItem::saveAmount)
        .Field("price", &TicketShopItem::price)
        .Field("bestOfferSticker", &TicketShopItem::bestOfferSticker)
        .Field("ticketStaks", &TicketShopItem::ticketStaks)
        .Method("ButtonClicked", &TicketShopItem::ButtonClicked);
}

} // namespace fizzmere::purchases
