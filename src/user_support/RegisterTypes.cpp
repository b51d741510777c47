#include "user_support/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "user_support/ui/ConversationView.h"
#include "user_support/ui/MessageRenderers.h"

namespace fizzmere::user_support {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterMessageRendererTypes(registry.Game());
    RegisterConversationViewTypes(registry.Game());
}

} // namespace fizzmere::user_support
