/*
 * Narrows a copy of the game's configured popups to the chosen class name.
 */
#include "tests/support/OnePopupAlone.h"

#include "runtime/configuration/ConfigGetter.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere {

Routine OnePopupAlone::AnimateProgress()
{
    co_return;
}

map::PopupConfig OnePopupAlone::GetPopupConfig() const
{
    map::PopupConfig config =
        *BootedGameTest::Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<map::PopupConfig>()->Get();
    for (map::PopupConfigData& entry : config.popupConfigDatas)
    {
        // Assigned for a match as well, so a popup that the configuration has turned off is turned
        // on here.
        entry.enabled = entry.popupClassName == popupClassName;
        if (location)
            entry.popupLocation = *location;
    }
    return config;
}

} // namespace fizzmere
