#include "runtime/install/InstallTime.h"

#include "core/math/Scalar.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/tools/DateHelper.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::runtime {
namespace {

constexpr std::string_view timeFormat = "yyyy-MM-dd HH:mm:ss";

DateTime Parse(std::string_view text)
{
    return DateHelper::ParseDateTimeCultureSafe(text, timeFormat);
}

} // namespace

InstallTime::InstallTime(Ref<IVelmoraDateTime> velmoraDateTime, Ref<ILocalStorageString> installTimeStore,
                         const std::vector<Ref<ILocalStorageString>>& oldInstallTimeStores)
    : velmoraDateTime(velmoraDateTime), installTimeStore(installTimeStore)
{
    if (!installTimeStore->Load().empty())
        return;

    DateTime earliest = velmoraDateTime->UtcNow();
    for (const Ref<ILocalStorageString>& store : oldInstallTimeStores)
    {
        if (const std::string text = store->Load(); !text.empty())
            earliest = std::min(earliest, Parse(text));
    }
    installTimeStore->Save(earliest.ToString(timeFormat));
}

int InstallTime::GetSecondsSinceFirstInstall() const
{
    return TruncateToInt((velmoraDateTime->UtcNow() - Parse(installTimeStore->Load())).TotalSeconds());
}

foundation::SystemBuilder InstallTimeTrackingSystemBuilder()
{
    return [] {
        const auto record = [](std::string_view key) -> Ref<ILocalStorageString> {
            return New<PlayerPrefsSignedString>("", key);
        };
        const std::vector legacy{record("FeatureManagerFirstInstallTime"), record("AdProviderManagerFirstInstallTime")};
        return foundation::Publish<IInstallTime>(
            New<InstallTime>(New<VelmoraDateTime>(), record("InstallTimeTrackingFirstInstallTime"), legacy));
    };
}

} // namespace fizzmere::runtime
