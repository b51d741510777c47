/*
 * Settles the first install time in the constructor and measures the elapsed seconds from it. A
 * readable time in the main record wins and is never replaced there; otherwise the earliest of the
 * current time and the older records is saved. Later calls read the record again, so they rely on
 * the constructor having left a text in the shared time format.
 */
#include "runtime/install/InstallTime.h"

#include "core/Error.h"
#include "core/math/Scalar.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/DateHelper.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <optional>

namespace fizzmere::runtime {
namespace {

constexpr std::string_view timeFormat = "yyyy-MM-dd HH:mm:ss";

DateTime Parse(std::string_view text)
{
    return DateHelper::ParseDateTimeCultureSafe(text, timeFormat);
}

/// None for an empty text, and for one that is no time, which is said in the log.
std::optional<DateTime> TryLoad(ILocalStorageString& store)
{
    const std::string text = store.Load();
    if (text.empty())
        return std::nullopt;
    try
    {
        return Parse(text);
    }
    catch (const Error& error)
    {
        // A damaged record counts as a missing one, so it cannot stop the constructor, which then
        // settles the time anew.
        LogDroppedRecord(store, error.what());
        return std::nullopt;
    }
}

} // namespace

InstallTime::InstallTime(Ref<IVelmoraDateTime> velmoraDateTime, Ref<ILocalStorageString> installTimeStore,
                         const std::vector<Ref<ILocalStorageString>>& oldInstallTimeStores)
    : velmoraDateTime(velmoraDateTime), installTimeStore(installTimeStore)
{
    if (TryLoad(*installTimeStore))
        return;

    // Starting from now means that an old record with a later time is ignored, and that a time
    // exists even without old records.
    DateTime earliest = velmoraDateTime->UtcNow();
    for (const Ref<ILocalStorageString>& store : oldInstallTimeStores)
    {
        if (const std::optional<DateTime> time = TryLoad(*store))
            earliest = std::min(earliest, *time);
    }
    // The format ends at seconds, so 12:00:00.9 is saved as 12:00:00.
    installTimeStore->Save(earliest.ToString(timeFormat));
}

int InstallTime::GetSecondsSinceFirstInstall() const
{
    // Cuts off the fraction, so 90.7 seconds give 90. The result is negative when the clock now
    // stands before the saved time.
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
