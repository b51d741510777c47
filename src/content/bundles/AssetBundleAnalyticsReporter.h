#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::content {

class IAvailableAssetBundleHandler;

/// Tells analytics how bundles arrive. An empty id stands for the external id of the listed bundle with that address.
class AssetBundleAnalyticsReporter : public Object
{
public:
    AssetBundleAnalyticsReporter(Ref<analytics::IAnalytics> analytics, Ref<IAvailableAssetBundleHandler> list);

    /// These three say nothing of a file on the device.
    void ReportAssetBundleDownloadStarted(const std::string& url, const std::string& id) const;
    void ReportAssetBundleDownloadCompleted(const std::string& url, const std::string& id, int bytes) const;
    void ReportAssetBundleDownloadFailed(const std::string& url, const std::string& id, std::string error) const;

    void ReportAssetBundleLoadFromCacheFailed(const std::string& url, const std::string& id, std::string error) const;
    void ReportNullAssetBundle(const std::string& url, const std::string& id) const;

    static void RegisterEvents(TypeModule& module);

private:
    std::string ResolveId(const std::string& url, const std::string& id) const;

    Ref<analytics::IAnalytics> analytics;
    Ref<IAvailableAssetBundleHandler> list;
};

} // namespace fizzmere::content
