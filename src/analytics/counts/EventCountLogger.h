#pragma once

#include "analytics/upload/Collector.h"
#include "core/OrderedMap.h"
#include "core/time/DateTime.h"
#include "runtime/prefs/LocalStorage.h"

// Counts the events logged each day, so that the collectors can check that all of them arrived.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
class IInstallId;
}

namespace fizzmere::analytics {

/// By "hash|name|version code|version name|date".
struct StoredEvents
{
    OrderedMap<std::string, int> events;
};

struct EventCount
{
    std::string eventSchemaHash;
    std::string eventName;
    int count = 0;
};

/// The counts of one UTC day under one version of the app.
struct EventCountPackage
{
    std::string userId;
    std::string packageId;
    std::string eventDate;
    std::string versionName;
    int versionCode = 0;
    std::string platform;
    std::vector<EventCount> eventCounts;
};

struct StoredPackages
{
    std::vector<EventCountPackage> packages;
};

/// Tells one environment how many events of each kind were logged, so that it can check what arrived.
/// Counts gather while an earlier package is unacknowledged, and whatever is over 30 days old is dropped at start-up.
class EventCountLogger : public Object
{
public:
    EventCountLogger(const std::string& environment, ApplicationData application, Ref<Collector> collector,
                     Ref<runtime::IInstallId> installId);

    void LogEvent(std::string_view schemaHash, std::string_view eventName, DateTime utc);
    void ResetCollectUrl() { collector->ResetActiveCollector(); }

    static void RegisterRecords(TypeModule& module);

private:
    void DropExpired();
    void PackageCounts();
    Routine UploadPackages();

    ApplicationData application;
    Ref<Collector> collector;
    Ref<runtime::IInstallId> installId;
    Ref<runtime::ILocalStorageObject<StoredEvents>> countStorage;
    Ref<runtime::ILocalStorageObject<StoredPackages>> packageStorage;
    StoredEvents counts;
    StoredPackages stored;
    bool isUploading = false;

    /// The end of the counts' keys, "|version code|version name|date", for the UTC day of the last count.
    DateTime countedDay;
    std::string countedDayText;
    std::string countKey;
};

} // namespace fizzmere::analytics
