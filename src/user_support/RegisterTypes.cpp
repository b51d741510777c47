/*
 * Has the parts of the player support register their own types, split between the package
 * "user-support" and the game's module.
 */
#include "user_support/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "user_support/core/CloudRequests.h"
#include "user_support/core/Message.h"
#include "user_support/core/User.h"
#include "user_support/core/UserSupportNewMessagesPopup.h"
#include "user_support/game/AttachmentClaimers.h"
#include "user_support/game/AttachmentData.h"
#include "user_support/game/BackupStatus.h"
#include "user_support/game/ImageSelector.h"
#include "user_support/ui/ConversationView.h"
#include "user_support/ui/DialogTypes.h"
#include "user_support/ui/MessageRenderers.h"

namespace fizzmere::user_support {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Package("user-support");
    RegisterMessageTypes(module);
    RegisterUserTypes(module);
    RegisterCloudRequestTypes(module);
    // Dialogs, message renderers, the conversation view and the popup go to the game's module.
    // Their calls stand between two groups of package calls, so grouping the calls by module would
    // change the order that scans see.
    RegisterDialogTypes(registry.Game());
    RegisterMessageRendererTypes(registry.Game());
    RegisterConversationViewTypes(registry.Game());
    RegisterNewMessagesPopupTypes(registry.Game());
    RegisterAttachmentDataTypes(module);
    RegisterAttachmentClaimerTypes(module);
    RegisterBackupStatusTypes(module);
    RegisterImageSelectorTypes(module);
}

} // namespace fizzmere::user_support
