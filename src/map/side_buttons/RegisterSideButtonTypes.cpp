/*
 * Adds the side buttons' types to a module: first the enum with its named values, then the
 * classes, with each piggy bank button after the button class it derives from.
 */
#include "map/side_buttons/RegisterSideButtonTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "map/side_buttons/PiggyBankSideMapButton.h"
#include "map/side_buttons/SideButtonsArea.h"

namespace fizzmere::map {

void RegisterSideButtonTypes(TypeModule& module)
{
    using enum SideMapButton::AreaSide;
    module.Add<SideMapButton::AreaSide>("SideMapButton.AreaSide").Values({{"Left", Left}, {"Right", Right}});
    module.Add<SideMapButton>();
    module.Add<SideButtonsArea>();
    module.Add<PiggyBankSideMapButton>();
    module.Add<FZMPiggyBankSideMapButton>();
}

} // namespace fizzmere::map
