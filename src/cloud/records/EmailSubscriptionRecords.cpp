/*
 * Ties the mailing list subscription request to its JSON keys; no result record is registered
 * beside it.
 */
#include "cloud/records/EmailSubscriptionRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterEmailSubscriptionRecords(TypeModule& module)
{
    AddRecord<EmailSubscriptionsSubscribeParameters>(module, "EmailSubscriptionsSubscribeParameters")
        .Json("listName", &EmailSubscriptionsSubscribeParameters::listName)
        .Json("contactEmail", &EmailSubscriptionsSubscribeParameters::contactEmail);
}

} // namespace fizzmere::cloud
