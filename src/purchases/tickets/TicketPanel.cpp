/*
 * Shows ticket counts in up to three labels and flies tickets to or from their icons. Update
 * copies the held amounts into the labels each frame unless forcedAmounts is set. A celebration
 * can use UpdateAllAmounts to show the lower, uncelebrated count, fly tickets with AnimateTicket
 * and raise the count with IncreaseAmountForType; both amount methods set the flag, as the next
 * frame would otherwise overwrite their numbers. Ranks and inventory items are mapped to groups by
 * separate lookups, which return null for anything that isn't a ticket.
 */
#include "purchases/tickets/TicketPanel.h"

#include "core/types/TypeRegistry.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/RankLook.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <charconv>

namespace fizzmere::purchases {

using events::TournamentRank;
using player_state::InventoryItem;

namespace {

constexpr float FlightSeconds = 0.5f;
// Added to both ends of a flight, so the ticket keeps the same offset all the way.
constexpr Vector3 InFront{0, 0, -35};

void Write(const Weak<ui::UILabel>& label, int amount)
{
    // Groups that a layout lacks have no label, so callers may write to them without checking.
    if (label)
        label->SetText(std::to_string(amount));
}

// Reads the number back from the label's text. A missing label, or text that doesn't start with a
// number, counts as 0.
int Shown(const Weak<ui::UILabel>& label)
{
    int value = 0;
    if (label)
        std::from_chars(label->Text().data(), label->Text().data() + label->Text().size(), value);
    return value;
}

int Held(TournamentRank rank)
{
    return events::TournamentManager::Instance()->GetTicketsForRank(rank);
}

} // namespace

void TicketPanel::Init(TournamentRank value)
{
    rank = value;
    UpdateAmount();
}

// Decided by the labels of silver and gold; bronze isn't checked, as both layouts use it.
bool TicketPanel::HasThreeGroups() const
{
    return silver.amount && gold.amount;
}

void TicketPanel::UpdateAmount()
{
    if (!HasThreeGroups())
    {
        Write(bronze.amount, Held(rank));
        return;
    }
    Write(bronze.amount, Held(TournamentRank::Bronze));
    Write(silver.amount, Held(TournamentRank::Silver));
    Write(gold.amount, Held(TournamentRank::Gold));
}

void TicketPanel::Update()
{
    if (!forcedAmounts)
        UpdateAmount();
}

const TicketPanel::TicketGroup* TicketPanel::GetGroup(TournamentRank group) const
{
    switch (group)
    {
    case TournamentRank::Bronze: return &bronze;
    case TournamentRank::Silver: return &silver;
    case TournamentRank::Gold: return &gold;
    default: return nullptr;
    }
}

// Counts up from the number on display, not from the inventory, which may already include the
// tickets being celebrated. A label that shows 3 goes to 4 even if 5 are held. The labels freeze
// even when the rank has no group.
void TicketPanel::IncreaseAmountForType(TournamentRank group)
{
    if (const TicketGroup* found = GetGroup(group))
        Write(found->amount, Shown(found->amount) + 1);
    forcedAmounts = true;
}

void TicketPanel::UpdateAllAmounts(const std::map<TournamentRank, int>& notCelebrated)
{
    for (const TournamentRank group : {TournamentRank::Bronze, TournamentRank::Silver, TournamentRank::Gold})
    {
        const auto pending = notCelebrated.find(group);
        // With 5 held and 2 not yet celebrated the label shows 3; a rank that isn't in the map has
        // nothing taken off. GetGroup can't return null here, because the loop visits just the
        // three ranks it knows.
        Write(GetGroup(group)->amount, Held(group) - (pending == notCelebrated.end() ? 0 : pending->second));
    }
    forcedAmounts = true;
}

Vector3 TicketPanel::GetTicketPositionForRank(TournamentRank group) const
{
    // The layout is judged by the icons here, not by the labels as in HasThreeGroups.
    if (!silver.icon || !gold.icon)
        return bronze.icon ? bronze.icon->Owner()->Position() : Vector3(0);
    const TicketGroup* found = GetGroup(group);
    return found && found->icon ? found->icon->Owner()->Position() : Vector3(0);
}

Routine TicketPanel::AnimateTicket(TournamentRank group, AnimationDirection direction, Vector3 otherPosition)
{
    if (!flyingTicket)
        co_return;
    const Weak<SceneObject> ticket = Instantiate(flyingTicket, Owner());
    ticket->SetLayerRecursively(Owner()->Layer());
    // A copy of an inactive template would otherwise stay hidden.
    ticket->SetActive(true);
    if (const auto sprite = ticket->GetComponentInChildren<ui::UISprite>(Inactive::Include))
        sprite->SetSpriteName(events::RankLook::TicketIcon(group));

    // Both ends are fixed before the flight starts, so a panel that moves meanwhile isn't
    // followed.
    const Vector3 slot = GetTicketPositionForRank(group) + InFront;
    const Vector3 other = otherPosition + InFront;
    const bool intoPanel = direction == AnimationDirection::IntoPanel;
    // Registered before the animation, so the copy is also removed when the flight is cut short.
    // The ticket may already be gone by then, hence the check.
    co_yield Fiber::OnExit{[ticket] {
        if (ticket)
            ticket->Destroy();
    }};
    co_yield FiberAnimation::MoveTransform(ticket, intoPanel ? other : slot, intoPanel ? slot : other,
                                           ticketAnimationCurve, FlightSeconds);
}

const TicketPanel::TicketGroup* TicketPanel::GroupOfItem(const InventoryItem& item) const
{
    if (item == InventoryItem::TicketBronze)
        return &bronze;
    if (item == InventoryItem::TicketSilver)
        return &silver;
    if (item == InventoryItem::TicketGold)
        return &gold;
    return nullptr;
}

// Unlike GetTicketPositionForRank, this doesn't fall back to the bronze icon: an item whose own
// group has no icon gets null.
Weak<SceneObject> TicketPanel::TryGetTransformTarget(const InventoryItem& item) const
{
    const TicketGroup* found = GroupOfItem(item);
    return found && found->icon ? found->icon->Owner() : nullptr;
}

Weak<ui::UILabel> TicketPanel::TryGetAmountLabel(const InventoryItem& item) const
{
    const TicketGroup* found = GroupOfItem(item);
    return found ? found->amount : nullptr;
}

void TicketPanel::RegisterTypes(TypeModule& module)
{
    module.Add<TicketGroup>("TicketPanel.TicketGroup")
        .Field("amount", &TicketGroup::amount)
        .Field("icon", &TicketGroup::icon);
    module.Add<TicketPanel>();
}

void TicketPanel::Describe(TypeBuilder<TicketPanel>& type)
{
    // The freeze flag isn't described, so it starts out false and the labels follow the inventory.
    type.Name("TicketPanel")
        .Base<Component>()
        .Field("ticketAnimationCurve", &TicketPanel::ticketAnimationCurve)
        .Field("bronze", &TicketPanel::bronze)
        .Field("silver", &TicketPanel::silver)
        .Field("gold", &TicketPanel::gold)
        .Field("flyingTicket", &TicketPanel::flyingTicket)
        .Field("rank", &TicketPanel::rank);
}

} // namespace fizzmere::purchases
