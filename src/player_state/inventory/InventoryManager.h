/*
 * Gives game code short calls for coins, lives and other items, and forwards them to the inventory
 * service. No amounts are kept here, so changes made directly on the service show up at once.
 * Changes come back the other way, through an event that repeats the service's own.
 */
#pragma once

#include "player_state/inventory/IInventoryService.h"

namespace fizzmere::player_state {

/// The game's own front of the inventory service, whose rules all apply.
class IInventoryManager : public virtual Object
{
public:
    explicit IInventoryManager(Ref<IInventoryService> service);

    /// The service's event, without the purchase ids.
    Event<const ItemChangeInfo&> InventoryChanged;

    int Coins() const { return GetAmount(InventoryItem::Coin); }
    int Lives() const { return GetAmount(InventoryItem::Life); }
    int GetAmount(const std::string& type) const { return service->GetAmount(type); }

    // Checks nothing itself: the service ignores unknown items and throws for a negative value.
    void Add(const std::string& type, int value, const AnalyticsTag& tag, const std::string& sessionId = {},
             const std::string& transactionId = {})
    {
        service->Add(type, value, tag, sessionId, transactionId);
    }
    void Consume(const std::string& type, int value, const AnalyticsTag& tag) { service->Consume(type, value, tag); }
    void SetAmount(const std::string& type, int amount, const AnalyticsTag& tag) { service->Set(type, amount, tag); }
    void AddCoins(int value, const AnalyticsTag& tag) { Add(InventoryItem::Coin, value, tag); }
    void ConsumeCoins(int value, const AnalyticsTag& tag) { Consume(InventoryItem::Coin, value, tag); }

    template <class T = InventoryItemMetaData>
    Ref<T> GetMetaData(const std::string& type) const
    {
        return service->GetItemMetaData<T>(type);
    }

    template <class T>
    std::vector<Ref<T>> GetAllMetaDataOf() const
    {
        return service->GetAllItemsMetaData<T>();
    }

private:
    // Holds the service for as long as the manager exists, so the forwarding calls need no check.
    Ref<IInventoryService> service;
};

class InventoryManager : public IInventoryManager
{
public:
    using IInventoryManager::IInventoryManager;

    /// Gives the existing one, if there is one. The caller keeps it.
    static Ref<InventoryManager> CreateInstance(Ref<IInventoryService> service);
    // Empty until CreateInstance has run, and again once the last owner has let the manager go.
    static Weak<InventoryManager> Instance();
};

} // namespace fizzmere::player_state
