/*
 * Declares the request that puts a contact address on a named list.
 */
#pragma once

#include "cloud/records/Record.h"

// Mailing lists.

namespace fizzmere::cloud {

struct EmailSubscriptionsSubscribeParameters
{
    // Both members start out absent, which differs from an empty string.
    std::optional<std::string> listName;
    std::optional<std::string> contactEmail;
};

void RegisterEmailSubscriptionRecords(TypeModule& module);

} // namespace fizzmere::cloud
