#include "popups/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "popups/widgets/AnimatedButton.h"
#include "popups/widgets/UISetup.h"

namespace fizzmere::popups {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TutorialSpeechBubble::RegisterTypes(registry.Game());
    TypeModule& module = registry.Game();
    module.Add<UISetup, AnimatedButton>();
}

} // namespace fizzmere::popups
