/*
 * Lays out rewards as icons with amounts and then flies them into the inventory displays.
 * Initialize builds one slot per reward; Animate opens the AddToInventoryView over everything,
 * blocks input and runs DeliverAll, which sends the slots off one after another. The slots are
 * shared by all these steps, so Reset has to come before the grid is filled again.
 */
#include "popups/rewards/RewardGrid.h"

#include "content/localization/L.h"
#include "core/Error.h"
#include "core/text/Format.h"
#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/AddToInventoryView.h"
#include "popups/rewards/RewardItem.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/layouts/UIGridLayout.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>
#include <map>

namespace fizzmere::popups {

using namespace player_state;
using namespace ui;

namespace {

constexpr float dimDuration = 0.4f;
constexpr float dimAlpha = 0.5f;

// 5400 seconds give "1h 30m", 7200 give "2h" and 2700 give "45m". Leftover seconds are dropped, so
// 59 give "0m".
std::string FormatDuration(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    if (hours < 1)
        return Format(L::Get("{0}m"), minutes);
    return minutes > 0 ? Format(L::Get("{0}h {1}m"), hours, minutes) : Format(L::Get("{0}h"), hours);
}

} // namespace

void RewardGrid::Initialize(const std::vector<ItemAmount>& rewards, bool overridePresetColumns)
{
    const Weak<UIElement> area = GetElement(*itemArea);
    area->SetSizeAndDoLayout(area->Size());

    const int count = static_cast<int>(rewards.size());
    // With a limit of 4, 3 rewards get 3 columns in one row, and 6 rewards get 3 columns in two
    // rows.
    if (overridePresetColumns)
        itemArea->numColums = count < singleRowLimit ? count : count / 2;

    for (int index = 0; const ItemAmount& reward : rewards)
    {
        // Throws for an unknown item, with the slots before it already added. The objects are
        // named "0", "1" and so on in the order given, before DeliverAll sorts them.
        slots.push_back({ConstructSprite(reward), reward});
        slots.back().sprite->Owner()->SetName(std::to_string(index++));
    }
    itemArea->Layout();
}

Weak<RewardItem> RewardGrid::ConstructSprite(const ItemAmount& reward) const
{
    const auto definition = InventoryManager::Instance()->GetMetaData(reward.itemId);
    if (!definition)
        throw Error("The reward '" + reward.itemId + "' is no inventory item");

    const Weak<RewardItem> item =
        Instantiate(customRewardItemTemplate ? customRewardItemTemplate : AddToInventoryView::RewardItemTemplate(),
                    itemArea->Owner());
    item->Owner()->SetLocalPosition(Vector3(0));
    item->Owner()->SetLayerRecursively(Owner()->Layer());
    item->GetIcon()->SetAtlas(UIProjectSettings::Get()->defaultAtlas);
    item->GetIcon()->SetSpriteName(definition->iconSpriteName);
    item->GetIcon()->SetKeepAspect(true);

    // Unlimited lives are counted in seconds and shown as a duration. The spaces go last, so 5400
    // reads "1h30m".
    const bool isTime = reward.itemId == InventoryItem::UnlimitedLives.value;
    item->SetAmount(ReplaceAll(
        Trim(isTime ? FormatDuration(reward.amount) : definition->GetFormattedString(reward.amount)), " ", ""));
    return item;
}

Routine RewardGrid::Animate(bool detach, bool dimBackground)
{
    const Weak<AddToInventoryView> view = UIViewManager::Instance()->ShowView<AddToInventoryView>()->View();
    UICamera::DisableInput();
    view->PauseInventoryListeners();
    // Registered before the first wait, so input returns however the routine ends. If the view is
    // already gone, its listeners cannot be resumed through it, and the refreshing of the coins is
    // switched on directly.
    co_yield Fiber::OnExit{[view] {
        UICamera::EnableInput();
        if (!view)
            return CoinsButton::PauseRefreshingCoins(false);
        view->ResumeInventoryListeners();
        view->Close(0);
    }};

    // As a child of the overlay the grid no longer depends on its former parent during the flight.
    if (detach)
    {
        Owner()->SetParent(view->Owner());
        Owner()->SetLayerRecursively(view->Owner()->Layer());
    }

    // A switch of screens may take either of them away.
    co_yield FiberHelper::RunWhile(DeliverAll(view, dimBackground),
                                   [view, grid = Weak<RewardGrid>(this)] { return view && grid; });
}

Routine RewardGrid::DeliverAll(Weak<AddToInventoryView> view, bool dimBackground)
{
    // Before the first wait, or the displays would show the new amounts and then jump back.
    std::ranges::stable_sort(slots, {}, [&](const Slot& slot) { return view->TargetOrder(slot.item.itemId); });
    // The amount each item's display starts from. With 10 coins in the inventory, rewards of 3 and
    // 2 among them, the entry goes from 10 to 7 to 5. The inventory is read only for an item's
    // first slot, as try_emplace keeps an existing entry.
    std::map<std::string, int> shown;
    for (const Slot& slot : slots)
    {
        const std::string& item = slot.item.itemId;
        shown.try_emplace(item, InventoryManager::Instance()->GetAmount(item));
        if (rewardsInInventory)
            shown[item] -= slot.item.amount;
        view->InitializeViewsWithPreviousAmounts(item, shown[item]);
    }

    if (dimBackground)
        view->StartDimming(dimDuration, 0, dimAlpha);
    co_yield FiberHelper::Wait(dimBackground ? dimDuration : 0.1f);

    // Hiding an item must not move the others.
    itemArea->SetEnabled(false);
    for (std::size_t index = 0; index < slots.size(); ++index)
    {
        // A copy, because the list may change while the flight is waiting.
        const Slot slot = slots[index];
        co_yield view->AnimateItem({
            .reward = slot.item,
            .previousItem = index > 0 ? slots[index - 1].item.itemId : "",
            .nextItem = index + 1 < slots.size() ? slots[index + 1].item.itemId : "",
            .startAmount = shown[slot.item.itemId],
            .source = slot.sprite->Owner(),
        });
        // The next reward of the same item starts where this one ended: in the example the first
        // flight counts from 5 to 8, the second from 8 to 10.
        shown[slot.item.itemId] += slot.item.amount;
    }

    if (dimBackground)
    {
        view->StartDimming(dimDuration, dimAlpha, 0);
        co_yield FiberHelper::Wait(dimDuration);
    }
}

// Leaves the slots as they are, so Reset empties them separately.
void RewardGrid::Clear()
{
    for (const Weak<SceneObject>& item : itemArea->Owner()->Children())
        item->DestroyNow();
}

// Detaches the icons without destroying them, after which Clear no longer reaches them. The list
// is already empty when the loop starts, and icons that are gone are skipped.
void RewardGrid::EmptySlots()
{
    for (const Slot& slot : std::exchange(slots, {}))
        if (slot.sprite)
            slot.sprite->Owner()->SetParent(nullptr);
}

void RewardGrid::Reset()
{
    Clear();
    slots.clear();
    // DeliverAll switched the layout off; a reused grid needs it on again.
    itemArea->SetEnabled(true);
    // Whoever hands out rewards that are not yet in the inventory must change this after the
    // Reset, not before.
    rewardsInInventory = true;
}

void RewardGrid::Describe(TypeBuilder<RewardGrid>& type)
{
    type.Name("RewardGrid")
        .Base<Component>()
        .Field("itemArea", &RewardGrid::itemArea)
        .Field("customRewardItemTemplate", &RewardGrid::customRewardItemTemplate)
        .Field("singleRowLimit", &RewardGrid::singleRowLimit);
}

} // namespace fizzmere::popups
