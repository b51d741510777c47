/*
 * Passes the service's changes on to the manager's own event, and shares one manager through a
 * weak reference that doesn't keep it alive.
 */
#include "player_state/inventory/InventoryManager.h"

namespace fizzmere::player_state {

namespace {
Weak<InventoryManager> instance;
}

IInventoryManager::IInventoryManager(Ref<IInventoryService> service) : service(service)
{
    service->InventoryChanged.Subscribe(this, [this](const ItemChangeInfo& info) {
        InventoryChanged.Raise({info.item, info.changeByAmount, info.productOrCause});
    });
}

Ref<InventoryManager> InventoryManager::CreateInstance(Ref<IInventoryService> service)
{
    // While an earlier manager lives, the service given here is ignored.
    const Ref<InventoryManager> manager = instance ? instance.Lock() : New<InventoryManager>(std::move(service));
    instance = manager;
    return manager;
}

Weak<InventoryManager> InventoryManager::Instance()
{
    return instance;
}

} // namespace fizzmere::player_state
