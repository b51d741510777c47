/*
 * Lists the ticket packs of one tournament rank, marks the best offer and buys the pack that is
 * pressed. Loading prepares the rank tabs and takes the needed rank from the parameter; appearing
 * builds the entries anew. Picking a tab reuses those entries for the packs of the new rank. Both
 * paths read selectedRank, so it has to be set before them. A purchase runs on a single fiber,
 * which is ended when the view unloads or is destroyed.
 */
#include "popups/shop/TicketShopView.h"

#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "events/tournament/views/TournamentRankSelectButton.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/UISetup.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/tickets/TicketPanel.h"
#include "purchases/tickets/TicketShopItem.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/layouts/UIGridLayout.h"

#include <cmath>

namespace fizzmere::popups {

using events::TournamentRank;
using events::TournamentRankSelectButton;
using foundation::ManagerRepository;
using player_state::ShopItem;
using purchases::TicketShopItem;

namespace {

constexpr const char* TicketsTag = "tickets";

Ref<purchases::iap::IProducts> Products()
{
    return ManagerRepository::Has<purchases::iap::IProducts>() ? ManagerRepository::Get<purchases::iap::IProducts>()
                                                               : nullptr;
}

} // namespace

std::vector<ShopItem> TicketShopView::PacksOfRank(TournamentRank rank)
{
    // Store identifiers come in any case; the rank's name is matched in lower case.
    const std::string rankName = ToLower(events::RankName(rank));
    std::vector<ShopItem> packs;
    // An empty rank name is ruled out first, as an empty text is contained in every identifier and
    // would let all packs through.
    for (ShopItem& item : ManagerRepository::Get<player_state::IShopManager>()->ShopItemsWithCustomTag(TicketsTag))
        if (!rankName.empty() && ContainsText(ToLower(item.PartialIAPIdentifier()), rankName))
            packs.push_back(std::move(item));
    return packs;
}

// One pass finds the lowest and the highest price per item. Prices of 2.0, 1.6 and 1.0 give index
// 2 and a saving of 1 - 1.0 / 2.0 = 0.5, shown as 50. The strict comparison lets the first of
// equally cheap packs win.
TicketShopView::BestOffer TicketShopView::FindBestOffer(const std::vector<ShopItem>& packs)
{
    if (packs.empty())
        return {0, "0"};
    const auto products = Products();
    std::size_t cheapest = 0;
    float cheapestPrice = packs.front().CalculatePricePerItem(products);
    float dearestPrice = cheapestPrice;
    for (std::size_t index = 0; index < packs.size(); ++index)
    {
        const float price = packs[index].CalculatePricePerItem(products);
        if (price < cheapestPrice)
        {
            cheapest = index;
            cheapestPrice = price;
        }
        if (price > dearestPrice)
            dearestPrice = price;
    }
    // Free packs save nothing, rather than dividing by zero.
    const double saved = dearestPrice > 0 ? 1.0 - double{cheapestPrice} / double{dearestPrice} : 0.0;
    return {cheapest, MakeNiceDiscountNumber(saved)};
}

std::string TicketShopView::MakeNiceDiscountNumber(double pctSaved)
{
    // Flooring first matters: 0.375 becomes 37, then 7.4, 7 and 35, whereas 37.5 / 5 = 7.5 would
    // round to 8 and give 40. A whole number divided by five never ends in a half, so the tie rule
    // of nearbyint plays no part.
    const double wholePercent = std::floor(pctSaved * 100);
    return std::to_string(static_cast<int>(std::nearbyint(wholePercent / 5)) * 5);
}

void TicketShopView::ViewLoad(const ui::ViewParameters&)
{
    for (std::size_t index = 0; index < rankButtons.size(); ++index)
        if (const auto button = rankButtons[index]->GetInstance<TournamentRankSelectButton>())
        {
            // A tab gets its rank from its place: index 0 is the rank with value 1, so rankButtons
            // must follow the order of the enum.
            button->Init(static_cast<TournamentRank>(index + 1));
            button->SetSelected(false);
            // The tab comes from a template of its own, whose clicks would not reach this view.
            button->GetButton()->receiver = Owner();
            // This text must match the name under which Describe registers the method.
            button->GetButton()->methodName = "TournamentButtonClicked";
        }

    // A pooled view still has the ranks of its last showing, so both are reset before the optional
    // parameter is read.
    requiredRank = TournamentRank::None;
    selectedRank = TournamentRank::Bronze;
    const Any first = Parameter(0);
    if (const auto rank = first.TryGet<TournamentRank>())
    {
        requiredRank = *rank;
        selectedRank = *rank;
        // On a first showing there are no entries yet, so this only marks the tab and sets up the
        // panel; UpdateUI adds the packs when the view appears.
        HandleRankSelected(*rank);
    }
}

Weak<purchases::TicketPanel> TicketShopView::Panel() const
{
    return ticketPanel ? ticketPanel->GetInstance<purchases::TicketPanel>() : nullptr;
}

void TicketShopView::UpdateUI()
{
    UpdateOwnedTicketsItems();
    PopulateTicketList();
}

void TicketShopView::UpdateOwnedTicketsItems()
{
    if (const auto panel = Panel())
        panel->Init(selectedRank);
}

void TicketShopView::HandleRankSelected(TournamentRank rank)
{
    for (const Weak<ui::UIInstantiator>& tab : rankButtons)
        if (const auto button = tab->GetInstance<TournamentRankSelectButton>())
            button->SetSelected(button->Rank() == rank);
    // Set before the two updates, which read it.
    selectedRank = rank;
    UpdateOwnedTicketsItems();
    UpdateTicketItemsUI();
}

void TicketShopView::TournamentButtonClicked(const ui::UIEvent& event)
{
    // The press may come from a part nested inside the tab, so the tab is looked for among the
    // parents.
    const auto button = event.sender ? event.sender->GetComponentInParent<TournamentRankSelectButton>() : nullptr;
    if (button)
        HandleRankSelected(button->Rank());
}

void TicketShopView::PopulateTicketList()
{
    // A pooled shop comes back with the entries of its last showing.
    for (const Weak<TicketShopItem>& earlier : std::exchange(ticketElements, {}))
        if (earlier)
            earlier->Owner()->DestroyNow();

    const std::vector<ShopItem> packs = PacksOfRank(selectedRank);
    const BestOffer best = FindBestOffer(packs);
    // With ticketTiers at 3, five packs give three entries and two packs give two.
    const int count = std::min(ticketTiers, static_cast<int>(packs.size()));
    for (int tier = 0; tier < count; ++tier)
    {
        const auto entry = Instantiate(entryTemplate, ticketList->Owner());
        entry->Owner()->SetLayerRecursively(ticketList->Owner()->Layer());
        entry->Owner()->SetActive(true);
        ticketElements.push_back(entry);
        entry->Init(packs[tier], best.index == static_cast<std::size_t>(tier), best.discount, selectedRank, tier,
                    [view = Weak<TicketShopView>(this)](TicketShopItem& item) {
                        if (view)
                            view->HandleTicketButtonClicked(item);
                    });
        entry->Owner()->SetName("Ticket" + std::to_string(tier));
    }
    ticketList->Layout();
}

void TicketShopView::UpdateTicketItemsUI()
{
    if (ticketElements.empty())
        return;
    const std::vector<ShopItem> packs = PacksOfRank(selectedRank);
    const BestOffer best = FindBestOffer(packs);
    // The loop runs over the entries, not the packs: with three entries and two packs the third is
    // hidden, and a later rank with three packs shows it again.
    for (std::size_t tier = 0; tier < ticketElements.size(); ++tier)
    {
        const Weak<TicketShopItem>& entry = ticketElements[tier];
        // A rank with fewer packs leaves its last entries out.
        entry->Owner()->SetActive(tier < packs.size());
        if (tier >= packs.size())
            continue;
        entry->Init(packs[tier], best.index == tier, best.discount, selectedRank, static_cast<int>(tier),
                    [view = Weak<TicketShopView>(this)](TicketShopItem& item) {
                        if (view)
                            view->HandleTicketButtonClicked(item);
                    });
    }
    ticketList->Layout();
}

void TicketShopView::HandleTicketButtonClicked(TicketShopItem& item)
{
    // A second press would end the wait of a purchase that the store may still complete.
    if (!purchaseFiber->IsTerminated() || IsClosing())
        return;
    purchaseFiber->Start(Purchase(Weak<TicketShopItem>(&item)));
}

Routine TicketShopView::Purchase(Weak<TicketShopItem> item)
{
    // Copied before the wait: picking another tab meanwhile gives this same entry another pack and
    // rank, and the entry may even be destroyed.
    const ShopItem pack = item->GetShopItem();
    const TournamentRank rank = item->Rank();
    const auto outcome = New<purchases::IShop::Outcome>();
    co_yield ManagerRepository::Get<purchases::IShop>()->Purchase(
        purchases::ShopItemConverter::ToPurchase(pack),
        purchases::Context{.sourceCategory = "TournamentTicket", .sourceDetails = pack.type, .location = "TicketShop"},
        outcome);

    if (outcome->value.success)
    {
        UISetup::Instance()->purchaseSuccessful.Play();
        // The entry is checked again after the wait; if it has gone, the ticket flies from the
        // origin.
        const Vector3 source = item ? item->Owner()->Position() : Vector3(0);
        co_yield AnimateTicketOnPurchase(pack.rewards.empty() ? 0 : pack.rewards.front().amount, rank, source);
    }
    // Uses the rank this purchase was for, as the selected tab may have changed, and comes after
    // the animation so that closing does not cut it short. A purchase of another rank leaves the
    // shop open.
    if (rank == requiredRank)
        Close(1);
}

Routine TicketShopView::AnimateTicketOnPurchase(int, TournamentRank rank, Vector3 source)
{
    // Without a panel the flight is left out, but the sound and the short wait remain.
    if (const auto panel = Panel())
        co_yield panel->AnimateTicket(rank, purchases::TicketPanel::AnimationDirection::IntoPanel, source);
    UISetup::Instance()->itemPutIntoInventory.Play();
    co_yield FiberHelper::Wait(0.1f);
}

void TicketShopView::Describe(TypeBuilder<TicketShopView>& type)
{
    type.Name("TicketShopView")
        .Base<UIView>()
        .Field("anyPurchaseRemovesAdsLabel", &TicketShopView::anyPurchaseRemovesAdsLabel)
        .Field("entryTemplate", &TicketShopView::entryTemplate)
        .Field("ticketList", &TicketShopView::ticketList)
        .Field("ticketPanel", &TicketShopView::ticketPanel)
        .Field("rankButtons", &TicketShopView::rankButtons)
        .Field("ticketTiers", &TicketShopView::ticketTiers)
        .Method("TournamentButtonClicked", &TicketShopView::TournamentButtonClicked)
        .Method("DismissClicked", &TicketShopView::DismissClicked);
}

} // namespace fizzmere::popups
