#include "runtime/configuration/PersistentConfiguration.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Numbers.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::runtime {

constexpr std::string_view DOMAIN_NAMESPACE = "Configuration";

PersistentConfiguration::PersistentConfiguration(Ref<ISystemInfo> systemInfo)
    : storedRawConfiguration(New<PlayerPrefsSignedString>(DOMAIN_NAMESPACE, "PersistentConfiguration")),
      storedBundleVersion(SignedRecord<LastStoredBundleVersion>(DOMAIN_NAMESPACE, "LastStoredBundleVersion")),
      systemInfo(std::move(systemInfo))
{}

Ref<JsonMap> PersistentConfiguration::Get()
{
    return ParseJsonMap(storedRawConfiguration->Load());
}

void PersistentConfiguration::Save(const Ref<JsonMap>& document)
{
    const int versionCode = VersionCode();
    storedRawConfiguration->Save(WriteJson(document));
    storedBundleVersion->Save({versionCode});
}

bool PersistentConfiguration::Exists()
{
    return storedBundleVersion->Exists() && storedBundleVersion->Load().bundleVersion == VersionCode();
}

void PersistentConfiguration::Reset()
{
    storedRawConfiguration->Delete();
    storedBundleVersion->Delete();
}

int PersistentConfiguration::VersionCode() const
{
    return ParseNumber<int>(systemInfo->GetVersionCode());
}

} // namespace fizzmere::runtime
