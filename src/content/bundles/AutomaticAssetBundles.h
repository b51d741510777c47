#pragma once

#include "content/bundles/AssetBundleDownloader.h"
#include "content/bundles/AssetIdentifier.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

// Bundles that are found by the asset they hold. Only DoesAssetBundleExist takes an identifier that no database knows;
// everything else throws.

namespace fizzmere::content {

struct AutomaticAssetBundlesParameters
{
    /// Without a closing "/".
    std::string host;
    std::string gameName;
};

class IDownloadRequest : public virtual Object
{
public:
    virtual Routine Download(Ref<EnumeratorResult<DownloadResult>> result, DownloadProgress progress = {}) = 0;
};

class IDownloadRequestFactory : public virtual Object
{
public:
    virtual Ref<IDownloadRequest> CreateRequest(const AssetIdentifier& identifier) = 0;
};

class IExistenceQuerier : public virtual Object
{
public:
    virtual bool DoesAssetBundleExist(const AssetIdentifier& identifier) = 0;

    /// Downloaded before, or shipped with the game.
    virtual bool IsAssetBundleCached(const AssetIdentifier& identifier) = 0;
};

class ISynchronousAssetBundleLoader : public virtual Object
{
public:
    /// None unless the bundle is ready to load.
    virtual Ref<AssetBundle> Load(const AssetIdentifier& identifier) = 0;
    virtual bool IsReadyToLoad(const AssetIdentifier& identifier) = 0;
};

/// Publishes the last three, and the IUrlDatabaseRegistry behind them.
foundation::SystemBuilder AutomaticAssetBundlesSystemBuilder();

void RegisterAutomaticAssetBundleTypes(TypeModule& module);

} // namespace fizzmere::content
