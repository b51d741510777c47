#include "popups/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "popups/dialogs/TutorialSpeechBubble.h"

namespace fizzmere::popups {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TutorialSpeechBubble::RegisterTypes(registry.Game());
}

} // namespace fizzmere::popups
