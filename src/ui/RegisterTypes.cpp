/*
 * Passes one registry through the registration functions of the UI's areas, in a fixed order.
 * Widgets come first and forms last; effects and forms register through the "gannetui" package,
 * the others on the registry itself.
 */
#include "ui/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "ui/effects/RegisterEffectTypes.h"
#include "ui/forms/InputFieldsForm.h"
#include "ui/panels/RegisterPanelTypes.h"
#include "ui/text/RegisterTextTypes.h"
#include "ui/views/RegisterViewTypes.h"
#include "ui/widgets/RegisterWidgetTypes.h"

namespace fizzmere::ui {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterWidgetTypes(registry);
    RegisterViewTypes(registry);
    RegisterTextTypes(registry);
    RegisterPanelTypes(registry);
    RegisterEffectTypes(registry.Package("gannetui"));
    RegisterFormTypes(registry.Package("gannetui"));
}

} // namespace fizzmere::ui
