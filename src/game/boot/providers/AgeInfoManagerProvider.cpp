/*
 * Supplies the age check with its configuration and with the message for players below the limit.
 * The builder runs once the configuration manager is available.
 */
#include "game/boot/providers/AgeInfoManagerProvider.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "foundation/boot/SystemBuilder.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

using namespace analytics;

// Copies the config, so the provider needs the manager only during construction.
AgeInfoManagerProvider::AgeInfoManagerProvider(const runtime::IConfigurationManager& configuration)
    : ageInfoConfig(*configuration.GetConfig<AgeInfoConfig>())
{}

void AgeInfoManagerProvider::ShowInvalidAgeView(int ageThreshold)
{
    // The text is translated first and filled in afterwards, so a translation has to keep the {0}.
    // With a threshold of 13 the English text reads "You must be at least 13 to play Fizzmere."
    const std::string text = Format(L::Get("You must be at least {0} to play Fizzmere."), ageThreshold);
    ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>({L::Get("Unable to continue"), text});
}

foundation::SystemBuilder AgeInfoManagerProviderSystemBuilder()
{
    return [](Ref<runtime::IConfigurationManager> configuration) {
        return foundation::Publish<AgeInfoManager::IDataProvider>(New<AgeInfoManagerProvider>(*configuration));
    };
}

} // namespace fizzmere::game
