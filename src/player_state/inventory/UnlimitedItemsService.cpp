/*
 * Stores an item's unlimited time as a timer in the time tracker, so this service keeps no time of
 * its own. Add extends the timer, GetTimeLeft reads it, and its expiry is turned back into the
 * item's name for the event. IUnlimitedItems passes the service's two events on with the game's
 * item type.
 */
#include "player_state/inventory/UnlimitedItemsService.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "player_state/inventory/InventoryEvents.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/timers/Timer.h"

namespace fizzmere::player_state {

namespace {
constexpr std::string_view timerSuffix = "_TimeStamp";
}

UnlimitedItemsService::UnlimitedItemsService(Ref<IInventoryService> inventory, Ref<ITimeTracker> timeTracker,
                                             Ref<InventoryReporter> reporter)
    : inventory(std::move(inventory)), timeTracker(timeTracker), reporter(std::move(reporter))
{
    // The parameter hides the member of the same name here, so it is copied above and not moved
    // from, unlike the other two.
    timeTracker->TimerExpired.Subscribe(this, &UnlimitedItemsService::OnTimerExpired);
}

std::string UnlimitedItemsService::TimerKey(const std::string& item)
{
    return item + std::string(timerSuffix);
}

void UnlimitedItemsService::Add(const std::string& item, TimeSpan time, const AnalyticsTag& analyticsTag,
                                const std::string& purchaseSessionId, const std::string& purchaseTransactionId)
{
    if (time < TimeSpan())
        throw Error(ErrorKind::Argument, "Should not Add Negative time : " + ShortestText(time.TotalSeconds()));
    inventory->RequireItem(item);

    // Fractions of a second are dropped, so 1.5 seconds add 1.
    const int added = NarrowAmount(time.Ticks() / TimeSpan::ticksPerSecond);
    // Read before the timer is replaced, as both the sum and the report need the old value: 100
    // seconds left and 60 added make a timer of 160.
    const int previous = timeTracker->GetTimeLeftInSeconds(TimerKey(item));
    timeTracker->AddTimer(TimerKey(item), NarrowAmount(std::int64_t{previous} + added));

    reporter->HandleUnlimitedItemAdded({item, added, analyticsTag, purchaseSessionId, purchaseTransactionId}, previous);
    UnlimitedItemAdded.Raise(item);
}

TimeSpan UnlimitedItemsService::GetTimeLeft(const std::string& item) const
{
    return TimeSpan::FromSeconds(timeTracker->GetTimeLeftInSeconds(TimerKey(item)));
}

void UnlimitedItemsService::OnTimerExpired(const Ref<ITimer>& timer)
{
    const std::string& key = timer->GetIdentifier();
    if (!key.ends_with(timerSuffix))
        return;
    // Removed before the event, so listeners run when the expired timer is already gone.
    timeTracker->RemoveTimer(timer);
    // Cutting the suffix off undoes TimerKey: "lives_TimeStamp" gives "lives".
    UnlimitedItemExpired.Raise(key.substr(0, key.size() - timerSuffix.size()));
}

IUnlimitedItems::IUnlimitedItems(Ref<IUnlimitedItemsService> service) : service(service)
{
    service->UnlimitedItemAdded.Subscribe(this, [this](const std::string& id) { UnlimitedItemActivated.Raise(id); });
    service->UnlimitedItemExpired.Subscribe(this, [this](const std::string& id) { TimeExpired.Raise(id); });
}

} // namespace fizzmere::player_state
