#pragma once

#include "content/bundles/AssetBundleDownloader.h"
#include "runtime/assets/SingletonAsset.h"

#include <map>
#include <memory>
#include <vector>

// Loads the bundles of the map's streamed textures as they are needed, and fetches those of levels to come.

namespace fizzmere::content {

class IAvailableAssetBundleHandler;

struct TextureStreamerSettings : runtime::SingletonAsset<TextureStreamerSettings>
{
    struct TextureStreamerElement
    {
        int cacheAtLevelNr = 0;
        std::string assetBundleName;
    };

    std::vector<TextureStreamerElement> assetBundlesToCacheAtLevelUnlock;
};

/// Loads the bundles of texture streamers one at a time and counts their users. In the background it fills the cache
/// with those of the levels that the player has reached.
class TextureStreamerAssetBundleManager : public Object
{
public:
    class IDataProvider : public virtual Object
    {
    public:
        virtual Ref<IAvailableAssetBundleHandler> GetAssetBundleManager() const = 0;
        virtual int FarthestCompletedLevelHumanNumber() const = 0;

        /// Set by the game to ask for a pass of DownloadNonCachedAssetBundles, and cleared by the manager.
        virtual bool PendingDoUpdateAssetBundles() const = 0;
        virtual void SetPendingDoUpdateAssetBundles(bool pending) = 0;
    };

    using Completion = std::function<void(const DownloadResult&)>;

    /// The manager's background routine keeps it alive for the rest of the run.
    static Ref<TextureStreamerAssetBundleManager> CreateInstance(Ref<IDataProvider> dataProvider,
                                                                 Ref<IAssetBundleDownloader> downloader);
    static const Weak<TextureStreamerAssetBundleManager>& Instance() { return instance; }

    TextureStreamerAssetBundleManager(Ref<IDataProvider> dataProvider, Ref<IAssetBundleDownloader> downloader);

    bool IsAssetbundelsAvailable() const;

    /// Without a callback, or once this routine is terminated, the bundle only goes into the cache.
    Routine DownloadAssetBundle(std::string name, Completion callback);

    /// The last release unloads the bundle with its objects.
    void AcquireAssetBundle(const std::string& name) { ChangeRefCount(name, 1); }
    void ReleaseAssetBundle(const std::string& name) { ChangeRefCount(name, -1); }

    Routine DownloadNonCachedAssetBundles(int levelNumber);

private:
    struct LoadedBundle
    {
        Ref<AssetBundle> assetBundle;
        int refCount = 0;
    };

    /// Shared by whoever asked and the download, which may outlast them.
    struct Request
    {
        Completion callback;
        bool isComplete = false;
    };

    Routine RunInBackground();
    Routine Fetch(std::string name, std::string url, std::shared_ptr<Request> request);
    std::optional<std::string> FindUrl(const std::string& name) const;
    void ChangeRefCount(const std::string& name, int change);

    static inline Weak<TextureStreamerAssetBundleManager> instance;

    Ref<IDataProvider> dataProvider;
    Ref<IAssetBundleDownloader> downloader;
    std::map<std::string, LoadedBundle> cachedAssetBundles;
    bool requestInProgress = false;
    bool updateAssetBundlesInProgress = false;
};

} // namespace fizzmere::content
