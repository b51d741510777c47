/*
 * Registers the two memberless records by name alone, with no JSON keys to tie.
 */
#include "cloud/records/EmptyRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterEmptyRecords(TypeModule& module)
{
    AddRecord<NullParameters>(module, "NullParameters");
    AddRecord<NullResult>(module, "NullResult");
}

} // namespace fizzmere::cloud
