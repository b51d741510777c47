#pragma once

#include "core/Error.h"
#include "core/OrderedMap.h"
#include "core/object/Event.h"
#include "core/time/TimeSpan.h"

// The items that grow back over time, as lives do, also while the game is closed.

namespace fizzmere::player_state {

class IInventoryService;
class ITimeTracker;
class ITimer;

class RegenerationDuplicatedException : public Error
{
public:
    using Error::Error;
    std::string_view Name() const override { return "RegenerationDuplicatedException"; }
};

/// Items that grow back by one in each period while the player has less than a maximum, also while the game is closed.
/// It holds what a RegenerationItem, the RegenerationItemRegistry, the RegenerationItemCalculator and the
/// RegenerationItemUpdateController (the evaluations at boot, after a sync and after each change) each do.
class IRegenerationItemService : public virtual Object
{
public:
    /// After units of the item were granted.
    Event<const std::string&> RegenerationCompleted;

    /// Once in every run. The item needs a definition, and the maximum and the seconds must be at least 1.
    virtual void Register(const std::string& item, int maxItems, TimeSpan generationTime) = 0;

    /// Until the next unit; zero when none is on its way.
    virtual TimeSpan GetTimeLeft(const std::string& item) const = 0;

    // These three throw for an item that is not registered.
    virtual void SetMaxItems(const std::string& item, int amount) = 0;
    virtual int GetMaxItems(const std::string& item) const = 0;

    /// Restarts the running period, if there is one, with this many seconds.
    virtual void OverrideDuration(const std::string& item, int newDuration) = 0;
};

class RegenerationItemService : public IRegenerationItemService
{
public:
    RegenerationItemService(Ref<ITimeTracker> timeTracker, Ref<IInventoryService> inventory);

    void Register(const std::string& item, int maxItems, TimeSpan generationTime) override;
    TimeSpan GetTimeLeft(const std::string& item) const override;
    void SetMaxItems(const std::string& item, int amount) override;
    int GetMaxItems(const std::string& item) const override;
    void OverrideDuration(const std::string& item, int newDuration) override;

    /// Starts or stops the item's timer, as its amount demands. Ignores an item that is not registered.
    void Evaluate(const std::string& item);
    void EvaluateAll();

private:
    struct RegenerationItem
    {
        int maxItems = 0;
        int generationSeconds = 0;

        /// The duration of the next timer, which is a whole period except when catching up or overridden.
        int remainingTimeForNextItem = 0;
    };

    void RequireRegistered(const std::string& item) const;
    void OnTimerExpired(const Ref<ITimer>& timer);

    Ref<ITimeTracker> timeTracker;
    Ref<IInventoryService> inventory;
    OrderedMap<std::string, RegenerationItem> items;
};

} // namespace fizzmere::player_state
