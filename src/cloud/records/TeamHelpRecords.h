#pragma once

#include "cloud/records/ProfileRecords.h"
#include "cloud/records/Record.h"

// Asking for and sending lives and boosters within a team.

namespace fizzmere::cloud {

struct RequestLivesInTeamParameters
{
    std::optional<int> amount;
    std::optional<bool> keepInventoryItemRequests;
};

struct CreatedItemRequestDTO
{
    std::optional<std::string> id;
};

struct RequestLivesInTeamResult
{
    std::optional<CreatedItemRequestDTO> livesRequest;
};

struct ReceivedItemsDTO
{
    std::optional<std::string> sender;
    std::optional<std::string> sendDate;
};

struct LivesRequestDTO
{
    std::optional<std::string> id;
    std::optional<ProfileDTO> profile;
    int amount = 0;
    std::optional<std::vector<ReceivedItemsDTO>> receivedLives;
    std::optional<std::string> createdAt;
};

struct RequestBoostersInTeamParameters
{
    std::optional<int> amount;
};

struct RequestBoostersInTeamResult
{
    std::optional<CreatedItemRequestDTO> inventoryItemRequest;
};

struct BoostersRequestDTO
{
    std::optional<std::string> id;
    std::optional<ProfileDTO> profile;
    int amount = 0;
    std::optional<std::vector<ReceivedItemsDTO>> receivedItems;
    std::optional<std::string> createdAt;
};

struct RequestTierBoosterDTO
{
    int helps = 0;
    int reward = 0;
};

struct RequestTierBoostersInTeamParameters
{
    std::optional<std::vector<RequestTierBoosterDTO>> tiers;
    std::optional<std::string> type;
    std::optional<bool> keepProfileLivesRequests;
};

struct TierBoostersRequestDTO
{
    std::optional<std::string> id;
    std::optional<ProfileDTO> profile;
    int amount = 0;
    std::optional<std::vector<ReceivedItemsDTO>> receivedItems;
    std::optional<std::string> createdAt;
    std::optional<std::string> type;
    std::optional<std::vector<RequestTierBoosterDTO>> tiers;
};

struct SendLifeInTeamParameters
{
    std::optional<std::string> lifeRequestId;
};

struct SendBoosterInTeamParameters
{
    std::optional<std::string> inventoryItemRequestId;
    std::optional<std::string> type;
};

struct SendTierBoosterInTeamParameters
{
    std::optional<std::string> inventoryItemRequestId;
};

struct ClaimBoostersInTeamParameters
{
    std::optional<std::string> inventoryItemRequestId;
};

struct DonorDTO
{
    std::optional<ProfileDTO> sender;
    std::optional<std::string> sendDate;
    std::optional<std::string> type;
};

struct InventoryItemDTO
{
    std::optional<std::string> id;
    double amount = 0;
    std::optional<std::vector<DonorDTO>> receivedItems;
};

struct ClaimBoostersInTeamResult
{
    std::optional<InventoryItemDTO> inventoryItemRequest;
};

struct InventoryTierItemDTO
{
    std::optional<std::string> id;
    std::optional<std::string> type;
    std::optional<std::vector<RequestTierBoosterDTO>> tiers;
    int receivedHelps = 0;
};

struct ClaimTierBoostersInTeamResult
{
    std::optional<InventoryTierItemDTO> inventoryItemRequest;
};

void RegisterTeamHelpRecords(TypeModule& module);

} // namespace fizzmere::cloud
