/*
 * Builds the inventory's services, connects them to boot, synchronization and analytics, and
 * registers the types that are saved or logged. The inventory service comes first because the
 * unlimited items, the regeneration, the manager and the event decorator all work on it. The two
 * services that report changes share one reporter. Regeneration is evaluated when the boot
 * completes and again after each synchronization, as a merge may have changed the amounts it works
 * from.
 */
#include "player_state/inventory/InventorySystem.h"

#include "analytics/client/DecoratorRegistry.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/inventory/InventoryEvents.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/inventory/InventoryService.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/inventory/UnlimitedItemsService.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/timers/Timer.h"

namespace fizzmere::player_state {

namespace {

// Adds the number of lives at the moment of decoration to analytics events. The reference is weak,
// so that registering the decorator doesn't keep the inventory alive.
class InventoryServiceBasicEventDecorator : public analytics::EventDecorator<analytics::BasicEvent>
{
public:
    explicit InventoryServiceBasicEventDecorator(Weak<IInventoryService> inventory) : inventory(std::move(inventory)) {}

    void Decorate(analytics::BasicEvent& event) override
    {
        event.SetInventoryManagerParameters(inventory->GetAmount(InventoryItem::Life));
    }

private:
    Weak<IInventoryService> inventory;
};

} // namespace

foundation::SystemBuilder InventorySystemBuilder()
{
    return [](Ref<analytics::IAnalytics> analytics, Ref<ITimeTracker> timeTracker, Ref<IUserSettings> userSettings,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycle, Ref<analytics::IExternalAnalytics> external) {
        const auto reporter = New<InventoryReporter>(analytics, external);
        const auto inventory = New<InventoryService>(InventoryItemsDefinitions::Load(), userSettings, reporter);
        const auto unlimited = New<UnlimitedItemsService>(inventory, timeTracker, reporter);
        // InventoryManager itself holds only a weak reference, so the manager must be published
        // below to outlast this function.
        const auto manager = InventoryManager::CreateInstance(inventory);
        analytics->RegisterDecorator(New<InventoryServiceBasicEventDecorator>(inventory));

        const auto regeneration = New<RegenerationItemService>(timeTracker, inventory);
        lifeCycle->BootCompleted.Subscribe(regeneration.Get(), &RegenerationItemService::EvaluateAll);
        userSettings->SettingsSynced.Subscribe(regeneration.Get(), &RegenerationItemService::EvaluateAll);

        // Interfaces and objects are paired by position, so both lists must keep the same order.
        return foundation::Publish<IInventoryService, IUnlimitedItemsService, IRegenerationItemService, IUnlimitedItems,
                                   IInventoryManager>(inventory, unlimited, regeneration,
                                                      New<IUnlimitedItems>(unlimited), manager);
    };
}

void RegisterInventoryTypes(TypeModule& module)
{
    // The short names "in" and "it" are what the settings are stored under; renaming the C++
    // members is harmless, but changing these would no longer match what is already saved. The
    // same goes for "bo" and "att" below.
    module.Add<InventoryState>("VelmoraModules.Inventory.InventoryState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"in", false})
        .Json("it", &InventoryState::items);
    module.Add<BoosterManagerPersistableState>("BoosterManagerPersistableState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"bo", false})
        .Json("att", &BoosterManagerPersistableState::needAttention);
    RegisterItemDefinitionTypes(module);
    InventoryReporter::RegisterEvents(module);
}

} // namespace fizzmere::player_state
