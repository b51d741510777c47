/*
 * Builds analytics events about bundles from an address and an id, and logs them through the
 * injected analytics object. ResolveId fills in an empty id from the list of available bundles.
 * The three download reports first ask IsRemote and drop an address that is not remote, while the
 * reports of a failed cache load and of a null bundle are logged for any address. RegisterEvents
 * describes the event types, with their event names and fields, to the type module.
 */
#include "content/bundles/AssetBundleAnalyticsReporter.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "content/bundles/AvailableAssetBundles.h"
#include "core/text/Pattern.h"
#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::content {

using namespace analytics;

namespace {

// The reports fill the events by position, this base first and then the event's own field. Both
// members are strings, so swapping them here would still compile and would exchange address and id
// in each event.
struct BundleEventBase
{
    RequiredParam<std::string> assetBundleUrl;
    RequiredParam<std::string> assetBundleId;
};

struct AssetBundleDownloadStartedEvent : BundleEventBase
{};

struct AssetBundleDownloadCompletedEvent : BundleEventBase
{
    RequiredParam<int> bytesDownloaded;
};

struct AssetBundleDownloadFailedEvent : BundleEventBase
{
    RequiredParam<std::string> downloadError;
};

struct AssetBundleLoadFromCacheFailedEvent : BundleEventBase
{
    RequiredParam<std::string> downloadError;
};

/// An address without a scheme, as when no host is set, is not remote either.
bool IsRemote(std::string_view url)
{
    // Decides first, in any letter case: http, https and ftp are remote whatever the host is. The
    // patterns below matter only for other schemes.
    static const Pattern remoteScheme("(?i)^(https?|ftp):");
    static const Pattern localScheme("(?i)^(content|assets-library|file|jar|data):");
    static const Pattern anyScheme("(?i)^[a-z][a-z0-9+.-]*:");
    // Allows a user part before "@", and requires the host to end at ":", "/", "?", "#" or the end
    // of the text. With a scheme such as "ws", the host "localhost:80" is therefore loopback and
    // "localhost1" is not.
    static const Pattern loopback(R"((?i)^[^:]+://([^/@]*@)?(localhost|127(\.\d+){3}|\[::1\])([:/?#]|$))");
    return remoteScheme.IsMatch(url) || (anyScheme.IsMatch(url) && !localScheme.IsMatch(url) && !loopback.IsMatch(url));
}

} // namespace

void AssetBundleAnalyticsReporter::RegisterEvents(TypeModule& module)
{
    // The registered names are spelled out as text, so renaming a struct or member in C++ leaves
    // them unchanged.
    const std::string space = "VelmoraModules.AssetBundles.Analytics.Events.";
    module.Add<BundleEventBase>(space + "EventBase")
        .Field("AssetBundleUrl", &BundleEventBase::assetBundleUrl)
        .Field("AssetBundleId", &BundleEventBase::assetBundleId);
    module.Add<AssetBundleDownloadStartedEvent>(space + "AssetBundleDownloadStartedEvent")
        .Base<BundleEventBase>()
        .Attributes(EventAttribute{"assetBundleDownloadStarted"});
    module.Add<AssetBundleDownloadCompletedEvent>(space + "AssetBundleDownloadCompletedEvent")
        .Base<BundleEventBase>()
        .Attributes(EventAttribute{"assetBundleDownloadCompleted"})
        .Field("BytesDownloaded", &AssetBundleDownloadCompletedEvent::bytesDownloaded);
    module.Add<AssetBundleDownloadFailedEvent>(space + "AssetBundleDownloadFailedEvent")
        .Base<BundleEventBase>()
        .Attributes(EventAttribute{"assetBundleDownloadFailed"})
        .Field("DownloadError", &AssetBundleDownloadFailedEvent::downloadError);
    module.Add<AssetBundleLoadFromCacheFailedEvent>(space + "AssetBundleLoadFromCacheFailedEvent")
        .Base<BundleEventBase>()
        .Attributes(EventAttribute{"assetBundleLoadFromCacheFailed"})
        .Field("DownloadError", &AssetBundleLoadFromCacheFailedEvent::downloadError);
}

AssetBundleAnalyticsReporter::AssetBundleAnalyticsReporter(Ref<IAnalytics> analytics,
                                                           Ref<IAvailableAssetBundleHandler> list)
    : analytics(std::move(analytics)), list(std::move(list))
{}

void AssetBundleAnalyticsReporter::ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) const
{
    // The id is resolved only after this test, so an address that is not remote costs no search of
    // the list.
    if (IsRemote(url))
        analytics->LogEvent(AssetBundleDownloadStartedEvent{{url, ResolveId(url, id)}});
}

void AssetBundleAnalyticsReporter::ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id,
                                                                      int bytes) const
{
    if (IsRemote(url))
        analytics->LogEvent(AssetBundleDownloadCompletedEvent{{url, ResolveId(url, id)}, bytes});
}

void AssetBundleAnalyticsReporter::ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id,
                                                                   std::string error) const
{
    if (IsRemote(url))
        analytics->LogEvent(AssetBundleDownloadFailedEvent{{url, ResolveId(url, id)}, std::move(error)});
}

void AssetBundleAnalyticsReporter::ReportAssetBundleLoadFromCacheFailed(const std::string& url, const std::string& id,
                                                                        std::string error) const
{
    analytics->LogEvent(AssetBundleLoadFromCacheFailedEvent{{url, ResolveId(url, id)}, std::move(error)});
}

void AssetBundleAnalyticsReporter::ReportNullAssetBundle(const std::string& url, const std::string& id) const
{
    // Logged as a general client error under a fixed name, with the address and then the id as its
    // details.
    analytics->LogEvent(ClientErrorEvent("NullAssetBundleDownloaded", {url, ResolveId(url, id)}));
}

std::string AssetBundleAnalyticsReporter::ResolveId(const std::string& url, const std::string& id) const
{
    // An id from the caller wins, even if the list has another one for this address.
    if (!id.empty())
        return id;
    const AssetBundleList& bundles = list->AvailableAssetBundles();
    // A linear search, as the address is in the entry's value and not its key. If two entries
    // share an address, the first in the list's order gives the id.
    const auto listed = std::ranges::find(bundles, url, [](const auto& entry) { return entry.second.url; });
    // An address that is not listed and a listed bundle without an external id give the same
    // placeholder. The test for the end must come first, since there is no entry to read there.
    return listed == bundles.end() || listed->second.externalId.empty() ? "UnavailableId" : listed->second.externalId;
}

} // namespace fizzmere::content
