#include "analytics/counts/EventCountLogger.h"

#include "core/crypto/Guid.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/install/InstallId.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

namespace {

constexpr int MaxAgeInDays = 30;
constexpr std::string_view DateFormat = "yyyy-MM-dd";

struct EventStorageKeys
{
    static std::optional<EventStorageKeys> FromKey(std::string_view key)
    {
        const std::vector<std::string> parts = Split(key, '|');
        const std::optional<int> code = parts.size() == 5 ? TryParse<int>(parts[2]) : std::nullopt;
        return code ? std::optional<EventStorageKeys>({parts[0], parts[1], *code, parts[3], parts[4]}) : std::nullopt;
    }

    std::string eventSchemaHash;
    std::string eventName;
    int versionCode = 0;
    std::string versionName;
    std::string date;
};

bool IsExpired(std::string_view dateText)
{
    const std::optional<DateTime> date = DateTime::TryParseExact(dateText, DateFormat);
    return !date || (Clock::UtcNow().Date() - *date).TotalDays() > MaxAgeInDays;
}

} // namespace

void EventCountLogger::RegisterRecords(TypeModule& module)
{
    module.Add<StoredEvents>("VelmoraModules.Analytics.StoredEvents").Json("Events", &StoredEvents::events);
    module.Add<StoredPackages>("VelmoraModules.Analytics.StoredPackages").Json("Packages", &StoredPackages::packages);
    module.Add<EventCount>("VelmoraModules.Analytics.EventCount")
        .Json("eventSchemaHash", &EventCount::eventSchemaHash)
        .Json("eventName", &EventCount::eventName)
        .Json("eventCount", &EventCount::count);
    module.Add<EventCountPackage>("VelmoraModules.Analytics.EventCountPackage")
        .Json("userId", &EventCountPackage::userId)
        .Json("packageId", &EventCountPackage::packageId)
        .Json("eventDate", &EventCountPackage::eventDate)
        .Json("versionName", &EventCountPackage::versionName)
        .Json("versionCode", &EventCountPackage::versionCode)
        .Json("platform", &EventCountPackage::platform)
        .Json("eventCounts", &EventCountPackage::eventCounts);
}

EventCountLogger::EventCountLogger(const std::string& environment, ApplicationData application,
                                   Ref<Collector> collector, Ref<runtime::IInstallId> installId)
    : application(std::move(application)),
      collector(std::move(collector)),
      installId(std::move(installId)),
      // Saved with each event, so encoded once for each write of the store.
      countStorage(runtime::SignedRecord<StoredEvents>("ECVS_", "CountsStore" + environment, runtime::Encoding::Late)),
      packageStorage(runtime::SignedRecord<StoredPackages>("ECVS_", "PackagesStore" + environment)),
      counts(countStorage->Load()),
      stored(packageStorage->Load())
{
    DropExpired();
}

void EventCountLogger::LogEvent(std::string_view schemaHash, std::string_view eventName, DateTime utc)
{
    if (const DateTime day = utc.Date(); day != countedDay || countedDayText.empty())
    {
        countedDay = day;
        countedDayText =
            fmt::format("|{}|{}|{}", application.versionCode, application.versionName, utc.ToString(DateFormat));
    }
    countKey.assign(schemaHash).append("|").append(eventName).append(countedDayText);
    ++counts.events[countKey];
    countStorage->Save(counts);
    if (isUploading)
        return;
    if (stored.packages.empty())
        PackageCounts();
    if (installId->IsSet())
        FiberCtrl::Pool().Run(UploadPackages(), true);
}

void EventCountLogger::DropExpired()
{
    StoredEvents fresh;
    for (const auto& [key, count] : counts.events)
        if (const auto parts = EventStorageKeys::FromKey(key); parts && !IsExpired(parts->date))
            fresh.events[key] = count;
    counts = std::move(fresh);
    countStorage->Save(counts);

    std::erase_if(stored.packages, [](const EventCountPackage& package) { return IsExpired(package.eventDate); });
    packageStorage->Save(stored);
}

void EventCountLogger::PackageCounts()
{
    for (const auto& [text, count] : std::exchange(counts.events, {}))
    {
        const std::optional<EventStorageKeys> key = EventStorageKeys::FromKey(text);
        if (!key)
            continue;
        auto package = std::ranges::find_if(stored.packages, [&](const EventCountPackage& other) {
            return other.eventDate == key->date && other.versionName == key->versionName &&
                   other.versionCode == key->versionCode;
        });
        if (package == stored.packages.end())
            package = stored.packages.insert(package, {application.userId, Guid::NewGuid().ToString(), key->date,
                                                       key->versionName, key->versionCode, application.platform});
        package->eventCounts.push_back({key->eventSchemaHash, key->eventName, count});
    }
    packageStorage->Save(stored);
    countStorage->Delete();
}

Routine EventCountLogger::UploadPackages()
{
    isUploading = true;
    co_yield Fiber::OnExit{[this] { isUploading = false; }};

    while (!stored.packages.empty())
    {
        const auto code = New<EnumeratorResult<ReturnCode>>();
        const auto answered = New<EnumeratorResult<bool>>();
        co_yield collector->Upload(runtime::JsonSerializer::Encode(stored.packages.front()),
                                   installId->Get().value_or(""), code, answered);
        // A request that met no collector keeps the package at the same collector; a collector that is in trouble,
        // whatever its code says, sends the next try to another one.
        if (!answered->value)
            co_return;
        if (IsWorthRetrying(code->value))
        {
            collector->FailoverToNextCollector();
            co_return;
        }

        // A rejected package is dropped like an accepted one.
        stored.packages.erase(stored.packages.begin());
        packageStorage->Save(stored);
        if (stored.packages.empty())
            PackageCounts();
    }
}

} // namespace fizzmere::analytics
