#pragma once

#include "events/tournament/TournamentRank.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/shop/ShopItem.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIGridLayout;
class UIInstantiator;
class UILabel;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::purchases {
class TicketPanel;
class TicketShopItem;
} // namespace fizzmere::purchases

namespace fizzmere::popups {

/// Sells the tournament ticket packs of one rank at a time, with a tab for each rank and the tickets held. Its
/// optional parameter is the rank that the player needs: a purchase of that rank closes the view with 1, bought or
/// not. Otherwise it closes with 0.
class TicketShopView : public ui::UIView
{
public:
    /// Which pack of a list is the best offer, and its saving against the dearest, in whole percent.
    struct BestOffer
    {
        std::size_t index = 0;
        std::string discount;
    };

    static std::vector<player_state::ShopItem> PacksOfRank(events::TournamentRank rank);
    static BestOffer FindBestOffer(const std::vector<player_state::ShopItem>& packs);

    /// The saving rounded down to whole percent, then to the nearest five.
    static std::string MakeNiceDiscountNumber(double pctSaved);

    events::TournamentRank SelectedRank() const { return selectedRank; }
    const std::vector<Weak<purchases::TicketShopItem>>& Entries() const { return ticketElements; }

    static void Describe(TypeBuilder<TicketShopView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override { UpdateUI(); }
    void ViewUnload() override { purchaseFiber->Terminate(); }
    void OnDestroyed() override { purchaseFiber->Terminate(); }

    void UpdateUI();
    void UpdateOwnedTicketsItems();
    void HandleRankSelected(events::TournamentRank rank);
    void TournamentButtonClicked(const ui::UIEvent& event);
    void PopulateTicketList();
    void UpdateTicketItemsUI();
    void HandleTicketButtonClicked(purchases::TicketShopItem& item);
    Routine Purchase(Weak<purchases::TicketShopItem> item);
    Routine AnimateTicketOnPurchase(int amount, events::TournamentRank rank, Vector3 source);
    void DismissClicked() { Close(0); }
    Weak<purchases::TicketPanel> Panel() const;

    Weak<ui::UILabel> anyPurchaseRemovesAdsLabel;
    Weak<purchases::TicketShopItem> entryTemplate;
    Weak<ui::UIGridLayout> ticketList;
    Weak<ui::UIInstantiator> ticketPanel;
    std::vector<Weak<ui::UIInstantiator>> rankButtons;
    Ref<Fiber> purchaseFiber = New<Fiber>();
    int ticketTiers = 3;
    std::vector<Weak<purchases::TicketShopItem>> ticketElements;
    events::TournamentRank requiredRank = events::TournamentRank::None;
    events::TournamentRank selectedRank = events::TournamentRank::Bronze;
};

} // namespace fizzmere::popups
