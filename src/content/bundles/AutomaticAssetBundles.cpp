/*
 * Finds the bundle of an asset identifier: the URL database gives its file name, and the list of
 * packaged files decides whether it comes from the game's own folder or from the cloud host. One
 * object creates download requests, answers whether a bundle exists or is ready, and loads bundles
 * at once. The system builder connects it to the downloader and the database registry, and
 * publishes both.
 */
#include "content/bundles/AutomaticAssetBundles.h"

#include "content/bundles/UrlDatabase.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/BundleDownload.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/json/JsonSerializer.h"

#include <algorithm>

namespace fizzmere::content {

namespace {

/// The bundles that ship with the game.
struct LocalBundlesDatabase
{
    // A missing text asset gives an empty list, so every file then counts as a cloud file. A text
    // that decodes to no object throws instead.
    static LocalBundlesDatabase Load()
    {
        const auto text = Resources::Load<TextAsset>("LocalBundlesDatabase");
        if (!text)
            return {};
        const auto database = runtime::JsonSerializer::Decode<LocalBundlesDatabase>(text->Text());
        if (!database)
            throw AssetError(text->Name(), {}, "not a JSON object");
        return *database;
    }

    std::vector<std::string> filenames;
};

// Keeps its own copies of the identifier and address and a reference to the downloader, so it does
// not depend on the factory that created it.
class DownloadRequest : public IDownloadRequest
{
public:
    DownloadRequest(Ref<IAssetBundleDownloader> downloader, AssetIdentifier assetId, std::string url)
        : downloader(std::move(downloader)), assetId(std::move(assetId)), url(std::move(url))
    {}

    Routine Download(Ref<EnumeratorResult<DownloadResult>> result, DownloadProgress progress) override
    {
        // Lets the caller show a start before the downloader has reported anything.
        if (progress)
            progress(0);
        // The file name form of the identifier serves as the analytics id: id "hat" with tags
        // "red" and "big" gives "hat-big-red".
        co_yield downloader->DownloadAssetBundle(url, result, progress, assetId.GetFilenameId());
    }

private:
    Ref<IAssetBundleDownloader> downloader;
    AssetIdentifier assetId;
    std::string url;
};

class AutomaticAssetBundles : public IDownloadRequestFactory,
                              public IExistenceQuerier,
                              public ISynchronousAssetBundleLoader
{
public:
    AutomaticAssetBundles(Ref<IAssetBundleDownloader> downloader, Ref<IAssetBundleUrlDatabase> urlDatabase,
                          AutomaticAssetBundlesParameters parameters)
        : downloader(std::move(downloader)), urlDatabase(std::move(urlDatabase)), parameters(std::move(parameters))
    {}

    Ref<IDownloadRequest> CreateRequest(const AssetIdentifier& identifier) override
    {
        const std::string file = urlDatabase->GetEntry(identifier).filename;
        // A packaged file goes through the downloader as well, only with an address of its own
        // kind.
        const std::string url = IsBundleLocal(file) ? BundleDownload::PackagedUrl(file) : CloudUrl(file);
        return New<DownloadRequest>(downloader, identifier, url);
    }

    bool DoesAssetBundleExist(const AssetIdentifier& identifier) override { return urlDatabase->IdExists(identifier); }
    bool IsAssetBundleCached(const AssetIdentifier& identifier) override { return IsReadyToLoad(identifier); }

    Ref<AssetBundle> Load(const AssetIdentifier& identifier) override
    {
        const std::string file = urlDatabase->GetEntry(identifier).filename;
        // Read straight from the folder, without the downloader, so its reporter hears nothing of
        // this load.
        if (IsBundleLocal(file))
            return AssetBundle::LoadFromFile(Resources::PackagedBundlesFolder() / file);
        // Only the bundle is passed on: a failure comes back as null, and its error text reaches
        // analytics but not the caller. No id is given, so the reporter looks one up by the
        // address.
        return downloader->LoadAssetBundle(CloudUrl(file)).assetBundle;
    }

    bool IsReadyToLoad(const AssetIdentifier& identifier) override
    {
        const std::string file = urlDatabase->GetEntry(identifier).filename;
        // A packaged file is ready without asking the cache. For a cloud file this builds the same
        // address as Load, which must stay so for the answer to hold there.
        return IsBundleLocal(file) || downloader->IsAssetBundleCached(CloudUrl(file));
    }

private:
    std::string CloudUrl(const std::string& file) const
    {
        // Host "h", game "g" and file "f" give "h/g/f", so the host is given without a slash at
        // its end. An empty host gives "/g/f", which has no scheme and so does not count as remote
        // in analytics.
        return parameters.host + "/" + parameters.gameName + "/" + file;
    }

    bool IsBundleLocal(const std::string& file)
    {
        // Read at the first question and then kept. An empty list counts as read, so a missing
        // asset is not looked for again, but after an exception the next call tries once more.
        if (!localBundles)
            localBundles = LocalBundlesDatabase::Load();
        return std::ranges::count(localBundles->filenames, file) > 0;
    }

    Ref<IAssetBundleDownloader> downloader;
    Ref<IAssetBundleUrlDatabase> urlDatabase;
    AutomaticAssetBundlesParameters parameters;
    std::optional<LocalBundlesDatabase> localBundles;
};

} // namespace

foundation::SystemBuilder AutomaticAssetBundlesSystemBuilder()
{
    return [](Ref<IAssetBundleDownloader> downloader, AutomaticAssetBundlesParameters parameters) {
        // The same registry object is handed to the bundles and published, so both work on one set
        // of databases.
        const auto registry = New<UrlDatabaseRegistry>(AssetBundleUrlDatabase::Load("AutomaticAssetBundleUrlDatabase"));
        const auto bundles = New<AutomaticAssetBundles>(downloader, registry, std::move(parameters));
        // The objects match the interfaces by position: the bundles stand for the first three, the
        // registry for the last.
        return foundation::Publish<IDownloadRequestFactory, IExistenceQuerier, ISynchronousAssetBundleLoader,
                                   IUrlDatabaseRegistry>(bundles, bundles, bundles, registry);
    };
}

void RegisterAutomaticAssetBundleTypes(TypeModule& module)
{
    const std::string space = "VelmoraModules.AutomaticAssetBundles.";
    module.Add<AssetIdentifier>(space + "AssetIdentifier")
        .Json("Id", &AssetIdentifier::id)
        .Json("Tags", &AssetIdentifier::tags);
    module.Add<AssetBundleDatabaseEntry>(space + "AssetBundleDatabaseEntry")
        .Field("AssetId", &AssetBundleDatabaseEntry::assetId)
        .Field("Filename", &AssetBundleDatabaseEntry::filename)
        .Field("IsLocal", &AssetBundleDatabaseEntry::isLocal)
        .Field("Batch", &AssetBundleDatabaseEntry::batch)
        .Field("FirstAssetName", &AssetBundleDatabaseEntry::firstAssetName);
    module.Add<AssetBundleUrlDatabase>();
    // Load decodes the text asset into this type, so the key here must be the one that the asset
    // uses.
    module.Add<LocalBundlesDatabase>(space + "LocalBundlesDatabase")
        .Json("filenames", &LocalBundlesDatabase::filenames);
}

} // namespace fizzmere::content
