/*
 * Downloads files over HTTPS into one folder per domain and reads pictures back from there. The
 * file's path is computed from the URL alone, so no index is kept: whether a URL is cached is
 * simply whether its file exists. A fresh download goes from the HTTP transfer through the body
 * check to the disk write, and logs analytics events on the way; a cache hit logs none. Storage
 * errors while writing or loading become events, log lines or a placeholder texture.
 */
#include "content/url_caching/UrlCacher.h"

#include "analytics/client/IAnalytics.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "engine/EngineLog.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/tools/Md5Utilities.h"

namespace fizzmere::content {

using namespace analytics;

namespace {

struct EventBase
{
    RequiredParam<std::string> url;
    RequiredParam<std::string> domain;
};

struct UrlCachingStartedEvent : EventBase
{};

// Sent when the body has arrived, before it is written, so it does not mean that the file is on
// disk.
struct UrlCachingCompletedEvent : EventBase
{
    RequiredParam<int> cachedFileSize;
};

struct UrlCachingWriteAllBytesStartedEvent : EventBase
{};

struct UrlCachingWriteAllBytesCompletedEvent : EventBase
{};

struct UrlCachingErrorEvent : EventBase
{
    RequiredParam<std::string> errorName;
    RequiredParam<std::string> errorMessage;
    OptionalParam<std::string> exception;
};

// Returns the builder so that the caller can add the event's own fields; the URL and domain come
// from the shared base.
template <class E>
TypeBuilder<E> AddEvent(TypeModule& module, const std::string& className, std::string eventName)
{
    return module.Add<E>("VelmoraModules.UrlCaching." + className)
        .template Base<EventBase>()
        .Attributes(EventAttribute{std::move(eventName)});
}

/// With its dot and any query. It never holds a "/", so it cannot lead out of the cache's folder.
std::string GetFileExtension(const std::string& url)
{
    // The rest of a file name's 255 bytes; a signed query can be longer.
    constexpr std::size_t maxLength = 200;
    const std::size_t dot = url.find_last_of("./");
    const bool hasExtension = dot != std::string::npos && url[dot] == '.' && dot + 1 < url.size();
    return hasExtension ? url.substr(dot, maxLength) : "";
}

} // namespace

void UrlCacher::RegisterEvents(TypeModule& module)
{
    module.Add<EventBase>("VelmoraModules.UrlCaching.EventBase")
        .Field("Url", &EventBase::url)
        .Field("Domain", &EventBase::domain);
    AddEvent<UrlCachingStartedEvent>(module, "UrlCachingStartedEvent", "urlCachingStarted");
    AddEvent<UrlCachingCompletedEvent>(module, "UrlCachingCompletedEvent", "urlCachingCompleted")
        .Field("CachedFileSize", &UrlCachingCompletedEvent::cachedFileSize);
    AddEvent<UrlCachingWriteAllBytesStartedEvent>(module, "UrlCachingWriteAllBytesStartedEvent",
                                                  "urlCachingWriteAllBytesStarted");
    AddEvent<UrlCachingWriteAllBytesCompletedEvent>(module, "UrlCachingWriteAllBytesCompletedEvent",
                                                    "urlCachingWriteAllBytesCompleted");
    AddEvent<UrlCachingErrorEvent>(module, "UrlCachingErrorEvent", "urlCachingError")
        .Field("errorName", &UrlCachingErrorEvent::errorName)
        .Field("errorMessage", &UrlCachingErrorEvent::errorMessage)
        .Field("exception", &UrlCachingErrorEvent::exception);
}

// The domain is copied, not moved, because the folder path and the check in the body still read
// the parameter.
UrlCacher::UrlCacher(Ref<IAnalytics> analytics, std::string domain)
    : analytics(std::move(analytics)), domain(domain), cachePath(Folders::Cache() / domain)
{
    if (ContainsText(domain, Folders::Cache().native()))
        throw Error(ErrorKind::Argument, "Do not put the cache folder's path into the domain: " + domain);
}

Routine UrlCacher::Cache(std::string url, Ref<EnumeratorResult<bool>> success)
{
    // The cache is asked before the scheme is checked, so a file already there counts as success
    // without any request.
    if (IsCached(url))
    {
        success->value = true;
        co_return;
    }
    // Lower-casing first lets "HTTPS:" pass too. On this and the later failure paths before the
    // write, success keeps the value the caller gave it.
    if (!ToLower(url).starts_with("https:"))
    {
        ReportError(url, "IsValidUrl error", "URL not using HTTPS!");
        EngineLog::Error("URL not using HTTPS!");
        co_return;
    }

    analytics->LogEvent(UrlCachingStartedEvent{{url, domain}});
    const Ref<HttpTransfer> transfer = Http::Send(HttpRequest::Get(url));
    // Set up before the wait, so that a routine stopped in the middle of a download also cancels
    // its transfer.
    co_yield Fiber::OnExit{[transfer] { transfer->Cancel(); }};
    co_yield transfer;

    const HttpResponse& response = transfer->Response();
    // An empty body counts as a failure even when the request succeeded; otherwise an empty file
    // would make the URL look cached from then on.
    if (!response.Succeeded() || response.body.empty())
    {
        EngineLog::Error(response.Succeeded() ? "File is null. Url= " + url : "WWW Request error: " + response.error);
        ReportError(url, "WWW Request error", response.Succeeded() ? "File is null" : response.error);
        co_return;
    }
    analytics->LogEvent(UrlCachingCompletedEvent{{url, domain}, response.body.size()});
    success->value = TryCacheFile(url, response.body);
}

std::filesystem::path UrlCacher::GetCachePath(const std::string& url) const
{
    // Every question about a URL makes sure that the folder is there; a folder that cannot be made shows when the
    // file is written.
    if (!Files::FolderExists(cachePath))
    {
        try
        {
            Files::CreateFolder(cachePath);
        }
        catch (const StorageError&)
        {}
    }
    // The hash separates URLs that end in the same file name. Changing how this name is built
    // would orphan the files already cached, because they are found only by computing it again.
    return cachePath / (runtime::Md5Utilities::CreateMd5(url) + GetFileExtension(url));
}

bool UrlCacher::IsCached(const std::string& url) const
{
    return Files::Exists(GetCachePath(url));
}

// Takes a path as GetCachePath or GetAllCached gives it, not a URL. A StorageError goes on to the
// caller.
void UrlCacher::Delete(const std::filesystem::path& path)
{
    Files::Delete(path);
}

std::vector<std::filesystem::path> UrlCacher::GetAllCached() const
{
    // Unlike GetCachePath, this does not create a missing folder; it just has nothing to list.
    return Files::FolderExists(cachePath) ? Files::List(cachePath) : std::vector<std::filesystem::path>();
}

Ref<Texture> UrlCacher::LoadTextureFromCache(const std::string& url) const
{
    // Remembered for later, because only a file that was there may be reported as damaged and
    // deleted. With no file, the bytes stay empty and the placeholder is returned.
    const bool cached = IsCached(url);
    std::string bytes;
    try
    {
        if (cached)
            bytes = Files::ReadBytes(GetCachePath(url));
    }
    catch (const StorageError& error)
    {
        // The bytes are still empty after a failed read, so the file then takes the same path as a
        // damaged one.
        EngineLog::Warning("The cached picture of " + url + " cannot be read: " + ToText(error));
    }
    const Ref<Texture> texture = Texture::Decode(std::as_bytes(std::span(bytes)));
    if (texture)
        return texture;
    // A damaged picture would stay blank for good: it goes, so that the next resolve of the prerequisites fetches it
    // again.
    if (cached)
    {
        EngineLog::Warning("The cached picture of " + url + " is damaged; it is downloaded again");
        try
        {
            Files::Delete(GetCachePath(url));
        }
        catch (const StorageError& error)
        {
            EngineLog::Warning("The damaged picture cannot be deleted: " + ToText(error));
        }
    }
    return New<Texture>();
}

bool UrlCacher::TryCacheFile(const std::string& url, std::string_view bytes) const
{
    analytics->LogEvent(UrlCachingWriteAllBytesStartedEvent{{url, domain}});
    try
    {
        // The path is computed inside the try, just before the write, which also creates the
        // folder again if it has gone since the download began.
        Files::Write(GetCachePath(url), bytes);
    }
    catch (const StorageError& error)
    {
        ReportError(url, "WriteAllBytes error", "Failed to write file to disk", ToText(error));
        return false;
    }
    analytics->LogEvent(UrlCachingWriteAllBytesCompletedEvent{{url, domain}});
    return true;
}

void UrlCacher::ReportError(const std::string& url, std::string name, std::string message,
                            std::optional<std::string> exception) const
{
    // Without exception text the optional stays empty, as for the errors that come before the
    // write.
    analytics->LogEvent(UrlCachingErrorEvent{{url, domain}, std::move(name), std::move(message), exception});
}

} // namespace fizzmere::content
