/*
 * Holds the compatibility status and the app's version until a click, which opens a view from its
 * template and hands it both, together with the platform's store launcher.
 */
#include "player_state/sync/IncompatibilityWidget.h"

#include "accounts/views/UserSettingsViews.h"
#include "engine/resources/Resources.h"
#include "runtime/store_launcher/StoreLauncher.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::player_state {

void IncompatibilityWidget::Initialize(CompatibilityStatus compatibilityStatus, std::string versionName)
{
    status = std::move(compatibilityStatus);
    currentVersion = std::move(versionName);
}

void IncompatibilityWidget::Clicked()
{
    using View = accounts::UserSettingsProviderIncompatibilityView;
    const auto shown =
        ui::UIViewManager::Instance()->ShowViewFromTemplate(Resources::Require<View>(View::templatePath));
    // The view takes plain text, so a status without a required version reaches it as an empty
    // string.
    shown->View()->Initialize(currentVersion, status.requiredApplicationVersion.value_or(""),
                              runtime::GetPlatformStoreLauncher());
}

} // namespace fizzmere::player_state
