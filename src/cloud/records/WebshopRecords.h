#pragma once

#include "cloud/records/EmptyRecords.h"
#include "cloud/records/Record.h"

// Products bought outside the game.

namespace fizzmere::cloud {

struct WebshopProduct
{
    std::optional<std::string> network;
    std::optional<std::string> transactionId;
    std::optional<std::string> productId;
};

struct GetProductsResult
{
    std::optional<std::vector<WebshopProduct>> products;
};

struct RedeemProductsParameters : NullParameters
{
    std::optional<std::vector<WebshopProduct>> products;
};

struct RedeemProductsResult
{
    int redeemedCount = 0;
};

void RegisterWebshopRecords(TypeModule& module);

} // namespace fizzmere::cloud
