#include "cloud/request/TargetingParameters.h"

#include "content/localization/LanguageCode.h"
#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "runtime/install/InstallTime.h"
#include "runtime/system_info/SystemInfoHelper.h"

namespace fizzmere::cloud {

void TargetingParametersHandler::RegisterTargetingParametersProvider(Ref<ITargetingParametersProvider> provider)
{
    providers.push_back(std::move(provider));
}

Ref<JsonMap> TargetingParametersHandler::GetTargetingParameters() const
{
    const auto all = New<JsonMap>();
    for (const auto& provider : providers)
    {
        const Ref<JsonMap> parameters = provider->GetAdditionalTargetingParameters();
        for (const auto& [key, value] : *parameters)
        {
            if (all->Contains(key))
                throw Error(ErrorKind::Argument, "Key duplication when adding: " + key);
            all->Set(key, value);
        }
    }
    return all;
}

Ref<JsonMap> CloudTargetingParametersProvider::GetAdditionalTargetingParameters() const
{
    using runtime::SystemInfoHelper;
    return JsonMap::Of({
        {"deviceLanguage", content::SystemLanguageName()},
        {"secondsSinceInstall", installTime->GetSecondsSinceFirstInstall()},
        {"localeCountryCode", SystemInfoHelper::GetLocaleCountryCode()},
        {"currentLocale", SystemInfoHelper::GetCurrentLocale()},
        {"deviceId", SystemInfoHelper::DeviceID()},
    });
}

} // namespace fizzmere::cloud
