/*
 * Runs a timer for a registered item while its amount is below the maximum, and grants units when
 * that timer runs out. Evaluate decides whether a timer is needed; inventory changes, a new
 * maximum and each expiry lead to it. The timers live in the time tracker under a prefixed key,
 * and the items map holds only the limits and durations. Register starts no timer itself, so an
 * evaluation has to follow it.
 */
#include "player_state/inventory/RegenerationItemService.h"

#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/timers/Timer.h"

#include <algorithm>

namespace fizzmere::player_state {

namespace {

constexpr std::string_view timerPrefix = "RegeneratingItemService_";

std::string TimerKey(const std::string& item)
{
    return std::string(timerPrefix) + item;
}

} // namespace

RegenerationItemService::RegenerationItemService(Ref<ITimeTracker> timeTracker, Ref<IInventoryService> inventory)
    : timeTracker(timeTracker), inventory(inventory)
{
    timeTracker->TimerExpired.Subscribe(this, &RegenerationItemService::OnTimerExpired);
    inventory->InventoryChanged.Subscribe(this, [this](const ItemChangeInfo& info) { Evaluate(info.item); });
}

void RegenerationItemService::Register(const std::string& item, int maxItems, TimeSpan generationTime)
{
    // Whole seconds only: 1.9 seconds counts as 1, and anything below one second becomes 0 and is
    // refused below.
    const int seconds = NarrowAmount(generationTime.Ticks() / TimeSpan::ticksPerSecond);
    inventory->RequireItem(item);
    if (seconds < 1)
        throw Error(ErrorKind::Argument, "The generation time should always be positive!");
    if (maxItems < 1)
        throw Error(ErrorKind::Argument, "The max items should always be positive!");
    if (items.contains(item))
        throw RegenerationDuplicatedException("Item already registered!");
    items[item] = {maxItems, seconds, seconds};
}

void RegenerationItemService::RequireRegistered(const std::string& item) const
{
    if (!items.contains(item))
        throw Error("no generation for the item " + item + " found !");
}

TimeSpan RegenerationItemService::GetTimeLeft(const std::string& item) const
{
    return TimeSpan::FromSeconds(items.contains(item) ? timeTracker->GetTimeLeftInSeconds(TimerKey(item)) : 0);
}

void RegenerationItemService::SetMaxItems(const std::string& item, int amount)
{
    RequireRegistered(item);
    items[item].maxItems = amount;
    Evaluate(item);
}

int RegenerationItemService::GetMaxItems(const std::string& item) const
{
    RequireRegistered(item);
    return items.at(item).maxItems;
}

void RegenerationItemService::OverrideDuration(const std::string& item, int newDuration)
{
    RequireRegistered(item);
    if (!timeTracker->HasTimer(TimerKey(item)))
        return;
    // Kept as well as passed to the timer, so a timer that Evaluate starts before the next expiry
    // uses it too.
    items[item].remainingTimeForNextItem = newDuration;
    timeTracker->AddTimer(TimerKey(item), newDuration);
}

void RegenerationItemService::Evaluate(const std::string& item)
{
    if (!items.contains(item))
        return;

    // A running timer is left alone while there is still room, so evaluating again does not
    // restart the period.
    const Ref<ITimer> timer = timeTracker->GetTimer(TimerKey(item));
    if (inventory->GetAmount(item) >= items[item].maxItems)
        timeTracker->RemoveTimer(timer);
    else if (!timer)
        timeTracker->AddTimer(TimerKey(item), items[item].remainingTimeForNextItem);
}

void RegenerationItemService::EvaluateAll()
{
    for (const auto& entry : items)
        Evaluate(entry.first);
}

void RegenerationItemService::OnTimerExpired(const Ref<ITimer>& timer)
{
    // The tracker's event also reports timers of other services, which the prefix tells apart.
    if (!timer->GetIdentifier().starts_with(timerPrefix))
        return;
    const std::string item = timer->GetIdentifier().substr(timerPrefix.size());
    if (!items.contains(item))
        return;

    const int period = items[item].generationSeconds;
    // With a period and duration of 60 and 200 seconds passed, 140 are overdue: 140 / 60 + 1 = 3
    // units, if there is room for them. The next timer then gets 60 - 20 = 40 seconds.
    const std::int64_t overdue = timer->GetTimePassedInSeconds() - timer->GetDuration();
    const std::int64_t room = std::int64_t{items[item].maxItems} - inventory->GetAmount(item);
    const std::int64_t earned = room <= 1 ? 1 : std::min(overdue / period + 1, room);

    items[item].remainingTimeForNextItem = period - static_cast<int>(overdue % period);
    // The old timer is still registered here, so an Evaluate caused by this change does not start
    // a second one. It is removed next, and the Evaluate after it starts the shortened period if
    // there is still room.
    inventory->Add(item, NarrowAmount(earned), std::nullopt);
    timeTracker->RemoveTimer(timer);
    Evaluate(item);
    // The shortened duration was for one timer only; later ones run a whole period.
    items[item].remainingTimeForNextItem = period;
    RegenerationCompleted.Raise(item);
}

} // namespace fizzmere::player_state
