#include "user_support/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "user_support/game/AttachmentClaimers.h"
#include "user_support/game/AttachmentData.h"
#include "user_support/game/BackupStatus.h"

namespace fizzmere::user_support {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterAttachmentDataTypes(registry.Game());
    RegisterAttachmentClaimerTypes(registry.Game());
}

} // namespace fizzmere::user_support
