#include "cloud/records/TeamHelpRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterTeamHelpRecords(TypeModule& module)
{
    AddRecord<RequestLivesInTeamParameters>(module, "RequestLivesInTeamParameters")
        .Json("amount", &RequestLivesInTeamParameters::amount)
        .Json("keepInventoryItemRequests", &RequestLivesInTeamParameters::keepInventoryItemRequests);
    AddRecord<CreatedItemRequestDTO>(module, "CreatedItemRequestDTO").Json("_id", &CreatedItemRequestDTO::id);
    AddRecord<RequestLivesInTeamResult>(module, "RequestLivesInTeamResult")
        .Json("livesRequest", &RequestLivesInTeamResult::livesRequest);
    AddRecord<ReceivedItemsDTO>(module, "ReceivedItemsDTO")
        .Json("sender", &ReceivedItemsDTO::sender)
        .Json("sendDate", &ReceivedItemsDTO::sendDate);
    AddRecord<LivesRequestDTO>(module, "LivesRequestDTO")
        .Json("_id", &LivesRequestDTO::id)
        .Json("profile", &LivesRequestDTO::profile)
        .Json("amount", &LivesRequestDTO::amount)
        .Json("receivedLives", &LivesRequestDTO::receivedLives)
        .Json("createdAt", &LivesRequestDTO::createdAt);
    AddRecord<RequestBoostersInTeamParameters>(module, "RequestBoostersInTeamParameters")
        .Json("amount", &RequestBoostersInTeamParameters::amount);
    AddRecord<RequestBoostersInTeamResult>(module, "RequestBoostersInTeamResult")
        .Json("inventoryItemRequest", &RequestBoostersInTeamResult::inventoryItemRequest);
    AddRecord<BoostersRequestDTO>(module, "BoostersRequestDTO")
        .Json("_id", &BoostersRequestDTO::id)
        .Json("profile", &BoostersRequestDTO::profile)
        .Json("amount", &BoostersRequestDTO::amount)
        .Json("receivedItems", &BoostersRequestDTO::receivedItems)
        .Json("createdAt", &BoostersRequestDTO::createdAt);
    AddRecord<RequestTierBoosterDTO>(module, "RequestTierBoosterDTO")
        .Json("helps", &RequestTierBoosterDTO::helps)
        .Json("reward", &RequestTierBoosterDTO::reward);
    AddRecord<RequestTierBoostersInTeamParameters>(module, "RequestTierBoostersInTeamParameters")
        .Json("tiers", &RequestTierBoostersInTeamParameters::tiers)
        .Json("type", &RequestTierBoostersInTeamParameters::type)
        .Json("keepProfileLivesRequests", &RequestTierBoostersInTeamParameters::keepProfileLivesRequests);
    AddRecord<TierBoostersRequestDTO>(module, "TierBoostersRequestDTO")
        .Json("_id", &TierBoostersRequestDTO::id)
        .Json("profile", &TierBoostersRequestDTO::profile)
        .Json("amount", &TierBoostersRequestDTO::amount)
        .Json("receivedItems", &TierBoostersRequestDTO::receivedItems)
        .Json("createdAt", &TierBoostersRequestDTO::createdAt)
        .Json("type", &TierBoostersRequestDTO::type)
        .Json("tiers", &TierBoostersRequestDTO::tiers);
    AddRecord<SendLifeInTeamParameters>(module, "SendLifeInTeamParameters")
        .Json("lifeRequestId", &SendLifeInTeamParameters::lifeRequestId);
    AddRecord<SendBoosterInTeamParameters>(module, "SendBoosterInTeamParameters")
        .Json("inventoryItemRequestId", &SendBoosterInTeamParameters::inventoryItemRequestId)
        .Json("type", &SendBoosterInTeamParameters::type);
    AddRecord<SendTierBoosterInTeamParameters>(module, "SendTierBoosterInTeamParameters")
        .Json("inventoryItemRequestId", &SendTierBoosterInTeamParameters::inventoryItemRequestId);
    AddRecord<ClaimBoostersInTeamParameters>(module, "ClaimBoostersInTeamParameters")
        .Json("inventoryItemRequestId", &ClaimBoostersInTeamParameters::inventoryItemRequestId);
    AddRecord<DonorDTO>(module, "DonorDTO")
        .Json("sender", &DonorDTO::sender)
        .Json("sendDate", &DonorDTO::sendDate)
        .Json("type", &DonorDTO::type);
    AddRecord<InventoryItemDTO>(module, "InventoryItemDTO")
        .Json("_id", &InventoryItemDTO::id)
        .Json("amount", &InventoryItemDTO::amount)
        .Json("receivedItems", &InventoryItemDTO::receivedItems);
    AddRecord<ClaimBoostersInTeamResult>(module, "ClaimBoostersInTeamResult")
        .Json("inventoryItemRequest", &ClaimBoostersInTeamResult::inventoryItemRequest);
    AddRecord<InventoryTierItemDTO>(module, "InventoryTierItemDTO")
        .Json("_id", &InventoryTierItemDTO::id)
        .Json("type", &InventoryTierItemDTO::type)
        .Json("tiers", &InventoryTierItemDTO::tiers)
        .Json("receivedHelps", &InventoryTierItemDTO::receivedHelps);
    AddRecord<ClaimTierBoostersInTeamResult>(module, "ClaimTierBoostersInTeamResult")
        .Json("inventoryItemRequest", &ClaimTierBoostersInTeamResult::inventoryItemRequest);
}

} // namespace fizzmere::cloud
