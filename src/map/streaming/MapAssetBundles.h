#pragma once

#include "content/bundles/AssetBundleDownloader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fizzmere::analytics {
class IAnalytics;
}
namespace fizzmere::content {
class IAvailableAssetBundleHandler;
class IDownloadRequestFactory;
class IExistenceQuerier;
} // namespace fizzmere::content

namespace fizzmere::map {

/// Downloads the bundles of map elements and of big segment images, one of each kind at a time.
/// Terminating a download's routine drops its callback, and the bundle is unloaded when it arrives.
class IMapAssetBundles : public virtual Object
{
public:
    /// Gets either an error or a bundle.
    using Callback = std::function<void(const content::DownloadResult&)>;

    /// An element's bundle is unloaded when the last of those who acquired it releases it.
    virtual void AcquireAssetBundle(const std::string& name) = 0;
    virtual void ReleaseAssetBundle(const std::string& name) = 0;

    virtual bool IsAssetBundleElementCached(const std::string& name) const = 0;
    virtual Routine DownloadAssetBundleElement(std::string name, Callback callback) = 0;

    /// The callback must unload the bundle.
    virtual Routine DownloadBigMapSegment(std::string imageName, Callback callback) = 0;
};

class MapAssetBundles : public IMapAssetBundles
{
public:
    static constexpr std::string_view ASSET_BUNDLE_ELEMENT_PREFIX = "assetBundleElement_";

    static std::string ElementBundleName(const std::string& templateName)
    {
        return std::string(ASSET_BUNDLE_ELEMENT_PREFIX) + templateName;
    }

    /// 1 to 4 for the side tiles "L0", "L1", "R0" and "R1"; 0 for a segment's own image.
    static int GetMapImageQuadrant(std::string_view imageName);

    /// The list-based manager's Instance if there is one, else the automatic one's.
    static Ref<IMapAssetBundles> Current();

    void AcquireAssetBundle(const std::string& name) override { AssetBundleElementRefCountChanged(name, 1); }
    void ReleaseAssetBundle(const std::string& name) override { AssetBundleElementRefCountChanged(name, -1); }
    Routine DownloadAssetBundleElement(std::string name, Callback callback) override;
    Routine DownloadBigMapSegment(std::string imageName, Callback callback) override;

protected:
    using Result = Ref<EnumeratorResult<content::DownloadResult>>;

    MapAssetBundles(Ref<analytics::IAnalytics> analytics, std::string missingElementError,
                    std::string missingSegmentError);

    virtual bool Exists(const std::string& name) const = 0;
    virtual Routine Fetch(std::string name, Result result) = 0;

private:
    struct Slot
    {
        std::string missingError;
        bool isBusy = false;
    };
    struct AssetBundleInfo
    {
        Ref<AssetBundle> assetBundle;

        /// Of the elements that use it.
        int refCount = 0;
    };
    struct Request;

    Routine Await(std::shared_ptr<Request> request);
    Routine Serve(std::shared_ptr<Request> request);
    void AssetBundleElementRefCountChanged(const std::string& name, int change);

    Ref<analytics::IAnalytics> analytics;
    Slot elementSlot;
    Slot segmentSlot;
    std::map<std::string, AssetBundleInfo> uniqueAssetBundleElementTemplates;
};

/// Finds bundles through the automatic addressing. This is the one that the game creates.
class MapAutomaticAssetBundleManager : public MapAssetBundles
{
public:
    MapAutomaticAssetBundleManager(Ref<content::IExistenceQuerier> existenceQuerier,
                                   Ref<content::IDownloadRequestFactory> requestFactory,
                                   Ref<analytics::IAnalytics> analytics);

    /// The last one made.
    static Weak<MapAutomaticAssetBundleManager> Instance;

    bool IsAssetBundleElementCached(const std::string& name) const override;

private:
    bool Exists(const std::string& name) const override;
    Routine Fetch(std::string name, Result result) override;

    Ref<content::IExistenceQuerier> existenceQuerier;
    Ref<content::IDownloadRequestFactory> requestFactory;
};

/// Finds bundles in the backend's list.
class MapAssetBundleManager : public MapAssetBundles
{
public:
    MapAssetBundleManager(Ref<content::IAvailableAssetBundleHandler> available,
                          Ref<content::IAssetBundleDownloader> downloader, Ref<analytics::IAnalytics> analytics);

    /// The last one made. The game makes none, so the automatic manager serves the map.
    static Weak<MapAssetBundleManager> Instance;

    bool IsAssetBundleElementCached(const std::string& name) const override;

private:
    bool Exists(const std::string& name) const override;
    Routine Fetch(std::string name, Result result) override;

    Ref<content::IAvailableAssetBundleHandler> available;
    Ref<content::IAssetBundleDownloader> downloader;
};

} // namespace fizzmere::map
